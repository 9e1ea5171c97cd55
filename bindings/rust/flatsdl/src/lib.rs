//! The flatsdl libraries in Rust: a window, its 2D renderer, events and a
//! clock, over SDL2.
//!
//! ```no_run
//! use flatsdl::{Color, Window};
//! let window = Window::open("hello", flatsdl::CENTERED, flatsdl::CENTERED, 640, 480, false)?;
//! let renderer = window.renderer()?;
//! renderer.fill_rect(10, 10, 100, 50, Color::rgba(255, 200, 0, 255))?;
//! renderer.present();
//! # Ok::<(), flatsdl::Error>(())
//! ```
//!
//! Handles own what the libraries let them free: dropping a [`Renderer`]
//! frees it (freeRender), dropping an [`Events`] holder frees it (freeEve),
//! dropping a [`Surface`] from this crate frees it, and dropping the
//! [`Window`] closes it (closeWin), which shuts all of SDL2 down. A
//! renderer borrows its window and a texture its renderer, so neither can
//! outlive what owns it. No handle is `Send` or `Sync`: SDL2 wants every
//! call on the thread that made the window.
//!
//! These do not compile: a renderer kept past its window, a texture past
//! its renderer, a window sent to another thread.
//!
//! ```compile_fail,E0597
//! let renderer = {
//!     let window = flatsdl::Window::open("w", 0, 0, 8, 8, false).unwrap();
//!     window.renderer().unwrap()
//! };
//! ```
//!
//! ```compile_fail,E0597
//! let window = flatsdl::Window::open("w", 0, 0, 8, 8, false).unwrap();
//! let texture = {
//!     let renderer = window.renderer().unwrap();
//!     renderer.target_texture().unwrap()
//! };
//! ```
//!
//! ```compile_fail,E0277
//! let window = flatsdl::Window::open("w", 0, 0, 8, 8, false).unwrap();
//! std::thread::spawn(move || drop(window));
//! ```
//!
//! ```compile_fail,E0277
//! fn shared<T: Sync>(_: &T) {}
//! shared(&flatsdl::Events::new().unwrap());
//! ```
//!
//! **One window at a time.** closeWin() ends SDL2 along with the window, so
//! a second window would lose its renderer, textures and surfaces the moment
//! the first closed. [`Window::open`] therefore refuses while another window
//! of this process is open; once that one is dropped, a new window can be
//! opened. After a window is closed, [`ticks`] starts again from 0 (on most SDLs: SDL2 2.32
//! goes on counting).
//!
//! Failures are `Err(Error)` carrying the call's name and SDL2's error text.
//! The libraries are loaded from `FLATSDL_LIB_DIR`, or from the folders
//! [`sys::lib_dir`] tells, on the first call; [`load`] does it up front
//! and reports a missing library as an error (the functions that cannot
//! fail, such as [`ticks`], panic instead).
//!
//! [`raw`] is the surface all flatsdl bindings share: every export by its
//! C name and the helpers, over raw pointers.
#![allow(non_snake_case)]

// This crate is written by hand over flatsdl-sys, which scripts/generate.py
// writes from api/flatsdl.json. A new export arrives in flatsdl-sys by
// itself; its safe method is added here, on the type that owns its first
// handle (Window, Renderer, Texture, Surface, Events), or as a free function
// when it takes none, returning Result with SDL2's text where it can fail.

pub mod raw;
pub use flatsdl_sys as sys;

use std::ffi::CString;
use std::fmt;
use std::marker::PhantomData;
use std::os::raw::c_int;
use std::ptr::NonNull;
use std::sync::atomic::{AtomicBool, Ordering};

pub use sys::VERSION;
/// Centre the window on the screen (SDL_WINDOWPOS_CENTERED).
pub const CENTERED: i32 = sys::SDL_WINDOWPOS_CENTERED;
/// Leave the position to the system (SDL_WINDOWPOS_UNDEFINED).
pub const UNDEFINED: i32 = sys::SDL_WINDOWPOS_UNDEFINED;

/// A call that failed: its name, the argument at fault if one was, and
/// SDL2's error text (or the binding's own reason).
#[derive(Debug, Clone, PartialEq, Eq)]
pub struct Error {
    call: &'static str,
    argument: Option<&'static str>,
    text: String,
}

impl Error {
    /// The export or helper that failed.
    pub fn call(&self) -> &'static str {
        self.call
    }
    /// The argument at fault, when one was.
    pub fn argument(&self) -> Option<&'static str> {
        self.argument
    }
    /// SDL2's error text, or the reason.
    pub fn text(&self) -> &str {
        &self.text
    }
    #[cold]
    pub(crate) fn sdl(call: &'static str) -> Error {
        Error {
            call,
            argument: None,
            text: raw::get_error(),
        }
    }
    pub(crate) fn bad_argument(call: &'static str, argument: &'static str, text: String) -> Error {
        Error {
            call,
            argument: Some(argument),
            text,
        }
    }
    fn new(call: &'static str, text: impl Into<String>) -> Error {
        Error {
            call,
            argument: None,
            text: text.into(),
        }
    }
}

impl fmt::Display for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self.argument {
            Some(argument) => write!(f, "{}: {}: {}", self.call, argument, self.text),
            None => write!(f, "{}: {}", self.call, self.text),
        }
    }
}

impl std::error::Error for Error {}

/// Result with [`Error`].
pub type Result<T> = std::result::Result<T, Error>;

#[inline]
fn status(call: &'static str, code: c_int) -> Result<()> {
    if code < 0 {
        Err(Error::sdl(call))
    } else {
        Ok(())
    }
}

fn pushed(call: &'static str, code: c_int) -> Result<bool> {
    status(call, code).map(|()| code == 1)
}

fn loaded(call: &'static str) -> Result<()> {
    sys::load().map_err(|e| Error::new(call, e.0))
}

/// Loads the libraries, if they are not loaded yet.
pub fn load() -> Result<()> {
    loaded("load")
}

/// Starts SDL2's video subsystem (which [`Window::open`] does by itself);
/// the error carries SDL2's text, which sdl_init() has printed too.
pub fn init() -> Result<()> {
    loaded("sdl_init")?;
    if unsafe { raw::sdl_init() } {
        Ok(())
    } else {
        Err(Error::sdl("sdl_init"))
    }
}

/// Whether glasspane has started SDL2 in this process (never cleared).
pub fn sdl_initialized() -> bool {
    raw::sdl_initialized()
}

// Handles hold one of these to be neither Send nor Sync.
type NotSend = PhantomData<*mut ()>;

// Whether a Window of this process is open; SDL2 is process-wide, so one
// flag for all threads.
static WINDOW_OPEN: AtomicBool = AtomicBool::new(false);

/// The one open window. Dropping it closes it with closeWin(), which shuts
/// SDL2 down; everything that borrows it is gone by then.
pub struct Window {
    raw: NonNull<sys::SDL_Window>,
    _not_send: NotSend,
}

impl Window {
    /// Opens a window (starting SDL2 if need be): `x` and `y` may be
    /// [`CENTERED`] or [`UNDEFINED`]; `fullscreen` asks for
    /// SDL_WINDOW_FULLSCREEN instead of SDL_WINDOW_SHOWN. Refused while
    /// another window is open (see the crate's one-window rule), and when
    /// the title holds a NUL.
    pub fn open(title: &str, x: i32, y: i32, width: i32, height: i32, fullscreen: bool) -> Result<Window> {
        loaded("createWin")?;
        let title = CString::new(title)
            .map_err(|_| Error::bad_argument("createWin", "title", "must not hold a NUL byte".into()))?;
        if WINDOW_OPEN
            .compare_exchange(false, true, Ordering::AcqRel, Ordering::Acquire)
            .is_err()
        {
            return Err(Error::new(
                "createWin",
                "a window is open already: closing it shuts SDL2 down, so there is one window at a time",
            ));
        }
        let window = unsafe { raw::createWin(title.as_ptr(), x, y, width, height, fullscreen as c_int) };
        match NonNull::new(window) {
            Some(raw) => Ok(Window {
                raw,
                _not_send: PhantomData,
            }),
            None => {
                WINDOW_OPEN.store(false, Ordering::Release);
                Err(Error::sdl("createWin"))
            }
        }
    }

    /// The SDL_Window, for the raw layer; it stays this window's.
    pub fn as_ptr(&self) -> *mut sys::SDL_Window {
        self.raw.as_ptr()
    }

    /// The window's renderer (one per window; freed when dropped).
    pub fn renderer(&self) -> Result<Renderer<'_>> {
        let renderer = unsafe { raw::createRenderer(self.as_ptr()) };
        NonNull::new(renderer)
            .map(|raw| Renderer {
                raw,
                window: self,
                _not_send: PhantomData,
            })
            .ok_or_else(|| Error::sdl("createRenderer"))
    }

    /// The window's own surface, for drawing without a renderer; show it
    /// with [`Window::update_surface`]. It belongs to the window.
    pub fn surface(&self) -> Result<Surface<'_>> {
        let surface = unsafe { raw::getWinSur(self.as_ptr()) };
        NonNull::new(surface)
            .map(|raw| Surface {
                raw,
                owned: false,
                _window: PhantomData,
            })
            .ok_or_else(|| Error::sdl("getWinSur"))
    }

    /// Shows the window's surface.
    pub fn update_surface(&self) -> Result<()> {
        status("updateWinSur", unsafe { raw::updateWinSur(self.as_ptr()) })
    }

    /// A new RGBA surface filled with one colour; freed when dropped.
    pub fn solid_surface(&self, width: i32, height: i32, color: Color) -> Result<Surface<'_>> {
        let surface = raw::solid_surface(width, height, color.abgr());
        NonNull::new(surface)
            .map(|raw| Surface {
                raw,
                owned: true,
                _window: PhantomData,
            })
            .ok_or_else(|| Error::sdl("solid_surface"))
    }

    /// A new RGBA surface holding a copy of `pixels` (RGBA, rows top to
    /// bottom, width x height x 4 bytes); freed when dropped.
    pub fn surface_from_rgba(&self, pixels: &[u8], width: i32, height: i32) -> Result<Surface<'_>> {
        let surface = raw::surface_from_rgba(pixels, width, height)?;
        Ok(Surface {
            raw: NonNull::new(surface).expect("checked by the helper"),
            owned: true,
            _window: PhantomData,
        })
    }

    /// Moves SDL2's cursor to (x, y) in the window and queues a press of
    /// `button` (SDL_BUTTON_LEFT, ...) there: true when queued, false when
    /// SDL2's filter dropped it.
    pub fn push_click(&self, x: i32, y: i32, button: i32) -> Result<bool> {
        pushed("push_click", unsafe { raw::push_click(self.as_ptr(), x, y, button) })
    }
}

impl Drop for Window {
    fn drop(&mut self) {
        unsafe { raw::closeWin(self.as_ptr()) };
        WINDOW_OPEN.store(false, Ordering::Release);
    }
}

/// A colour, red, green, blue and alpha.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct Color {
    pub r: u8,
    pub g: u8,
    pub b: u8,
    pub a: u8,
}

impl Color {
    pub const fn rgba(r: u8, g: u8, b: u8, a: u8) -> Color {
        Color { r, g, b, a }
    }
    /// As 0xAABBGGRR.
    pub const fn abgr(self) -> u32 {
        u32::from_le_bytes([self.r, self.g, self.b, self.a])
    }
}

/// How a copy is mirrored.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum Flip {
    None,
    Horizontal,
    Vertical,
    Both,
}

impl Flip {
    fn raw(self) -> c_int {
        match self {
            Flip::None => sys::SDL_FLIP_NONE,
            Flip::Horizontal => sys::SDL_FLIP_HORIZONTAL,
            Flip::Vertical => sys::SDL_FLIP_VERTICAL,
            Flip::Both => sys::SDL_FLIP_HORIZONTAL | sys::SDL_FLIP_VERTICAL,
        }
    }
}

/// A window's renderer, freed (freeRender) when dropped. Its textures
/// borrow it. It blends from its creation on.
pub struct Renderer<'w> {
    raw: NonNull<sys::SDL_Renderer>,
    window: &'w Window,
    _not_send: NotSend,
}

impl<'w> Renderer<'w> {
    /// The SDL_Renderer, for the raw layer; it stays this renderer's.
    #[inline]
    pub fn as_ptr(&self) -> *mut sys::SDL_Renderer {
        self.raw.as_ptr()
    }

    /// A texture the window's size that can be drawn into (see
    /// [`Renderer::set_target`]); it lives as long as the renderer.
    #[inline]
    pub fn target_texture(&self) -> Result<Texture<'_>> {
        let texture = unsafe { raw::createTargetTexture(self.window.as_ptr(), self.as_ptr()) };
        Texture::new(texture, "createTargetTexture")
    }

    /// A texture holding a copy of the surface's pixels; the surface stays
    /// the caller's.
    #[inline]
    pub fn texture_from_surface(&self, surface: &Surface<'_>) -> Result<Texture<'_>> {
        let texture = unsafe { raw::createTextureFromSur(self.as_ptr(), surface.as_ptr()) };
        Texture::new(texture, "createTextureFromSur")
    }

    /// Draws into the texture from now on (the window's frame when None).
    #[inline]
    pub fn set_target(&self, texture: Option<&Texture<'_>>) -> Result<()> {
        let texture = texture.map_or(std::ptr::null_mut(), Texture::as_ptr);
        status("setRenderTarget", unsafe {
            raw::setRenderTarget(self.as_ptr(), texture)
        })
    }

    /// Draws into the window's frame from now on.
    #[inline]
    pub fn reset_target(&self) -> Result<()> {
        status("resetRenderTarget", unsafe { raw::resetRenderTarget(self.as_ptr()) })
    }

    /// Fills the target with the draw colour.
    #[inline]
    pub fn clear(&self) -> Result<()> {
        status("renderClear", unsafe { raw::renderClear(self.as_ptr()) })
    }

    /// Shows the frame.
    #[inline]
    pub fn present(&self) {
        unsafe { raw::renderPresent(self.as_ptr()) }
    }

    /// A call that sets the draw colour and draws; its status as a Result.
    #[inline]
    fn drawn(
        &self,
        call: &'static str,
        c: Color,
        draw: impl FnOnce(*mut sys::SDL_Renderer, [c_int; 4]) -> c_int,
    ) -> Result<()> {
        status(
            call,
            draw(self.as_ptr(), [c.r.into(), c.g.into(), c.b.into(), c.a.into()]),
        )
    }

    /// Sets the colour that clear() uses (every drawing call sets it too).
    #[inline]
    pub fn set_draw_color(&self, c: Color) -> Result<()> {
        self.drawn("setRenderDrawColor", c, |r, [cr, cg, cb, ca]| unsafe {
            raw::setRenderDrawColor(r, cr, cg, cb, ca)
        })
    }

    #[inline]
    pub fn fill_rect(&self, x: i32, y: i32, width: i32, height: i32, c: Color) -> Result<()> {
        self.drawn("renderFillRect", c, |r, [cr, cg, cb, ca]| unsafe {
            raw::renderFillRect(r, x, y, width, height, cr, cg, cb, ca)
        })
    }

    #[inline]
    pub fn draw_rect(&self, x: i32, y: i32, width: i32, height: i32, c: Color) -> Result<()> {
        self.drawn("renderDrawRect", c, |r, [cr, cg, cb, ca]| unsafe {
            raw::renderDrawRect(r, x, y, width, height, cr, cg, cb, ca)
        })
    }

    #[inline]
    pub fn draw_line(&self, x1: i32, y1: i32, x2: i32, y2: i32, c: Color) -> Result<()> {
        self.drawn("renderDrawLine", c, |r, [cr, cg, cb, ca]| unsafe {
            raw::renderDrawLine(r, x1, y1, x2, y2, cr, cg, cb, ca)
        })
    }

    #[inline]
    pub fn draw_point(&self, x: i32, y: i32, c: Color) -> Result<()> {
        self.drawn("renderDrawPoint", c, |r, [cr, cg, cb, ca]| unsafe {
            raw::renderDrawPoint(r, x, y, cr, cg, cb, ca)
        })
    }

    /// Copies the whole texture into the rectangle, scaled to it.
    #[inline]
    pub fn copy(&self, texture: &Texture<'_>, x: i32, y: i32, width: i32, height: i32) -> Result<()> {
        status("renderCopy", unsafe {
            raw::renderCopy(self.as_ptr(), texture.as_ptr(), x, y, width, height)
        })
    }

    /// Copies the whole texture into the rectangle, turned clockwise by
    /// `angle` degrees about `centre` (relative to the rectangle) and mirrored.
    #[allow(clippy::too_many_arguments)]
    #[inline]
    pub fn copy_ex(
        &self,
        texture: &Texture<'_>,
        x: i32,
        y: i32,
        width: i32,
        height: i32,
        angle: f64,
        centre: (i32, i32),
        flip: Flip,
    ) -> Result<()> {
        let code = unsafe {
            raw::renderCopyEx(
                self.as_ptr(),
                texture.as_ptr(),
                x,
                y,
                width,
                height,
                angle,
                centre.0,
                centre.1,
                flip.raw(),
            )
        };
        status("renderCopyEx", code)
    }

    /// Copies the texture over the whole window, turned and mirrored.
    #[inline]
    pub fn copy_ex_win(&self, texture: &Texture<'_>, angle: f64, centre: (i32, i32), flip: Flip) -> Result<()> {
        let code = unsafe {
            raw::renderCopyExWin(
                self.window.as_ptr(),
                self.as_ptr(),
                texture.as_ptr(),
                angle,
                centre.0,
                centre.1,
                flip.raw(),
            )
        };
        status("renderCopyExWin", code)
    }

    /// The top-left width x height pixels of the current target, RGBA,
    /// rows top to bottom.
    #[inline]
    pub fn read_pixels(&self, width: i32, height: i32) -> Result<Vec<u8>> {
        unsafe { raw::read_pixels(self.as_ptr(), width, height) }
    }
}

impl Drop for Renderer<'_> {
    fn drop(&mut self) {
        unsafe { raw::freeRender(self.as_ptr()) }
    }
}

/// A texture; the renderer frees it with itself (no call frees one alone).
pub struct Texture<'r> {
    raw: NonNull<sys::SDL_Texture>,
    _renderer: PhantomData<&'r ()>,
    _not_send: NotSend,
}

impl Texture<'_> {
    fn new<'r>(texture: *mut sys::SDL_Texture, call: &'static str) -> Result<Texture<'r>> {
        NonNull::new(texture)
            .map(|raw| Texture {
                raw,
                _renderer: PhantomData,
                _not_send: PhantomData,
            })
            .ok_or_else(|| Error::sdl(call))
    }

    /// The SDL_Texture, for the raw layer.
    pub fn as_ptr(&self) -> *mut sys::SDL_Texture {
        self.raw.as_ptr()
    }
}

/// A software surface: the window's own (which the window keeps) or one
/// made by [`Window::solid_surface`] or [`Window::surface_from_rgba`]
/// (freed when dropped). Either lives no longer than the window, since
/// closing it shuts SDL2 down.
pub struct Surface<'w> {
    raw: NonNull<sys::SDL_Surface>,
    owned: bool,
    _window: PhantomData<&'w Window>,
}

impl Surface<'_> {
    /// The SDL_Surface, for the raw layer.
    pub fn as_ptr(&self) -> *mut sys::SDL_Surface {
        self.raw.as_ptr()
    }
}

impl Drop for Surface<'_> {
    fn drop(&mut self) {
        if self.owned {
            unsafe { raw::free_surface(self.as_ptr()) }
        }
    }
}

/// One event taken from SDL2's queue.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum Event {
    Quit,
    KeyDown {
        key: i32,
    },
    KeyUp {
        key: i32,
    },
    MouseButtonDown {
        x: i32,
        y: i32,
        button: i32,
    },
    /// Any other type (SDL_MOUSEMOTION, SDL_WINDOWEVENT, ...).
    Other {
        kind: i32,
    },
}

/// An event holder, freed (freeEve) when dropped; it involves no SDL2
/// object, so it may outlive a window.
pub struct Events {
    raw: NonNull<sys::EveRecord>,
    _not_send: NotSend,
}

impl Events {
    pub fn new() -> Result<Events> {
        loaded("newEve")?;
        let holder = unsafe { raw::newEve() };
        match NonNull::new(holder) {
            Some(raw) if !unsafe { raw.as_ref() }.event.is_null() => Ok(Events {
                raw,
                _not_send: PhantomData,
            }),
            Some(raw) => {
                unsafe { raw::freeEve(raw.as_ptr()) };
                Err(Error::new("newEve", "no memory for the event buffer"))
            }
            None => Err(Error::new("newEve", "no memory for the holder")),
        }
    }

    /// The EveRecord, for the raw layer.
    pub fn as_ptr(&self) -> *mut sys::EveRecord {
        self.raw.as_ptr()
    }

    /// The next event, or None when the queue has none now.
    pub fn poll(&mut self) -> Option<Event> {
        let holder = self.as_ptr();
        let kind = unsafe { raw::eveType(holder) };
        Some(match kind {
            -1 => return None,
            sys::SDL_QUIT => Event::Quit,
            sys::SDL_KEYDOWN => Event::KeyDown {
                key: unsafe { raw::keyEveCode(holder) },
            },
            sys::SDL_KEYUP => Event::KeyUp {
                key: unsafe { raw::keyEveCode(holder) },
            },
            sys::SDL_MOUSEBUTTONDOWN => {
                let record = unsafe { &*raw::mouseEveCode(holder) };
                Event::MouseButtonDown {
                    x: record.x,
                    y: record.y,
                    button: record.button,
                }
            }
            kind => Event::Other { kind },
        })
    }

    /// Takes every event there is, to start from an empty queue.
    pub fn drain(&mut self) {
        unsafe { raw::drain(self.as_ptr()) }
    }
}

impl Drop for Events {
    fn drop(&mut self) {
        unsafe { raw::freeEve(self.as_ptr()) }
    }
}

/// Queues a key press of `keycode` (SDLK_RETURN, [`raw::SDLK`]('a'), ...):
/// true when queued, false when SDL2's filter dropped it.
pub fn push_key(keycode: i32) -> Result<bool> {
    pushed("push_key", raw::push_key(keycode, sys::SDL_KEYDOWN))
}

/// Queues a key release of `keycode`.
pub fn push_key_up(keycode: i32) -> Result<bool> {
    pushed("push_key", raw::push_key(keycode, sys::SDL_KEYUP))
}

/// Sleeps this thread for `ms` milliseconds.
pub fn delay(ms: u32) {
    unsafe { raw::delayWin(ms) }
}

/// Milliseconds since SDL2 began counting, wrapping after about 49.7 days;
/// it starts again from 0 after a window is closed, as SDL2 shuts down (on most
/// SDLs: SDL2 2.32 goes on counting).
pub fn ticks() -> u32 {
    unsafe { raw::getTicks() }
}

/// The same count in seconds.
pub fn seconds() -> f64 {
    unsafe { raw::getSecondsTicks() }
}
