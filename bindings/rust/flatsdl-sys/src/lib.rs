//! Raw declarations of the four flatsdl libraries: glasspane (video start-up
//! and windows), brushwork (the 2D renderer), inputwell (events) and
//! clockwork (the clock).
//!
//! Every export is an `unsafe fn` by its C name with the C types, the data
//! symbol `sdl_initialized` is a function giving its address, `EveRecord`
//! is the holder's record (its layout checked at compile time), and the SDL2
//! constants a host needs are `pub const`s. The SDL2 functions that the
//! helpers of the `flatsdl` crate call are in [`sdl`]. Safe handles,
//! `Result`s and the helpers are the `flatsdl` crate's.
//!
//! How the libraries reach the program is a feature ([`LINKING`] says
//! which one took effect):
//! - `bundled` (the default): compiled into the program from the sources
//!   this crate carries, against the SDL2 that pkg-config or sdl2-config
//!   finds when it is built (Debian: `libsdl2-dev`). Nothing else is needed.
//! - `loaded`: prebuilt libraries loaded at run time on the first call (or
//!   by [`load`], which reports a missing library as an error instead of a
//!   panic): from `FLATSDL_LIB_DIR` when it is set, else from the program's
//!   `lib/` folder and its own folder (and the source tree's `lib/` in the
//!   repository). It wins over `bundled`.
//! - `linked` (Linux): prebuilt libraries linked at build time, found at
//!   run time through the program's rpath or `LD_LIBRARY_PATH`.
//!
//! Every call belongs on the thread that made the window.
//!
//! # Safety
//!
//! Each export is the C function: its handles go to SDL2 unchecked beyond
//! NULL, so a pointer passed must be NULL or a live handle of the right kind,
//! as each export's documentation says.
#![allow(non_snake_case, non_camel_case_types, non_upper_case_globals)]
// The exports keep their C names and arguments, and share the crate's one safety rule.
#![allow(clippy::missing_safety_doc, clippy::too_many_arguments)]

use std::fmt;

/// A library that could not be loaded, or a symbol missing from it.
#[derive(Debug, Clone)]
pub struct LoadError(pub String);

impl fmt::Display for LoadError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(&self.0)
    }
}

impl std::error::Error for LoadError {}

#[cfg(flatsdl_loaded)]
mod loaded;
#[cfg(flatsdl_loaded)]
pub use loaded::{lib_dir, load};

/// With the libraries compiled in or linked at build time there is nothing to load.
#[cfg(not(flatsdl_loaded))]
pub fn load() -> Result<(), LoadError> {
    Ok(())
}

// Run-time loading: one table of function pointers, filled once, read on
// every call; the libraries stay loaded for the rest of the process.
#[cfg(flatsdl_loaded)]
macro_rules! flatsdl_exports {
    ($($lib:ident { $($(#[$doc:meta])* fn $name:ident($($arg:ident: $ty:ty),*) $(-> $ret:ty)?;)* })*) => {
        /// Every export's address.
        pub struct Exports {
            $($(pub $name: unsafe extern "C" fn($($ty),*) $(-> $ret)?,)*)*
        }

        impl Exports {
            pub(crate) fn resolve(libs: &crate::loaded::Libraries) -> Result<Self, crate::LoadError> {
                Ok(Exports { $($($name: unsafe { libs.symbol(stringify!($lib), stringify!($name))? },)*)* })
            }
        }

        $($(
            $(#[$doc])*
            #[inline]
            pub unsafe fn $name($($arg: $ty),*) $(-> $ret)? {
                (crate::loaded::table().exports.$name)($($arg),*)
            }
        )*)*

        /// Every export: its library and its name.
        pub const EXPORTS: &[(&str, &str)] = &[$($((stringify!($lib), stringify!($name)),)*)*];
    };
}

#[cfg(flatsdl_loaded)]
macro_rules! flatsdl_data {
    ($($lib:ident { $($(#[$doc:meta])* static $name:ident: $ty:ty;)* })*) => {
        /// Every data symbol's address.
        pub struct Data {
            $($($name: usize,)*)*
        }

        impl Data {
            pub(crate) fn resolve(libs: &crate::loaded::Libraries) -> Result<Self, crate::LoadError> {
                Ok(Data { $($($name: unsafe { libs.address(stringify!($lib), stringify!($name))? },)*)* })
            }
        }

        $($(
            $(#[$doc])*
            ///
            /// This is its address; read it with `read_volatile`.
            #[inline]
            pub fn $name() -> *const $ty {
                crate::loaded::table().data.$name as *const $ty
            }
        )*)*
    };
}

#[cfg(flatsdl_loaded)]
macro_rules! sdl_functions {
    ($(fn $name:ident($($arg:ident: $ty:ty),*) $(-> $ret:ty)?;)*) => {
        /// The SDL2 functions' addresses.
        pub struct SdlFunctions {
            $(pub $name: unsafe extern "C" fn($($ty),*) $(-> $ret)?,)*
        }

        impl SdlFunctions {
            pub(crate) fn resolve(libs: &crate::loaded::Libraries) -> Result<Self, crate::LoadError> {

                Ok(SdlFunctions { $($name: unsafe { libs.sdl2_symbol(stringify!($name))? },)* })
            }
        }

        /// The SDL2 functions the helpers call, from the SDL2 that the
        /// libraries use (looked up through glasspane; on Windows, the
        /// SDL2.dll beside it).
        pub mod sdl {
            use super::*;
            $(
                #[inline]
                pub unsafe fn $name($($arg: $ty),*) $(-> $ret)? {
                    (crate::loaded::table().sdl.$name)($($arg),*)
                }
            )*
        }
    };
}

// Compiled in or linked at build time: build.rs names the libraries to the linker.
#[cfg(not(flatsdl_loaded))]
macro_rules! flatsdl_exports {
    ($($lib:ident { $($(#[$doc:meta])* fn $name:ident($($arg:ident: $ty:ty),*) $(-> $ret:ty)?;)* })*) => {
        extern "C" {
            $($($(#[$doc])* pub fn $name($($arg: $ty),*) $(-> $ret)?;)*)*
        }

        /// Every export: its library and its name.
        pub const EXPORTS: &[(&str, &str)] = &[$($((stringify!($lib), stringify!($name)),)*)*];
    };
}

#[cfg(not(flatsdl_loaded))]
macro_rules! flatsdl_data {
    ($($lib:ident { $($(#[$doc:meta])* static $name:ident: $ty:ty;)* })*) => {
        mod data {
            extern "C" {
                $($(pub static $name: $ty;)*)*
            }
        }

        $($(
            $(#[$doc])*
            ///
            /// This is its address; read it with `read_volatile`.
            #[inline]
            pub fn $name() -> *const $ty {
                #[allow(unused_unsafe)]
                unsafe { core::ptr::addr_of!(data::$name) }
            }
        )*)*
    };
}

#[cfg(not(flatsdl_loaded))]
macro_rules! sdl_functions {
    ($(fn $name:ident($($arg:ident: $ty:ty),*) $(-> $ret:ty)?;)*) => {
        /// The SDL2 functions the helpers call, linked from SDL2.
        pub mod sdl {
            use super::*;
            extern "C" {
                $(pub fn $name($($arg: $ty),*) $(-> $ret)?;)*
            }
        }
    };
}

/// How the libraries reach this program: "bundled" (compiled in), "loaded"
/// (at run time) or "linked" (at build time).
pub const LINKING: &str = env!("FLATSDL_LINKING");

mod generated;
pub use generated::*;
