//! The surface every flatsdl binding shares: each export by its C name
//! with its C types, the constants, and the helpers (`sdl_initialized`,
//! `SDLK`, `push_key`, `push_click`, `read_pixels`, `solid_surface`,
//! `surface_from_rgba`, `free_surface`, `drain`, `get_error`).
//!
//! Handles are raw pointers and NULL is `ptr::null_mut()`, both ways: a
//! NULL handle reaches the libraries as NULL and gets their documented
//! answer, and a NULL result comes back as a null pointer (the safe layer
//! turns it into an `Err`). The libraries do not check a handle beyond
//! NULL, so every function taking one is `unsafe`: a freed or foreign
//! pointer is undefined behaviour, as in C.
//!
//! An argument of the wrong type or out of its C type's range cannot be
//! passed at all: ints are `c_int` (`i32`) and `u32`, and a value of a
//! wider type has to be converted by the caller (`i32::try_from`), so the
//! out-of-range case is the caller's `Err` before any call. A literal out
//! of range is a compile error:
//!
//! ```compile_fail
//! # let renderer = std::ptr::null_mut();
//! unsafe { flatsdl::raw::setRenderDrawColor(renderer, 2147483648, 0, 0, 255) };
//! ```
//!
//! ```compile_fail,E0600
//! // No negative delay: ms is a u32.
//! unsafe { flatsdl::raw::delayWin(-1) };
//! ```
//!
//! ```compile_fail,E0308
//! // No fraction where an int goes.
//! # let renderer = std::ptr::null_mut();
//! unsafe { flatsdl::raw::renderFillRect(renderer, 1.5, 0, 4, 4, 1, 2, 3, 255) };
//! ```
//!
//! ```compile_fail,E0308
//! // No string where a handle goes.
//! unsafe { flatsdl::raw::renderClear("renderer") };
//! ```
//!
//! Where a helper takes a size, a value the call cannot serve is an
//! [`Error`] naming the helper and the argument.
use crate::Error;
pub use flatsdl_sys::*;
use std::ffi::CStr;
use std::os::raw::c_int;
use std::ptr;

/// The start-up flag, read afresh: true once glasspane has started SDL2
/// (never cleared, not even by closeWin()).
pub fn sdl_initialized() -> bool {
    unsafe { ptr::read_volatile(flatsdl_sys::sdl_initialized()) }
}

/// Key code of a letter or digit key: `SDLK('a')` is 97.
pub fn SDLK(char: char) -> c_int {
    char.to_ascii_lowercase() as c_int
}

fn push(event: &mut [u8; event::SIZE]) -> c_int {
    // SDL_PushEvent writes into the event (its timestamp): it gets a
    // buffer of its own, aligned as SDL_Event is.
    #[repr(C, align(8))]
    struct Event([u8; event::SIZE]);
    let mut aligned = Event(*event);
    unsafe { sdl::SDL_PushEvent(aligned.0.as_mut_ptr().cast()) }
}

fn put(event: &mut [u8], at: usize, bytes: &[u8]) {
    event[at..at + bytes.len()].copy_from_slice(bytes);
}

/// Put a key event of the given type (SDL_KEYDOWN, SDL_KEYUP) onto SDL2's
/// queue: 1 when queued, 0 when filtered, negative on failure.
pub fn push_key(keycode: c_int, type_: c_int) -> c_int {
    let mut event = [0u8; event::SIZE];
    put(&mut event, event::TYPE, &(type_ as u32).to_ne_bytes());
    put(&mut event, event::KEY_SYM, &keycode.to_ne_bytes());
    push(&mut event)
}

/// Move SDL2's cursor to (x, y) in the window, then queue a press of the
/// button (SDL_BUTTON_LEFT, ...) there: 1 when queued, 0 when filtered,
/// negative on failure.
///
/// # Safety
/// `window` is NULL or a live window.
pub unsafe fn push_click(window: *mut SDL_Window, x: c_int, y: c_int, button: c_int) -> c_int {
    sdl::SDL_WarpMouseInWindow(window, x, y);
    let mut event = [0u8; event::SIZE];
    put(&mut event, event::TYPE, &(SDL_MOUSEBUTTONDOWN as u32).to_ne_bytes());
    put(&mut event, event::BUTTON_BUTTON, &[button as u8]);
    put(&mut event, event::BUTTON_STATE, &[1]); // pressed
    put(&mut event, event::BUTTON_X, &x.to_ne_bytes());
    put(&mut event, event::BUTTON_Y, &y.to_ne_bytes());
    push(&mut event)
}

/// SDL2's error text (SDL_GetError()).
pub fn get_error() -> String {
    let text = unsafe { sdl::SDL_GetError() };
    if text.is_null() {
        return String::new();
    }
    unsafe { CStr::from_ptr(text) }.to_string_lossy().into_owned()
}

/// The bytes of a row of `width` RGBA pixels, SDL2's pitch, which is a C int.
fn pitch(call: &'static str, width: c_int) -> Result<c_int, Error> {
    width.checked_mul(4).ok_or_else(|| {
        Error::bad_argument(
            call,
            "width",
            format!("must be at most {} (a row of width x 4 bytes is a C int), got {width}", c_int::MAX / 4),
        )
    })
}

/// The width and height of the renderer's current target.
unsafe fn target_size(renderer: *mut SDL_Renderer) -> Result<(c_int, c_int), Error> {
    let (mut width, mut height) = (0, 0);
    let target = sdl::SDL_GetRenderTarget(renderer);
    let status = if target.is_null() {
        sdl::SDL_GetRendererOutputSize(renderer, &mut width, &mut height)
    } else {
        sdl::SDL_QueryTexture(target, ptr::null_mut(), ptr::null_mut(), &mut width, &mut height)
    };
    if status != 0 {
        return Err(Error::sdl("read_pixels"));
    }
    Ok((width, height))
}

/// The top-left width x height pixels of the current target, RGBA, rows
/// top to bottom, in a vector of the caller's own. A size beyond the
/// target is refused rather than read as zeros; SDL2's refusal is an
/// error with its text.
///
/// # Safety
/// `renderer` is NULL or a live renderer.
pub unsafe fn read_pixels(renderer: *mut SDL_Renderer, width: c_int, height: c_int) -> Result<Vec<u8>, Error> {
    // SDL2 2.0.14's SDL_GetRenderTarget reads through a NULL renderer.
    if renderer.is_null() {
        return Err(Error::bad_argument("read_pixels", "renderer", "must not be NULL".to_string()));
    }
    let (target_width, target_height) = target_size(renderer)?;
    for (arg, value, limit) in [("width", width, target_width), ("height", height, target_height)] {
        if !(1..=limit).contains(&value) {
            return Err(Error::bad_argument(
                "read_pixels",
                arg,
                format!("must be from 1 to the target's {limit}, got {value}"),
            ));
        }
    }
    let pitch = pitch("read_pixels", width)?;
    let size = (pitch as usize).checked_mul(height as usize).ok_or_else(|| {
        Error::bad_argument("read_pixels", "height", format!("{width} x {height} pixels do not fit in memory"))
    })?;
    let rect: [c_int; 4] = [0, 0, width, height];
    let mut pixels = vec![0u8; size];
    let status = sdl::SDL_RenderReadPixels(
        renderer,
        rect.as_ptr().cast(),
        SDL_PIXELFORMAT_ABGR8888 as u32,
        pixels.as_mut_ptr().cast(),
        pitch,
    );
    if status != 0 {
        return Err(Error::sdl("read_pixels"));
    }
    Ok(pixels)
}

/// A new RGBA surface filled with one colour given as 0xAABBGGRR; release
/// it with free_surface. NULL when SDL2 refuses (the reason in get_error()).
pub fn solid_surface(width: c_int, height: c_int, abgr: u32) -> *mut SDL_Surface {
    unsafe {
        let surface = sdl::SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888 as u32);
        if !surface.is_null() {
            sdl::SDL_FillRect(surface, ptr::null(), abgr);
        }
        surface
    }
}

/// A new RGBA surface holding a copy of width x height pixels given as
/// RGBA bytes, rows top to bottom; release it with free_surface. A slice
/// of another length is refused; SDL2's refusal is an error with its text.
pub fn surface_from_rgba(pixels: &[u8], width: c_int, height: c_int) -> Result<*mut SDL_Surface, Error> {
    // SDL2 cannot make a surface below 1 x 1 (and would be handed a NULL view).
    for (arg, value) in [("width", width), ("height", height)] {
        if value < 1 {
            return Err(Error::bad_argument("surface_from_rgba", arg, format!("must be at least 1, got {value}")));
        }
    }
    // The size in a type no width x height x 4 overflows (it passes a
    // 64-bit usize by a little, and a 32-bit one by far), so the refusal
    // names the size the caller asked for.
    let wanted = width as u128 * height as u128 * 4;
    if pixels.len() as u128 != wanted {
        return Err(Error::bad_argument(
            "surface_from_rgba",
            "pixels",
            format!("must be width x height x 4 = {wanted} bytes, got {}", pixels.len()),
        ));
    }
    let pitch = pitch("surface_from_rgba", width)?;
    unsafe {
        // SDL2 only reads through the view, and the copy has pixels of its own.
        let view = sdl::SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.as_ptr() as *mut _,
            width,
            height,
            32,
            pitch,
            SDL_PIXELFORMAT_ABGR8888 as u32,
        );
        if view.is_null() {
            return Err(Error::sdl("surface_from_rgba"));
        }
        let surface = sdl::SDL_DuplicateSurface(view);
        sdl::SDL_FreeSurface(view);
        if surface.is_null() {
            return Err(Error::sdl("surface_from_rgba"));
        }
        Ok(surface)
    }
}

/// Release a surface from solid_surface or surface_from_rgba.
///
/// # Safety
/// `surface` is NULL or such a surface, not released before.
pub unsafe fn free_surface(surface: *mut SDL_Surface) {
    sdl::SDL_FreeSurface(surface)
}

/// A real queue never holds this many events, so no host waits on more
/// polls than these; past them eveType is not answering an empty queue at
/// all (a fault below the binding), and drain fails rather than hang.
const DRAIN_POLLS: u32 = 100000;

/// Poll until SDL2's queue is empty: SDL2 ends each poll cycle with one
/// empty answer, so two in a row. An error when eveType has answered no
/// empty queue in 100000 polls.
///
/// # Safety
/// `holder` is NULL or a live holder from newEve().
pub unsafe fn drain(holder: *mut EveRecord) -> Result<(), Error> {
    let mut empty = 0;
    for _ in 0..DRAIN_POLLS {
        empty = if eveType(holder) == -1 { empty + 1 } else { 0 };
        if empty == 2 {
            return Ok(());
        }
    }
    Err(Error::new("drain", format!("eveType answered no empty queue in {DRAIN_POLLS} polls")))
}
