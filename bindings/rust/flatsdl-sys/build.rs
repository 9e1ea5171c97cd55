// How the four libraries reach the program, by feature:
//
// - "bundled" (the default): compiled here from the C++ sources the crate
//   carries (csrc/ in the packaged crate, the source tree's folders in the
//   repository) into one static archive, against the SDL2 that pkg-config
//   or sdl2-config finds. The program then needs SDL2 alone.
// - "loaded" (or no feature): nothing is built; the libraries are loaded at
//   run time (src/loaded.rs). It wins over "bundled", so a crate that asks
//   for it does not compile the sources too.
// - "linked" (Linux): the program links against stand-ins of the four
//   libraries whose recorded name is the plain file name (glasspane.so), so
//   that it finds the real ones wherever its rpath or LD_LIBRARY_PATH says;
//   linking against lib/ itself would record "../../lib/glasspane.so",
//   which only resolves from two folders below a folder holding lib/.
//
// The choice is the cfg flatsdl_loaded (set for run-time loading) and the
// constant LINKING; a missing library's message names the step that fits
// where the crate is: in the source tree, scripts/build.sh.
use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;

// The generated declarations, read for their names alone.
macro_rules! flatsdl_exports {
    ($($lib:ident { $($(#[$doc:meta])* fn $name:ident($($arg:ident: $ty:ty),*) $(-> $ret:ty)?;)* })*) => {
        pub const FUNCTIONS: &[(&str, &str)] = &[$($((stringify!($lib), stringify!($name)),)*)*];
    };
}
macro_rules! flatsdl_data {
    ($($lib:ident { $($(#[$doc:meta])* static $name:ident: $ty:ty;)* })*) => {
        pub const DATA: &[(&str, &str)] = &[$($((stringify!($lib), stringify!($name)),)*)*];
    };
}
macro_rules! sdl_functions {
    ($($t:tt)*) => {};
}
#[allow(dead_code, non_camel_case_types, non_upper_case_globals, unused_imports)]
mod generated {
    include!("src/generated.rs");
}

fn main() {
    println!("cargo:rerun-if-changed=src/generated.rs");
    println!("cargo:rustc-check-cfg=cfg(flatsdl_loaded)");
    let feature = |name: &str| env::var_os(format!("CARGO_FEATURE_{name}")).is_some();
    let manifest = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").unwrap());
    // The repository: the crate sits in bindings/rust/ beside the build script.
    let tree = manifest.join("../../..");
    let in_tree = tree.join("scripts/build.sh").is_file() && tree.join("glasspane/glasspane.cpp").is_file();
    let mode = if feature("LINKED") {
        "linked"
    } else if feature("BUNDLED") && !feature("LOADED") {
        "bundled"
    } else {
        "loaded"
    };
    println!("cargo:rustc-env=FLATSDL_LINKING={mode}");
    match mode {
        "loaded" => {
            println!("cargo:rustc-cfg=flatsdl_loaded");
            // What a program whose libraries are missing is told to do.
            let step = if in_tree {
                "build the libraries first (bash scripts/build.sh), or set FLATSDL_LIB_DIR to the folder that holds them"
                    .to_string()
            } else {
                format!(
                    "put the libraries there (the lib/ folder of the release's flatsdl-{version}-linux-x86_64.tar.gz, \
                     or the DLLs of flatsdl-{version}-windows-x86_64.zip), or set FLATSDL_LIB_DIR to the folder that \
                     holds them; or build with the crate's default feature \"bundled\", which compiles them into the \
                     program",
                    version = generated::VERSION
                )
            };
            println!("cargo:rustc-env=FLATSDL_MISSING_STEP={step}");
            // The source tree's lib/ is looked in only from the source tree.
            let lib = if in_tree {
                tidy(&tree.join("lib")).display().to_string()
            } else {
                String::new()
            };
            println!("cargo:rustc-env=FLATSDL_TREE_LIB={lib}");
        }
        "linked" => linked(),
        _ => bundled(&manifest, &tree),
    }
}

/// PATH with its ".." steps taken, for a readable message.
fn tidy(path: &Path) -> PathBuf {
    let mut out = PathBuf::new();
    for part in path.components() {
        match part {
            std::path::Component::ParentDir => {
                out.pop();
            }
            other => out.push(other),
        }
    }
    out
}

fn linked() {
    if env::var("CARGO_CFG_TARGET_FAMILY").as_deref() != Ok("unix") {
        panic!("flatsdl-sys: the feature \"linked\" is for Linux; elsewhere the libraries are loaded at run time");
    }
    let out = PathBuf::from(env::var_os("OUT_DIR").unwrap());
    let cc = env::var("CC").unwrap_or_else(|_| "cc".into());
    for lib in generated::LIBRARIES {
        let mut source = String::new();
        for (owner, name) in generated::FUNCTIONS {
            if *owner == lib {
                source += &format!("void {name}(void) {{}}\n");
            }
        }
        for (owner, name) in generated::DATA {
            if *owner == lib {
                source += &format!("char {name};\n");
            }
        }
        let c = out.join(format!("{lib}-stub.c"));
        fs::write(&c, source).unwrap();
        let status = Command::new(&cc)
            .args(["-shared", "-fPIC", &format!("-Wl,-soname,{lib}.so"), "-o"])
            .arg(out.join(format!("lib{lib}.so")))
            .arg(&c)
            .status()
            .unwrap_or_else(|e| panic!("flatsdl-sys: {cc}: {e}"));
        assert!(
            status.success(),
            "flatsdl-sys: {cc} could not build the stand-in of {lib}"
        );
        println!("cargo:rustc-link-lib=dylib={lib}");
    }
    println!("cargo:rustc-link-search=native={}", out.display());
    // The helpers' SDL2 functions come from SDL2 itself.
    println!("cargo:rustc-link-lib=dylib=SDL2");
}

#[cfg(not(feature = "bundled"))]
fn bundled(_: &Path, _: &Path) {
    unreachable!("the mode is bundled only with the feature");
}

/// SDL2's compile flags and link flags, from pkg-config, else sdl2-config.
#[cfg(feature = "bundled")]
fn sdl2_flags() -> Result<(Vec<String>, Vec<String>), String> {
    let run = |program: &str, args: &[&str]| -> Result<String, String> {
        let out = Command::new(program)
            .args(args)
            .output()
            .map_err(|e| format!("{program}: {e}"))?;
        if !out.status.success() {
            return Err(format!(
                "{program} {}: {}",
                args.join(" "),
                String::from_utf8_lossy(&out.stderr).trim()
            ));
        }
        Ok(String::from_utf8_lossy(&out.stdout).into_owned())
    };
    let split = |text: String| text.split_whitespace().map(str::to_string).collect::<Vec<_>>();
    let pkg_config = env::var("PKG_CONFIG").unwrap_or_else(|_| "pkg-config".into());
    let sdl2_config = env::var("SDL2_CONFIG").unwrap_or_else(|_| "sdl2-config".into());
    match (
        run(&pkg_config, &["--cflags", "sdl2"]),
        run(&pkg_config, &["--libs", "sdl2"]),
    ) {
        (Ok(cflags), Ok(libs)) => Ok((split(cflags), split(libs))),
        (Err(why), _) | (_, Err(why)) => match (run(&sdl2_config, &["--cflags"]), run(&sdl2_config, &["--libs"])) {
            (Ok(cflags), Ok(libs)) => Ok((split(cflags), split(libs))),
            (Err(also), _) | (_, Err(also)) => Err(format!("{why}; {also}")),
        },
    }
}

#[cfg(feature = "bundled")]
fn bundled(manifest: &Path, tree: &Path) {
    for var in ["PKG_CONFIG", "PKG_CONFIG_PATH", "SDL2_CONFIG"] {
        println!("cargo:rerun-if-env-changed={var}");
    }
    // The sources: carried in csrc/ by the packaged crate, else the tree's.
    let carried = manifest.join("csrc");
    let root = if carried.join("glasspane/glasspane.cpp").is_file() {
        carried
    } else {
        tree.to_path_buf()
    };
    let (cflags, libs) = sdl2_flags().unwrap_or_else(|why| {
        panic!(
            "flatsdl-sys: the feature \"bundled\" compiles the libraries against SDL2, whose development files \
             neither pkg-config nor sdl2-config found ({why}). Install them (Debian, Ubuntu: apt-get install \
             libsdl2-dev; Fedora: dnf install SDL2-devel), or set PKG_CONFIG_PATH to the folder of sdl2.pc; or \
             build without default features and with \"loaded\" to load prebuilt libraries at run time"
        )
    });
    let mut build = cc::Build::new();
    build
        .cpp(true)
        .std("c++17")
        // No code here needs the C++ runtime: no exceptions, no RTTI, no
        // library calls beyond the C ones.
        .cpp_link_stdlib(None)
        // GCC 15 and later turn libstdc++'s assertions on in unoptimized
        // builds (cargo's debug profile), and their failure handler is in
        // the C++ runtime: std::clamp then needs libstdc++ at link time.
        .define("_GLIBCXX_NO_ASSERTIONS", None)
        .flag_if_supported("-fno-exceptions")
        .flag_if_supported("-fno-rtti")
        .flag_if_supported("-fno-builtin-printf")
        .include(root.join("common"));
    for flag in &cflags {
        build.flag(flag);
    }
    for lib in generated::LIBRARIES {
        let source = root.join(lib).join(format!("{lib}.cpp"));
        println!("cargo:rerun-if-changed={}", source.display());
        println!(
            "cargo:rerun-if-changed={}",
            root.join(lib).join(format!("{lib}.h")).display()
        );
        build.file(&source).include(root.join(lib));
        // Linked into the program, nothing is imported from a DLL.
        build.define(&format!("{}_API", lib.to_uppercase()), Some(""));
    }
    println!("cargo:rerun-if-changed={}", root.join("common/flatsdl_api.h").display());
    build.compile("flatsdl");
    // SDL2's libraries, as pkg-config gives them; a dependency can pass the
    // final program only libraries and their folders.
    for flag in &libs {
        if let Some(lib) = flag.strip_prefix("-l") {
            println!("cargo:rustc-link-lib={lib}");
        } else if let Some(dir) = flag.strip_prefix("-L") {
            println!("cargo:rustc-link-search=native={dir}");
        }
    }
}
