//! The binding against the description (api/flatsdl.json): every export
//! is found in the built libraries, every helper is offered, the constants
//! have the description's values, and the holder's layout and SDL_Event's
//! offsets are the description's for this pointer width.
mod support;

use flatsdl::{raw, sys};
use std::collections::BTreeSet;
use serde_json::Value;

fn description() -> Value {
    support::project_json("api/flatsdl.json")
}

#[test]
fn every_export_and_data_symbol_is_found_in_the_libraries() {
    let api = description();
    let described: BTreeSet<(String, String)> = api
        ["exports"]
        .as_array().unwrap()
        .iter()
        .map(|e| (e["library"].as_str().unwrap().to_owned(), e["name"].as_str().unwrap().to_owned()))
        .collect();
    let offered: BTreeSet<(String, String)> = sys::EXPORTS
        .iter()
        .map(|(lib, name)| (lib.to_string(), name.to_string()))
        .collect();
    assert_eq!(described, offered);
    // Loading resolves every one of them, and the data symbol.
    flatsdl::load().unwrap();
    assert!(!sys::sdl_initialized().is_null());
    assert_eq!(api["data"].as_array().unwrap().len(), 1, "a data symbol this test does not know");
    assert_eq!(api["data"].as_array().unwrap()[0]["name"].as_str().unwrap(), "sdl_initialized");
}

#[test]
fn every_helper_is_offered() {
    // Each name here is a function of the raw layer (the compiler checks that).
    let offered: BTreeSet<&str> = [
        ("sdl_initialized", raw::sdl_initialized as *const ()),
        ("SDLK", raw::SDLK as *const ()),
        ("push_key", raw::push_key as *const ()),
        ("push_click", raw::push_click as *const ()),
        ("read_pixels", raw::read_pixels as *const ()),
        ("solid_surface", raw::solid_surface as *const ()),
        ("surface_from_rgba", raw::surface_from_rgba as *const ()),
        ("free_surface", raw::free_surface as *const ()),
        ("drain", raw::drain as *const ()),
        ("get_error", raw::get_error as *const ()),
    ]
    .iter()
    .map(|(name, _)| *name)
    .collect();
    let described: BTreeSet<&str> = sys::HELPERS.iter().copied().collect();
    let api = description();
    let in_json: BTreeSet<&str> = api["helpers"].as_array().unwrap().iter().map(|h| h["name"].as_str().unwrap()).collect();
    assert_eq!(in_json, described);
    assert_eq!(in_json, offered);
    assert_eq!(raw::SDLK('a'), 97);
    assert_eq!(raw::SDLK('Z'), raw::SDLK('z'));
}

#[test]
fn constants_and_version_are_the_descriptions() {
    let api = description();
    let described: Vec<(String, i64)> = api
        ["constants"]
        .as_array().unwrap()
        .iter()
        .map(|c| (c["name"].as_str().unwrap().to_owned(), c["value"].as_i64().unwrap()))
        .collect();
    let offered: Vec<(String, i64)> = sys::CONSTANTS
        .iter()
        .map(|(n, v)| (n.to_string(), *v as i64))
        .collect();
    assert_eq!(described, offered);
    assert_eq!(api["version"].as_str().unwrap(), sys::VERSION);
    assert_eq!(
        sys::VERSION,
        env!("CARGO_PKG_VERSION"),
        "the crates' version is the libraries'"
    );
}

#[test]
fn layouts_are_the_descriptions() {
    let api = description();
    let layout = &api["EveRecord"][if cfg!(target_pointer_width = "64") {
        "64-bit"
    } else {
        "32-bit"
    }];
    assert_eq!(layout["size"].as_i64().unwrap(), std::mem::size_of::<sys::EveRecord>() as i64);
    for field in layout["fields"].as_array().unwrap() {
        let offset = match field["name"].as_str().unwrap() {
            "event" => std::mem::offset_of!(sys::EveRecord, event),
            "x" => std::mem::offset_of!(sys::EveRecord, x),
            "y" => std::mem::offset_of!(sys::EveRecord, y),
            "button" => std::mem::offset_of!(sys::EveRecord, button),
            other => panic!("a field this binding lacks: {other}"),
        };
        assert_eq!(field["offset"].as_i64().unwrap(), offset as i64, "{field:?}");
    }
    let event = &api["SDL_Event"];
    for (key, value) in [
        ("size", sys::event::SIZE),
        ("type", sys::event::TYPE),
        ("key_sym", sys::event::KEY_SYM),
        ("button_button", sys::event::BUTTON_BUTTON),
        ("button_state", sys::event::BUTTON_STATE),
        ("button_x", sys::event::BUTTON_X),
        ("button_y", sys::event::BUTTON_Y),
    ] {
        assert_eq!(event[key].as_i64().unwrap(), value as i64, "SDL_Event {key}");
    }
}

// Loaded at run time only: compiled in there is nothing to miss, and
// linked, the libraries are found by the system's loader before main.
#[test]
fn a_missing_library_names_the_folders_and_the_variable() {
    if flatsdl::sys::LINKING != "loaded" {
        return;
    }
    // The libraries load once a process: the missing ones in a child.
    const NAME: &str = "a_missing_library_names_the_folders_and_the_variable";
    if std::env::var_os("FLATSDL_TEST_CHILD").is_some() {
        println!("load: {}", flatsdl::load().unwrap_err());
        let panic = std::panic::catch_unwind(flatsdl::ticks).unwrap_err();
        println!("ticks: {}", panic.downcast_ref::<String>().unwrap());
        return;
    }
    let out = std::process::Command::new(std::env::current_exe().unwrap())
        .args(["--exact", NAME, "--nocapture", "--test-threads=1"])
        .env("FLATSDL_TEST_CHILD", "1")
        .env("FLATSDL_LIB_DIR", "/nonexistent/flatsdl")
        .output()
        .unwrap();
    let text = String::from_utf8_lossy(&out.stdout);
    // The file as this system's loader names it: glasspane.so, or glasspane.dll
    // joined with a backslash on Windows.
    let file = std::path::Path::new("/nonexistent/flatsdl").join(format!("glasspane{}", std::env::consts::DLL_SUFFIX));
    let why = format!(
        "{} is missing (looked in /nonexistent/flatsdl): build the libraries first (bash scripts/build.sh), \
         or set FLATSDL_LIB_DIR to the folder that holds them",
        file.display()
    );
    assert!(text.contains(&format!("load: load: {why}")), "{text}");
    assert!(text.contains(&format!("ticks: flatsdl: {why}")), "{text}");
}
