//! What the tests share: a headless SDL2, a runner for tests that must run
//! on the main thread one after another, and the project's JSON files.
#![allow(dead_code)]

use std::panic::{catch_unwind, AssertUnwindSafe};

/// SDL2 with no display: the offscreen driver (GL through Mesa), unless
/// the caller chose a driver.
pub fn headless() {
    std::env::remove_var("DISPLAY");
    std::env::remove_var("WAYLAND_DISPLAY");
    if std::env::var_os("SDL_VIDEODRIVER").is_none() {
        std::env::set_var("SDL_VIDEODRIVER", "offscreen");
    }
}

/// A renderer for the window: the accelerated one, else SDL2's software
/// renderer (an SDL2 whose offscreen driver has no GL).
pub fn renderer(window: &flatsdl::Window) -> flatsdl::Renderer<'_> {
    window.renderer().unwrap_or_else(|_| {
        std::env::set_var("SDL_RENDER_DRIVER", "software");
        window.renderer().expect("a renderer")
    })
}

/// Runs each test in turn on this thread, prints what libtest prints, and
/// exits 1 if any failed.
pub fn run(tests: &[(&str, fn())]) {
    let filter: Vec<String> = std::env::args().skip(1).filter(|a| !a.starts_with('-')).collect();
    let (mut passed, mut failed) = (0, 0);
    println!("\nrunning {} tests", tests.len());
    for (name, test) in tests {
        if !filter.is_empty() && !filter.iter().any(|f| name.contains(f.as_str())) {
            continue;
        }
        match catch_unwind(AssertUnwindSafe(test)) {
            Ok(()) => {
                println!("test {name} ... ok");
                passed += 1;
            }
            Err(_) => {
                println!("test {name} ... FAILED");
                failed += 1;
            }
        }
    }
    println!(
        "\ntest result: {}. {passed} passed; {failed} failed\n",
        if failed == 0 { "ok" } else { "FAILED" }
    );
    if failed > 0 {
        std::process::exit(1);
    }
}

/// The pixel at (x, y) of RGBA rows `width` wide.
pub fn pixel(rgba: &[u8], width: i32, x: i32, y: i32) -> [u8; 4] {
    let i = ((y * width + x) * 4) as usize;
    [rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]]
}

/// A JSON file of the project (the description, the edge table), from its root.
pub fn project_json(path: &str) -> serde_json::Value {
    let text = std::fs::read_to_string(root().join(path)).unwrap_or_else(|e| panic!("{path}: {e}"));
    serde_json::from_str(&text).unwrap_or_else(|e| panic!("{path}: {e}"))
}

/// The project's root, four folders above this crate's tests.
pub fn root() -> std::path::PathBuf {
    std::path::Path::new(env!("CARGO_MANIFEST_DIR")).join("../../..")
}
