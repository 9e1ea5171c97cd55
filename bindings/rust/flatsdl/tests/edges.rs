//! The bindings' shared edge table (tests/edges.json) through the raw layer.
//!
//! Rust's rule: an argument of the wrong type, an int outside its C type
//! (`c_int`, `u32`) and a handle of the wrong kind cannot be written, so the
//! table's refusals happen when the program is compiled. For those steps
//! this runner checks that the value indeed has no form of the argument's
//! Rust type, the argument being the one the table names. The helpers'
//! refusals of values that do type-check are an `Err` naming the argument.
//! Everything else is called and its answer compared.
mod support;

use flatsdl::raw;
use std::os::raw::{c_char, c_int};
use serde_json::Value as Json;

/// An argument as the runner has it: the table's value, or one of its own handles.
#[derive(Debug, Clone)]
enum Arg {
    Json(Json),
    Handle(&'static str, usize),
}

/// What a call came to.
#[derive(Debug)]
enum Outcome {
    Void,
    Int(i64),
    Float(f64),
    Pointer(usize),
    Bytes(Vec<u8>),
    Text(String),
    /// The argument named has no value of its Rust type for what was given.
    Unwritable(&'static str),
    Refused(flatsdl::Error),
}

trait FromArg: Sized {
    fn from_arg(arg: &Arg) -> Option<Self>;
}

macro_rules! int_from_arg {
    ($($t:ty),*) => {$(
        impl FromArg for $t {
            fn from_arg(arg: &Arg) -> Option<Self> {
                match arg {
                    // An int as written: a fraction (1.5, 97.5) is no int.
                    Arg::Json(Json::Number(n)) => n.as_i64().and_then(|i| <$t>::try_from(i).ok()),
                    _ => None,
                }
            }
        }
    )*};
}
int_from_arg!(i32, u32);

impl FromArg for f64 {
    fn from_arg(arg: &Arg) -> Option<Self> {
        match arg {
            Arg::Json(Json::Number(n)) => n.as_f64(),
            _ => None,
        }
    }
}

/// A character: one, or no Rust value at all (a number is no char either).
impl FromArg for char {
    fn from_arg(arg: &Arg) -> Option<Self> {
        match arg {
            Arg::Json(Json::Object(map)) => match map.get("text") {
                Some(Json::String(text)) if text.chars().count() == 1 => text.chars().next(),
                _ => None,
            },
            _ => None,
        }
    }
}

/// The host's bytes.
impl FromArg for Vec<u8> {
    fn from_arg(arg: &Arg) -> Option<Self> {
        match arg {
            Arg::Json(Json::Object(map)) => match map.get("rgba") {
                Some(Json::Array(values)) => Some(values.iter().map(|v| v.as_u64().unwrap() as u8).collect()),
                _ => None,
            },
            _ => None,
        }
    }
}

impl FromArg for *const c_char {
    fn from_arg(arg: &Arg) -> Option<Self> {
        match arg {
            Arg::Json(Json::Null) => Some(std::ptr::null()),
            // A C string ends at its first NUL, so no *const c_char holds a
            // title with one inside: the table's refusal of it is the type's
            // (the safe layer's Window::open refuses the &str, tests/window.rs).
            // Its other titles are no part of an edge.
            _ => None,
        }
    }
}

/// A handle type, and the runner's name for its kind.
trait Kind {
    const KIND: &'static str;
}

impl<T: Kind> FromArg for *mut T {
    fn from_arg(arg: &Arg) -> Option<Self> {
        match arg {
            Arg::Json(Json::Null) => Some(std::ptr::null_mut()),
            Arg::Handle(kind, address) if *kind == T::KIND => Some(*address as *mut T),
            _ => None,
        }
    }
}

trait IntoOutcome {
    fn outcome(self) -> Outcome;
}

impl IntoOutcome for () {
    fn outcome(self) -> Outcome {
        Outcome::Void
    }
}
impl IntoOutcome for bool {
    fn outcome(self) -> Outcome {
        Outcome::Int(self as i64)
    }
}
impl IntoOutcome for c_int {
    fn outcome(self) -> Outcome {
        Outcome::Int(self.into())
    }
}
impl IntoOutcome for u32 {
    fn outcome(self) -> Outcome {
        Outcome::Int(self.into())
    }
}
impl IntoOutcome for f64 {
    fn outcome(self) -> Outcome {
        Outcome::Float(self)
    }
}
impl<T> IntoOutcome for *mut T {
    fn outcome(self) -> Outcome {
        Outcome::Pointer(self as usize)
    }
}

// The description's declarations, read again here to call any export by
// its name with the table's arguments. Its types are this module's copies
// of the opaque handles; each argument is cast to the crate's own on the way.
mod declared {
    use super::*;

    macro_rules! flatsdl_exports {
        ($($lib:ident { $($(#[$doc:meta])* fn $name:ident($($arg:ident: $ty:ty),*) $(-> $ret:ty)?;)* })*) => {
            /// The export's answer, or None when there is no export of that name.
            pub fn call(name: &str, args: &[Arg]) -> Option<Outcome> {
                match name {
                    $($(stringify!($name) => {
                        let mut given = args.iter();
                        $(
                            let $arg = match given.next().and_then(<$ty as FromArg>::from_arg) {
                                Some(value) => value,
                                None => return Some(Outcome::Unwritable(stringify!($arg))),
                            };
                        )*
                        assert!(given.next().is_none(), "{name}: too many arguments");
                        #[allow(clippy::unnecessary_cast)]
                        Some(unsafe { flatsdl::raw::$name($($arg as _),*) }.outcome())
                    })*)*
                    _ => None,
                }
            }
        };
    }
    macro_rules! flatsdl_data {
        ($($t:tt)*) => {};
    }
    macro_rules! sdl_functions {
        ($($t:tt)*) => {};
    }
    #[allow(
        dead_code,
        non_camel_case_types,
        non_upper_case_globals,
        unused_imports,
        non_snake_case
    )]
    mod generated {
        use super::*;
        include!("../../flatsdl-sys/src/generated.rs");

        impl Kind for SDL_Window {
            const KIND: &'static str = "window";
        }
        impl Kind for SDL_Renderer {
            const KIND: &'static str = "renderer";
        }
        impl Kind for SDL_Texture {
            const KIND: &'static str = "texture";
        }
        impl Kind for SDL_Surface {
            const KIND: &'static str = "surface";
        }
        impl Kind for EveRecord {
            const KIND: &'static str = "eve";
        }
    }
    pub use generated::call;
}

/// The helpers the table calls, by name.
fn call_helper(name: &str, args: &[Arg]) -> Outcome {
    macro_rules! arg {
        ($i:expr, $name:literal, $t:ty) => {
            match args.get($i).and_then(<$t as FromArg>::from_arg) {
                Some(value) => value,
                None => return Outcome::Unwritable($name),
            }
        };
    }
    match name {
        "read_pixels" => {
            let renderer = arg!(0, "renderer", *mut flatsdl::sys::SDL_Renderer);
            match unsafe { raw::read_pixels(renderer, arg!(1, "width", c_int), arg!(2, "height", c_int)) } {
                Ok(bytes) => Outcome::Bytes(bytes),
                Err(error) => Outcome::Refused(error),
            }
        }
        "solid_surface" => Outcome::Pointer(raw::solid_surface(
            arg!(0, "width", c_int),
            arg!(1, "height", c_int),
            arg!(2, "abgr", u32),
        ) as usize),
        "free_surface" => {
            unsafe { raw::free_surface(arg!(0, "surface", *mut flatsdl::sys::SDL_Surface)) };
            Outcome::Void
        }
        "get_error" => Outcome::Text(raw::get_error()),
        "sdl_initialized" => raw::sdl_initialized().outcome(),
        "SDLK" => raw::SDLK(arg!(0, "char", char)).outcome(),
        "push_click" => unsafe {
            raw::push_click(
                arg!(0, "window", *mut flatsdl::sys::SDL_Window),
                arg!(1, "x", c_int),
                arg!(2, "y", c_int),
                if args.len() > 3 { arg!(3, "button", c_int) } else { raw::SDL_BUTTON_LEFT as c_int },
            )
        }
        .outcome(),
        "surface_from_rgba" => {
            match raw::surface_from_rgba(&arg!(0, "pixels", Vec<u8>), arg!(1, "width", c_int), arg!(2, "height", c_int)) {
                Ok(surface) => Outcome::Pointer(surface as usize),
                Err(error) => Outcome::Refused(error),
            }
        }
        "push_key" => {
            let kind = if args.len() > 1 {
                arg!(1, "event_type", c_int)
            } else {
                raw::SDL_KEYDOWN
            };
            raw::push_key(arg!(0, "keycode", c_int), kind).outcome()
        }
        "drain" => {
            unsafe { raw::drain(arg!(0, "holder", *mut flatsdl::sys::EveRecord)) };
            Outcome::Void
        }
        _ => panic!("the table calls {name}, which is neither an export nor a helper here"),
    }
}

impl Kind for flatsdl::sys::SDL_Renderer {
    const KIND: &'static str = "renderer";
}
impl Kind for flatsdl::sys::EveRecord {
    const KIND: &'static str = "eve";
}
impl Kind for flatsdl::sys::SDL_Surface {
    const KIND: &'static str = "surface";
}
impl Kind for flatsdl::sys::SDL_Window {
    const KIND: &'static str = "window";
}

fn matches(expected: &Json, got: &Outcome) -> bool {
    match (expected, got) {
        (Json::String(word), got) => match (word.as_str(), got) {
            ("void", Outcome::Void) => true,
            ("any", _) => true,
            ("negative", Outcome::Int(i)) => *i < 0,
            ("nonnegative", Outcome::Int(i)) => *i >= 0,
            ("nonnegative", Outcome::Float(f)) => *f >= 0.0,
            ("handle", Outcome::Pointer(p)) => *p != 0,
            _ => false,
        },
        (Json::Null, Outcome::Pointer(p)) => *p == 0,
        (Json::Bool(want), Outcome::Int(i)) => *want == (*i != 0),
        (Json::Number(want), Outcome::Int(i)) => want.as_i64() == Some(*i),
        (Json::Number(want), Outcome::Float(f)) => want.as_f64() == Some(*f),
        _ => false,
    }
}

fn edges() {
    let table = support::project_json("tests/edges.json");
    let window = flatsdl::Window::open("edges", 0, 0, 64, 48, false).unwrap();
    let renderer = support::renderer(&window);
    let events = flatsdl::Events::new().unwrap();
    let own = |name: &str| match name {
        "@renderer" => Arg::Handle("renderer", renderer.as_ptr() as usize),
        "@window" => Arg::Handle("window", window.as_ptr() as usize),
        "@eve" => Arg::Handle("eve", events.as_ptr() as usize),
        other => panic!("no runner's handle {other}"),
    };
    let mut failures = Vec::new();
    // In the process of its own that a case marked alone runs in (a fault
    // there would take this one with it), on SDL2's software renderer:
    // this program again, that case only.
    let only: Option<usize> = std::env::var("FLATSDL_EDGE_CASE").ok().map(|n| n.parse().unwrap());
    for (number, case) in table["cases"].as_array().unwrap().iter().enumerate() {
        let what = case["what"].as_str().unwrap();
        if only.is_some_and(|n| n != number) {
            continue;
        }
        if only.is_none() && case.get("alone") == Some(&Json::Bool(true)) {
            let child = std::process::Command::new(std::env::current_exe().unwrap())
                .arg("edges")
                .env("FLATSDL_EDGE_CASE", number.to_string())
                .env("SDL_RENDER_DRIVER", "software")
                .output()
                .unwrap();
            if !child.status.success() {
                failures.push(format!("{what}: {:?}\n{}", child.status, String::from_utf8_lossy(&child.stdout)));
            }
            continue;
        }
        // Each case starts from an empty queue.
        unsafe { raw::drain(events.as_ptr()) };
        let mut kept = std::collections::BTreeMap::new();
        // Handles kept by an earlier step, by name, with their kind.
        let mut handles = std::collections::BTreeMap::new();
        for step in case["steps"].as_array().unwrap() {
            let name = step["call"].as_str().unwrap();
            let args: Vec<Arg> = step["args"]
                .as_array()
                .unwrap()
                .iter()
                .map(|a| match a {
                    Json::String(s) if s.starts_with('@') => handles.get(&s[1..]).cloned().unwrap_or_else(|| own(s)),
                    other => Arg::Json(other.clone()),
                })
                .collect();
            let got = declared::call(name, &args).unwrap_or_else(|| call_helper(name, &args));
            if let (Some(Json::String(key)), Outcome::Pointer(address)) = (step.get("as"), &got) {
                let kind = match name {
                    "solid_surface" | "surface_from_rgba" => "surface",
                    "createTextureFromSur" | "createTargetTexture" => "texture",
                    other => panic!("{what}: no kind of handle kept from {other}"),
                };
                handles.insert(key.clone(), Arg::Handle(kind, *address));
                continue;
            }
            let ok = match (step.get("error"), &got) {
                (Some(arg), Outcome::Unwritable(named)) => arg.as_str() == Some(*named),
                (Some(arg), Outcome::Refused(error)) => {
                    let says = step.get("says").and_then(Json::as_str).unwrap_or("");
                    error.call() == name && error.argument() == arg.as_str() && error.to_string().contains(says)
                }
                (Some(_), _) => false,
                (None, Outcome::Bytes(bytes)) => {
                    if let Some(Json::String(key)) = step.get("as") {
                        kept.insert(key.clone(), bytes.clone());
                    }
                    true
                }
                (None, Outcome::Text(text)) => match step.get("one_of") {
                    Some(choices) => choices.as_array().unwrap().iter().any(|c| c.as_str() == Some(text)),
                    None => matches(&step["result"], &Outcome::Text(text.clone())),
                },
                (None, got) => matches(&step["result"], got),
            };
            if !ok {
                failures.push(format!("{what}: {name}: {got:?}, expected {step:?}"));
            }
        }
        if let Some(Json::Object(bytes)) = case.get("bytes") {
            for (key, want) in bytes {
                let want: Vec<u8> = want.as_array().unwrap().iter().map(|b| b.as_u64().unwrap() as u8).collect();
                let got = kept.get(key).map(|b| &b[..4]);
                if got != Some(&want[..]) {
                    failures.push(format!("{what}: {key} starts {got:?}, not {want:?}"));
                }
            }
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}

fn main() {
    support::headless();
    support::run(&[("edges", edges)]);
}
