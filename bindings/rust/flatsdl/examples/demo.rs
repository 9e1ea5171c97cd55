//! The C demo (examples/demo/demo.c), ported to Rust: the same scene, the
//! same frame loop, the same scripted input.
//!
//! Arrows move the square, a click drops a marker, m mirrors the frame, t
//! turns it, Escape or closing the window quits. With no display it runs on
//! SDL2's offscreen driver for a fixed number of frames with scripted input,
//! saves the last frame as a PNG file (the path given, or last-frame.png)
//! and prints its path. With FLATSDL_DEMO_TICKS set, the animation reads
//! that clock instead of the ticks, so the last frame is the C demo's,
//! pixel for pixel.
//!
//!     cargo run --example demo -- [frames] [png-path]
use flatsdl::raw::SDLK;
use flatsdl::{sys, Color, Event, Events, Flip, Renderer, Texture, Window};
use std::env;
use std::path::Path;
use std::process::ExitCode;

const WIDTH: i32 = 640;
const HEIGHT: i32 = 400;
const MARKERS: usize = 16;
const FRAME_MS: u32 = 16;
const GRID: Color = Color::rgba(60, 70, 110, 255);
const MARKER: Color = Color::rgba(255, 90, 90, 255);
const WHITE: Color = Color::rgba(255, 255, 255, 255);

/// A 64x64 ring on a gradient, as RGBA bytes.
fn sprite_pixels() -> Vec<u8> {
    let mut pixels = Vec::with_capacity(64 * 64 * 4);
    for y in 0..64 {
        for x in 0..64 {
            let d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            let alpha = if d < 30 * 30 { 255 } else { 0 };
            if 18 * 18 < d && d < 28 * 28 {
                pixels.extend_from_slice(&[255, 220, 60, alpha]);
            } else {
                pixels.extend_from_slice(&[((x * 4) & 255) as u8, 80, ((y * 4) & 255) as u8, alpha]);
            }
        }
    }
    pixels
}

#[derive(Default)]
struct Scene {
    x: i32,
    y: i32,
    markers: Vec<(i32, i32)>,
    turned: bool,
    mirrored: bool,
    quit: bool,
}

fn script(window: &Window, frame: u32) -> flatsdl::Result<()> {
    match frame {
        10..=29 => flatsdl::push_key(if frame < 22 { sys::SDLK_RIGHT } else { sys::SDLK_DOWN })?,
        40 => window.push_click(420, 340, sys::SDL_BUTTON_LEFT)?,
        50 => window.push_click(90, 350, sys::SDL_BUTTON_LEFT)?,
        60 => flatsdl::push_key(SDLK('m'))?,
        _ => true,
    };
    Ok(())
}

fn draw_frame(r: &Renderer<'_>, sprite: &Texture<'_>, scene: &Scene, ticks: u32) -> flatsdl::Result<()> {
    r.set_draw_color(Color::rgba(16, 18, 32, 255))?;
    r.clear()?;
    for x in (0..WIDTH).step_by(40) {
        r.draw_line(x, 0, x, HEIGHT - 1, GRID)?;
    }
    for y in (0..HEIGHT).step_by(40) {
        r.draw_line(0, y, WIDTH - 1, y, GRID)?;
    }
    for i in 0..200 {
        // a fixed starfield
        r.draw_point(
            (i * 7919) % WIDTH,
            (i * 104729) % HEIGHT,
            Color::rgba(230, 230, 255, 255),
        )?;
    }
    // Three overlapping translucent panels show the blending.
    r.fill_rect(60, 60, 220, 150, Color::rgba(230, 40, 60, 160))?;
    r.fill_rect(160, 110, 220, 150, Color::rgba(40, 200, 90, 160))?;
    r.fill_rect(110, 170, 220, 150, Color::rgba(50, 90, 240, 160))?;
    r.draw_rect(56, 56, 330, 268, Color::rgba(255, 255, 255, 200))?;
    r.draw_line(56, 56, 385, 323, Color::rgba(255, 255, 255, 120))?;

    let (x, y) = (scene.x, scene.y);
    r.fill_rect(x, y, 40, 40, Color::rgba(255, 200, 0, 220))?; // the square
    r.draw_rect(x - 3, y - 3, 46, 46, WHITE)?;
    for &(mx, my) in &scene.markers {
        r.draw_line(mx - 8, my, mx + 8, my, MARKER)?;
        r.draw_line(mx, my - 8, mx, my + 8, MARKER)?;
        r.draw_rect(mx - 5, my - 5, 11, 11, MARKER)?;
    }
    r.copy(sprite, 440, 40, 64, 64)?; // as it is
    r.copy(sprite, 520, 40, 96, 48)?; // stretched
    let angle = (ticks % 3600) as f64 / 10.0; // spinning
    r.copy_ex(sprite, 470, 180, 96, 96, angle, (48, 48), Flip::None)?;
    r.copy_ex(sprite, 450, 300, 64, 64, 0.0, (32, 32), Flip::Vertical)
}

/// Polls one frame may make before the queue is taken to be stuck: far more
/// events than any input brings in a frame, so only an eveType that never
/// answers -1 reaches it, and the demo then stops with a message instead of
/// freezing.
const POLLS_PER_FRAME: u32 = 100_000;

fn handle_events(events: &mut Events, scene: &mut Scene) -> Result<(), String> {
    let mut polls = 0;
    while let Some(event) = events.poll() {
        polls += 1;
        if polls == POLLS_PER_FRAME {
            return Err(format!("eveType answered no empty queue in {POLLS_PER_FRAME} polls"));
        }
        match event {
            Event::Quit => scene.quit = true,
            Event::KeyDown { key } => {
                let (dx, dy) = match key {
                    sys::SDLK_LEFT => (-8, 0),
                    sys::SDLK_RIGHT => (8, 0),
                    sys::SDLK_UP => (0, -8),
                    sys::SDLK_DOWN => (0, 8),
                    _ => (0, 0),
                };
                scene.x += dx;
                scene.y += dy;
                scene.quit |= key == sys::SDLK_ESCAPE;
                scene.turned ^= key == SDLK('t');
                scene.mirrored ^= key == SDLK('m');
            }
            Event::MouseButtonDown { x, y, button } => {
                if button == sys::SDL_BUTTON_LEFT && scene.markers.len() < MARKERS {
                    scene.markers.push((x, y));
                }
            }
            _ => {}
        }
    }
    Ok(())
}

/// RGBA rows as a PNG file: deflate's stored blocks, so no compressor is needed.
fn write_png(path: &str, rgba: &[u8], width: u32, height: u32) -> std::io::Result<()> {
    fn crc32(data: &[u8]) -> u32 {
        let mut crc = !0u32;
        for &byte in data {
            crc ^= byte as u32;
            for _ in 0..8 {
                crc = if crc & 1 != 0 {
                    (crc >> 1) ^ 0xEDB8_8320
                } else {
                    crc >> 1
                };
            }
        }
        !crc
    }
    fn chunk(out: &mut Vec<u8>, kind: &[u8], data: &[u8]) {
        out.extend_from_slice(&(data.len() as u32).to_be_bytes());
        let start = out.len();
        out.extend_from_slice(kind);
        out.extend_from_slice(data);
        let crc = crc32(&out[start..]);
        out.extend_from_slice(&crc.to_be_bytes());
    }
    let stride = width as usize * 4;
    let mut raw = Vec::with_capacity((stride + 1) * height as usize);
    for row in rgba.chunks(stride) {
        raw.push(0); // filter 0
        raw.extend_from_slice(row);
    }
    let mut zlib = vec![0x78, 0x01];
    let blocks: Vec<&[u8]> = raw.chunks(65535).collect();
    for (i, block) in blocks.iter().enumerate() {
        zlib.push((i + 1 == blocks.len()) as u8);
        let len = block.len() as u16;
        zlib.extend_from_slice(&len.to_le_bytes());
        zlib.extend_from_slice(&(!len).to_le_bytes());
        zlib.extend_from_slice(block);
    }
    let (mut a, mut b) = (1u32, 0u32);
    for &byte in &raw {
        a = (a + byte as u32) % 65521;
        b = (b + a) % 65521;
    }
    zlib.extend_from_slice(&((b << 16) | a).to_be_bytes());
    let mut png = b"\x89PNG\r\n\x1a\n".to_vec();
    let mut header = Vec::new();
    header.extend_from_slice(&width.to_be_bytes());
    header.extend_from_slice(&height.to_be_bytes());
    header.extend_from_slice(&[8, 6, 0, 0, 0]);
    chunk(&mut png, b"IHDR", &header);
    chunk(&mut png, b"IDAT", &zlib);
    chunk(&mut png, b"IEND", &[]);
    std::fs::write(path, png)
}

fn run() -> Result<(), Box<dyn std::error::Error>> {
    let headless = env::var_os("DISPLAY").is_none() && env::var_os("WAYLAND_DISPLAY").is_none();
    let args: Vec<String> = env::args().collect();
    let frames: u32 = args.get(1).map_or(Ok(90), |n| n.parse())?;
    let png_path = args.get(2).cloned().unwrap_or_else(|| "last-frame.png".into());
    if headless && env::var_os("SDL_VIDEODRIVER").is_none() {
        env::set_var("SDL_VIDEODRIVER", "offscreen");
    }
    let fixed: Option<u32> = env::var("FLATSDL_DEMO_TICKS").ok().map(|t| t.parse()).transpose()?;

    let window = Window::open(
        "demo (Rust)",
        flatsdl::CENTERED,
        flatsdl::CENTERED,
        WIDTH,
        HEIGHT,
        false,
    )?;
    let renderer = match window.renderer() {
        Err(_) if headless => {
            // An SDL2 whose offscreen driver has no GL (2.0.14): SDL2's
            // software renderer draws the same frame.
            env::set_var("SDL_RENDER_DRIVER", "software");
            window.renderer()?
        }
        other => other?,
    };
    let frame_texture = renderer.target_texture()?;
    let sprite = {
        let surface = window.surface_from_rgba(&sprite_pixels(), 64, 64)?;
        renderer.texture_from_surface(&surface)? // the texture has its own copy
    };
    let mut events = Events::new()?;

    let mut scene = Scene {
        x: 300,
        y: 60,
        ..Scene::default()
    };
    let mut n = 0;
    while !scene.quit {
        let start = flatsdl::ticks();
        if headless {
            script(&window, n)?;
        }
        handle_events(&mut events, &mut scene)?;

        renderer.set_target(Some(&frame_texture))?;
        draw_frame(&renderer, &sprite, &scene, fixed.unwrap_or(start))?;
        renderer.reset_target()?;
        renderer.set_draw_color(Color::rgba(0, 0, 0, 255))?;
        renderer.clear()?;
        let flip = if scene.mirrored { Flip::Horizontal } else { Flip::None };
        let angle = if scene.turned { 180.0 } else { 0.0 };
        renderer.copy_ex_win(&frame_texture, angle, (WIDTH / 2, HEIGHT / 2), flip)?;
        n += 1;
        if headless && n == frames {
            write_png(
                &png_path,
                &renderer.read_pixels(WIDTH, HEIGHT)?,
                WIDTH as u32,
                HEIGHT as u32,
            )?;
            let full = std::fs::canonicalize(Path::new(&png_path))?;
            println!("last frame: {}", full.display());
            scene.quit = true;
        }
        renderer.present();
        let spent = flatsdl::ticks().wrapping_sub(start);
        if spent < FRAME_MS {
            flatsdl::delay(FRAME_MS - spent);
        }
    }
    Ok(())
}

fn main() -> ExitCode {
    match run() {
        Ok(()) => ExitCode::SUCCESS,
        Err(error) => {
            eprintln!("demo: {error}");
            ExitCode::FAILURE
        }
    }
}
