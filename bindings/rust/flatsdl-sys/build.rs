// With the feature "linked", the program links against stand-ins of the
// four libraries whose recorded name is the plain file name (glasspane.so),
// so that it finds the real ones wherever its rpath or LD_LIBRARY_PATH
// says; linking against lib/ itself would record "../../lib/glasspane.so",
// which only resolves from two folders below a folder holding lib/.
// Without the feature, the libraries are loaded at run time and nothing
// is built here.
use std::env;
use std::fs;
use std::path::PathBuf;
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
    if env::var_os("CARGO_FEATURE_LINKED").is_none() {
        return;
    }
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
