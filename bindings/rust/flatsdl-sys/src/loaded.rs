//! Loading the libraries at run time, once, on the first call.

use crate::generated::{Data, Exports, SdlFunctions, LIBRARIES};
use crate::LoadError;
use libloading::Library;
use std::env;
use std::os::raw::c_void;
use std::path::{Path, PathBuf};
use std::sync::OnceLock;

const SUFFIX: &str = if cfg!(windows) { ".dll" } else { ".so" };

/// The loaded libraries, kept for the rest of the process.
pub(crate) struct Libraries {
    libs: Vec<(&'static str, Library)>,
    #[cfg(windows)]
    sdl2: Library,
}

impl Libraries {
    fn library(&self, lib: &str) -> &Library {
        &self
            .libs
            .iter()
            .find(|(name, _)| *name == lib)
            .expect("a library of the description")
            .1
    }

    /// A function's address, as the function pointer type T.
    pub(crate) unsafe fn symbol<T: Copy>(&self, lib: &str, name: &str) -> Result<T, LoadError> {
        find(self.library(lib), lib, name)
    }

    pub(crate) unsafe fn address(&self, lib: &str, name: &str) -> Result<usize, LoadError> {
        find::<*const c_void>(self.library(lib), lib, name).map(|p| p as usize)
    }

    /// An SDL2 function. On Linux a library handle's lookup searches its
    /// dependencies too, so glasspane's finds the SDL2 it was loaded with
    /// (whatever that file is called); a DLL's does not.
    pub(crate) unsafe fn sdl2_symbol<T: Copy>(&self, name: &str) -> Result<T, LoadError> {
        #[cfg(windows)]
        return find(&self.sdl2, "SDL2", name);
        #[cfg(not(windows))]
        return find(self.library("glasspane"), "glasspane", name);
    }
}

unsafe fn find<T: Copy>(lib: &Library, lib_name: &str, name: &str) -> Result<T, LoadError> {
    let mut symbol = name.as_bytes().to_vec();
    symbol.push(0);
    lib.get::<T>(&symbol)
        .map(|s| *s)
        .map_err(|e| LoadError(format!("{lib_name}{SUFFIX} has no {name}: {e}")))
}

pub(crate) struct Table {
    pub(crate) exports: Exports,
    pub(crate) data: Data,
    pub(crate) sdl: SdlFunctions,
    _libs: Libraries,
}

static TABLE: OnceLock<Result<Table, LoadError>> = OnceLock::new();

/// The folders looked in, in order: FLATSDL_LIB_DIR alone when it is set;
/// otherwise the program's lib/ folder, its own folder, and, for a crate
/// built in the source tree, the tree's lib/.
fn lib_dirs() -> Vec<PathBuf> {
    if let Some(dir) = env::var_os("FLATSDL_LIB_DIR").filter(|d| !d.is_empty()) {
        return vec![PathBuf::from(dir)];
    }
    let mut dirs = Vec::new();
    if let Some(folder) = env::current_exe()
        .ok()
        .and_then(|exe| exe.parent().map(Path::to_path_buf))
    {
        dirs.push(folder.join("lib"));
        dirs.push(folder);
    }
    let tree_lib = env!("FLATSDL_TREE_LIB");
    if !tree_lib.is_empty() {
        dirs.push(PathBuf::from(tree_lib));
    }
    dirs
}

/// The folder the libraries are loaded from: the first one that holds glasspane.
pub fn lib_dir() -> PathBuf {
    let dirs = lib_dirs();
    dirs.iter()
        .find(|d| d.join(format!("glasspane{SUFFIX}")).exists())
        .unwrap_or(&dirs[0])
        .clone()
}

fn open(path: &Path) -> Result<Library, LoadError> {
    // Beside its DLL, the library finds SDL2.dll.
    #[cfg(windows)]
    let lib = unsafe {
        libloading::os::windows::Library::load_with_flags(path, libloading::os::windows::LOAD_WITH_ALTERED_SEARCH_PATH)
            .map(Library::from)
    };
    #[cfg(not(windows))]
    let lib = unsafe { Library::new(path) };
    lib.map_err(|e| LoadError(format!("{}: {e}", path.display())))
}

fn load_all() -> Result<Table, LoadError> {
    let dirs = lib_dirs();
    let dir = lib_dir();
    let mut libs = Vec::new();
    for name in LIBRARIES {
        let path = dir.join(format!("{name}{SUFFIX}"));
        if !path.exists() {
            let looked: Vec<String> = dirs.iter().map(|d| d.display().to_string()).collect();
            return Err(LoadError(format!(
                "{} is missing (looked in {}): {}",
                path.display(),
                looked.join(" and "),
                env!("FLATSDL_MISSING_STEP")
            )));
        }
        libs.push((name, open(&path)?));
    }
    let libs = Libraries {
        libs,
        #[cfg(windows)]
        sdl2: open(&dir.join("SDL2.dll"))?,
    };
    Ok(Table {
        exports: Exports::resolve(&libs)?,
        data: Data::resolve(&libs)?,
        sdl: SdlFunctions::resolve(&libs)?,
        _libs: libs,
    })
}

/// Loads the libraries now, if they are not loaded yet; the error names
/// the folders looked in. A call made without it loads them as well, and
/// panics with the same message when that fails.
pub fn load() -> Result<(), LoadError> {
    TABLE.get_or_init(load_all).as_ref().map(|_| ()).map_err(Clone::clone)
}

#[inline]
pub(crate) fn table() -> &'static Table {
    match TABLE.get() {
        Some(Ok(table)) => table,
        _ => first_table(),
    }
}

#[cold]
#[inline(never)]
fn first_table() -> &'static Table {
    match TABLE.get_or_init(load_all) {
        Ok(table) => table,
        Err(e) => panic!("flatsdl: {e}"),
    }
}
