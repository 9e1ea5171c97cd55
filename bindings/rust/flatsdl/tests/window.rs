//! The safe layer against real SDL2, headless, on the main thread: what is
//! drawn is read back pixel by pixel, pushed input comes out of the holder,
//! the clock runs, failures carry SDL2's text, and one window at a time.
mod support;

use flatsdl::{raw, sys, Color, Event, Events, Flip, Window};
use support::pixel;

const W: i32 = 64;
const H: i32 = 48;
const BLACK: Color = Color::rgba(0, 0, 0, 255);
const RED: Color = Color::rgba(255, 0, 0, 255);
const GREEN: Color = Color::rgba(0, 255, 0, 255);
const BLUE: Color = Color::rgba(0, 0, 255, 255);

fn rgba(c: Color) -> [u8; 4] {
    [c.r, c.g, c.b, c.a]
}

fn open() -> Window {
    Window::open("flatsdl tests", 0, 0, W, H, false).expect("a window")
}

fn primitives_land_where_drawn() {
    let window = open();
    let r = support::renderer(&window);
    // Each case draws on a black frame; then the pixels named must hold
    // the colour given.
    type Draw = fn(&flatsdl::Renderer<'_>);
    let cases: [(&str, Draw, &[((i32, i32), [u8; 4])]); 6] = [
        (
            "fill",
            |r| r.fill_rect(8, 8, 16, 16, RED).unwrap(),
            &[
                ((8, 8), [255, 0, 0, 255]),
                ((23, 23), [255, 0, 0, 255]),
                ((24, 24), [0, 0, 0, 255]),
                ((7, 8), [0, 0, 0, 255]),
            ],
        ),
        (
            "outline",
            |r| r.draw_rect(4, 4, 10, 10, GREEN).unwrap(),
            &[
                ((4, 4), [0, 255, 0, 255]),
                ((13, 9), [0, 255, 0, 255]),
                ((8, 8), [0, 0, 0, 255]),
            ],
        ),
        (
            "line",
            |r| r.draw_line(0, 30, W - 1, 30, BLUE).unwrap(),
            &[
                ((0, 30), [0, 0, 255, 255]),
                ((W - 1, 30), [0, 0, 255, 255]),
                ((5, 31), [0, 0, 0, 255]),
            ],
        ),
        (
            "point",
            |r| r.draw_point(40, 5, RED).unwrap(),
            &[((40, 5), [255, 0, 0, 255]), ((41, 5), [0, 0, 0, 255])],
        ),
        // Drawing blends: half of red over black.
        (
            "blend",
            |r| r.fill_rect(0, 0, 4, 4, Color::rgba(255, 0, 0, 128)).unwrap(),
            &[((1, 1), [128, 0, 0, 255])],
        ),
        // clear() uses the colour the last drawing call set.
        (
            "clear",
            |r| {
                r.draw_point(0, 0, GREEN).unwrap();
                r.clear().unwrap()
            },
            &[((30, 30), [0, 255, 0, 255])],
        ),
    ];
    for (what, draw, probes) in cases {
        r.set_draw_color(BLACK).unwrap();
        r.clear().unwrap();
        draw(&r);
        let frame = r.read_pixels(W, H).unwrap();
        assert_eq!(frame.len(), (W * H * 4) as usize);
        for &((x, y), want) in probes {
            let got = pixel(&frame, W, x, y);
            // The GL renderer may round a blend by one either way.
            let near = got.iter().zip(want).all(|(g, w)| (*g as i32 - w as i32).abs() <= 1);
            assert!(near, "{what}: ({x}, {y}) is {got:?}, not {want:?}");
        }
    }
}

fn textures_copy_turn_and_mirror() {
    let window = open();
    let r = support::renderer(&window);
    // A frame drawn into a target texture, then copied into a quarter.
    let target = r.target_texture().unwrap();
    r.set_target(Some(&target)).unwrap();
    r.set_draw_color(BLUE).unwrap();
    r.clear().unwrap();
    assert_eq!(
        pixel(&r.read_pixels(W, H).unwrap(), W, 10, 10),
        rgba(BLUE),
        "the target is read while set"
    );
    r.reset_target().unwrap();
    r.set_draw_color(BLACK).unwrap();
    r.clear().unwrap();
    r.copy(&target, 0, 0, W / 2, H / 2).unwrap();
    let frame = r.read_pixels(W, H).unwrap();
    assert_eq!(pixel(&frame, W, 5, 5), rgba(BLUE));
    assert_eq!(pixel(&frame, W, W / 2 + 5, H / 2 + 5), rgba(BLACK));

    // Two pixels, red then green, from the caller's bytes; mirrored, turned
    // half round, and as they are.
    let surface = window
        .surface_from_rgba(&[255, 0, 0, 255, 0, 255, 0, 255], 2, 1)
        .unwrap();
    let pair = r.texture_from_surface(&surface).unwrap();
    drop(surface); // the texture has its own copy
    for (what, angle, flip, left, right) in [
        ("as it is", 0.0, Flip::None, RED, GREEN),
        ("mirrored", 0.0, Flip::Horizontal, GREEN, RED),
        ("turned", 180.0, Flip::None, GREEN, RED),
        ("turned and mirrored", 180.0, Flip::Horizontal, RED, GREEN),
    ] {
        r.set_draw_color(BLACK).unwrap();
        r.clear().unwrap();
        r.copy_ex(&pair, 0, 0, 8, 4, angle, (4, 2), flip).unwrap();
        let frame = r.read_pixels(8, 4).unwrap();
        assert_eq!(
            (pixel(&frame, 8, 1, 1), pixel(&frame, 8, 6, 1)),
            (rgba(left), rgba(right)),
            "{what}"
        );
    }

    // A solid surface's colour comes through; the whole-window copy mirrors
    // the frame about its centre.
    let solid = window.solid_surface(1, 1, GREEN).unwrap();
    let green = r.texture_from_surface(&solid).unwrap();
    r.set_target(Some(&target)).unwrap();
    r.set_draw_color(BLACK).unwrap();
    r.clear().unwrap();
    r.copy(&green, 0, 0, 4, 4).unwrap();
    r.reset_target().unwrap();
    r.copy_ex_win(&target, 0.0, (W / 2, H / 2), Flip::Horizontal).unwrap();
    let frame = r.read_pixels(W, H).unwrap();
    assert_eq!(pixel(&frame, W, W - 2, 1), rgba(GREEN));
    assert_eq!(pixel(&frame, W, 1, 1), rgba(BLACK));
}

fn pushed_input_comes_out_of_the_holder() {
    let window = open();
    let mut events = Events::new().unwrap();
    events.drain().unwrap();
    assert!(flatsdl::push_key(raw::SDLK('a')).unwrap());
    assert!(flatsdl::push_key_up(sys::SDLK_ESCAPE).unwrap());
    assert!(window.push_click(10, 12, sys::SDL_BUTTON_RIGHT).unwrap());
    let mut seen = Vec::new();
    let mut polls = 0;
    while let Some(event) = events.poll() {
        polls += 1;
        assert!(polls < 100_000, "eveType never answered -1");
        if !matches!(event, Event::Other { .. }) {
            seen.push(event);
        }
    }
    assert_eq!(
        seen,
        [
            Event::KeyDown { key: 97 },
            Event::KeyUp { key: sys::SDLK_ESCAPE },
            Event::MouseButtonDown {
                x: 10,
                y: 12,
                button: sys::SDL_BUTTON_RIGHT
            },
        ]
    );
    events.drain().unwrap();
    assert_eq!(events.poll(), None);
}

fn the_clock_runs() {
    let _window = open();
    let before = flatsdl::ticks();
    flatsdl::delay(2);
    let after = flatsdl::ticks();
    assert!(after >= before, "{after} after {before}");
    let seconds = flatsdl::seconds();
    assert!(seconds * 1000.0 >= after as f64 - 0.5, "{seconds} s after {after} ms");
}

fn one_window_at_a_time() {
    let first = open();
    assert!(flatsdl::sdl_initialized());
    let refused = Window::open("second", 0, 0, W, H, false)
        .err()
        .expect("a second window is refused");
    assert_eq!(refused.call(), "createWin");
    assert!(refused.text().contains("one window at a time"), "{refused}");
    // The first one still draws.
    let r = support::renderer(&first);
    r.fill_rect(0, 0, 2, 2, RED).unwrap();
    assert_eq!(pixel(&r.read_pixels(2, 2).unwrap(), 2, 0, 0), rgba(RED));
    drop(r);
    drop(first);
    // Closed, SDL2 is down; the next window brings it back and draws.
    assert!(flatsdl::sdl_initialized(), "the flag is never cleared");
    let again = open();
    let r = support::renderer(&again);
    r.fill_rect(0, 0, 2, 2, GREEN).unwrap();
    assert_eq!(pixel(&r.read_pixels(2, 2).unwrap(), 2, 1, 1), rgba(GREEN));
}

fn failures_carry_the_reason() {
    let window = open();
    let r = support::renderer(&window);
    let second = window.renderer().err().expect("a second renderer for one window");
    assert_eq!(second.call(), "createRenderer");
    assert!(!second.text().is_empty(), "SDL2's text");
    assert_eq!(second.text(), raw::get_error());
    assert_eq!(second.to_string(), format!("createRenderer: {}", second.text()));
    // Each refusal names its call and the argument, in its message too.
    let max = i32::MAX;
    let refusals = [
        (
            r.read_pixels(0, 4).map(drop),
            ("read_pixels", Some("width")),
            "read_pixels: width: must be from 1 to the target's 64, got 0",
        ),
        (
            r.read_pixels(4, H + 1).map(drop),
            ("read_pixels", Some("height")),
            "read_pixels: height: must be from 1 to the target's 48, got 49",
        ),
        (
            window.surface_from_rgba(&[0; 12], 2, 2).map(drop),
            ("surface_from_rgba", Some("pixels")),
            "surface_from_rgba: pixels: must be width x height x 4 = 16 bytes, got 12",
        ),
        // Sizes past a C int, and past 64 bits, are told as they are.
        (
            window.surface_from_rgba(&[0; 4], 1 << 29, 1).map(drop),
            ("surface_from_rgba", Some("pixels")),
            "surface_from_rgba: pixels: must be width x height x 4 = 2147483648 bytes, got 4",
        ),
        (
            window.surface_from_rgba(&[0; 4], max, max).map(drop),
            ("surface_from_rgba", Some("pixels")),
            "surface_from_rgba: pixels: must be width x height x 4 = 18446744056529682436 bytes, got 4",
        ),
        (
            Window::open("a\0b", 0, 0, 4, 4, false).map(drop),
            ("createWin", Some("title")),
            "createWin: title: must not hold a NUL byte",
        ),
        (
            Window::open("second", 0, 0, 4, 4, false).map(drop),
            ("createWin", None),
            "createWin: a window is open already: closing it shuts SDL2 down, so there is one window at a time",
        ),
    ];
    for (result, named, message) in refusals {
        let error = result.err().unwrap_or_else(|| panic!("{message}: not refused"));
        assert_eq!((error.call(), error.argument()), named, "{error}");
        assert_eq!(error.to_string(), message);
    }
    // A row of 2^29 pixels is 2^31 bytes, past SDL2's C int pitch: the
    // width is refused before SDL2 sees it, whatever the build. The slice
    // is 2 GiB of untouched zero pages.
    #[cfg(target_pointer_width = "64")]
    {
        let wide = vec![0u8; 1 << 31];
        let error = raw::surface_from_rgba(&wide, 1 << 29, 1).err().expect("a row past a C int");
        assert_eq!(
            error.to_string(),
            "surface_from_rgba: width: must be at most 536870911 (a row of width x 4 bytes is a C int), got 536870912"
        );
    }
}

/// In a process of its own, as SDL2 starts once a process: a window that
/// cannot be opened is SDL2's error, and does not count as the open window.
fn a_failed_open_counts_for_nothing() {
    if std::env::var_os("FLATSDL_TEST_CHILD").is_some() {
        let error = Window::open("nowhere", 0, 0, W, H, false)
            .err()
            .expect("no such video driver");
        println!("error {}: {}", error.call(), error.text());
        std::env::set_var("SDL_VIDEODRIVER", "dummy");
        let window = open();
        println!("then {}", !window.as_ptr().is_null());
        return;
    }
    let out = std::process::Command::new(std::env::current_exe().unwrap())
        .arg("a_failed_open_counts_for_nothing")
        .env("FLATSDL_TEST_CHILD", "1")
        .env("SDL_VIDEODRIVER", "no-such-driver")
        .output()
        .unwrap();
    let text = String::from_utf8_lossy(&out.stdout);
    assert!(
        text.contains("error createWin: ") && text.contains("then true"),
        "{text}"
    );
    // The error's text is SDL2's, which sdl_init() has printed as well.
    let reason = text.split("error createWin: ").nth(1).unwrap().lines().next().unwrap();
    assert!(!reason.is_empty() && text.matches(reason).count() == 2, "{text}");
}

// refuse_preload.so's SDL_PollEvent gives an event on every poll when
// FLATSDL_TEST_ENDLESS_QUEUE is set: eveType answers 0 forever, and drain
// stops at its bound. This program again with the library preloaded.
fn drain_stops_after_100000_polls_of_a_queue_that_never_empties() {
    // The endless queue is made by a preloaded library, which Windows has no
    // way to put in front of SDL2.
    if cfg!(windows) {
        eprintln!("skipped: no LD_PRELOAD on Windows");
        return;
    }
    let Some(preload) = std::env::var_os("FLATSDL_TEST_PRELOAD") else {
        assert!(std::env::var_os("CI").is_none(), "FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library");
        eprintln!("skipped: FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library");
        return;
    };
    let child = std::process::Command::new(std::env::current_exe().unwrap())
        .env("LD_PRELOAD", preload)
        .env("FLATSDL_TEST_ENDLESS_QUEUE", "1")
        .output()
        .unwrap();
    assert!(child.status.success(), "{:?}: {}", child.status, String::from_utf8_lossy(&child.stderr));
    assert_eq!(
        String::from_utf8_lossy(&child.stdout),
        "0 drain: eveType answered no empty queue in 100000 polls\n"
    );
}

fn main() {
    support::headless();
    if std::env::var_os("FLATSDL_TEST_ENDLESS_QUEUE").is_some() {
        let mut events = Events::new().unwrap();
        let error = events.drain().unwrap_err();
        println!("{} {error}", unsafe { raw::eveType(events.as_ptr()) });
        return;
    }
    support::run(&[
        (
            "drain_stops_after_100000_polls_of_a_queue_that_never_empties",
            drain_stops_after_100000_polls_of_a_queue_that_never_empties,
        ),
        ("primitives_land_where_drawn", primitives_land_where_drawn),
        ("textures_copy_turn_and_mirror", textures_copy_turn_and_mirror),
        (
            "pushed_input_comes_out_of_the_holder",
            pushed_input_comes_out_of_the_holder,
        ),
        ("the_clock_runs", the_clock_runs),
        ("one_window_at_a_time", one_window_at_a_time),
        ("failures_carry_the_reason", failures_carry_the_reason),
        ("a_failed_open_counts_for_nothing", a_failed_open_counts_for_nothing),
    ]);
}
