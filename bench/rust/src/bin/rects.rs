//! Coloured filled rectangles from Rust, 1,000 a frame on SDL2's software
//! renderer; prints nanoseconds a rectangle. Run by bench/hosts.py.
//!
//!     rects raw|safe SIZE FRAMES
//!
//! raw calls the export by its C name (flatsdl::raw), safe the renderer's
//! method, which turns the status into a Result.
use flatsdl::{raw, Color, Window};
use std::hint::black_box;
use std::time::Instant;

fn main() -> Result<(), flatsdl::Error> {
    let args: Vec<String> = std::env::args().collect();
    let (mode, size, frames): (&str, i32, u32) = (&args[1], args[2].parse().unwrap(), args[3].parse().unwrap());
    // The same 1,000 places and colours every frame, worked out once.
    let points: Vec<(i32, i32, i32)> = (0..1000).map(|i| (i * 7 % 236, i * 13 % 236, i & 255)).collect();
    let window = Window::open("rects", 0, 0, 256, 256, false)?;
    let renderer = window.renderer()?;
    let r = renderer.as_ptr();
    let mut spent = 0u128;
    for frame in -5..frames as i64 {
        renderer.set_draw_color(Color::rgba(0, 0, 0, 255))?;
        renderer.clear()?;
        let start = Instant::now();
        match mode {
            "raw" => {
                for &(x, y, blue) in &points {
                    black_box(unsafe { raw::renderFillRect(r, x, y, size, size, 200, 100, blue, 128) });
                }
            }
            "safe" => {
                for &(x, y, blue) in &points {
                    renderer.fill_rect(x, y, size, size, Color::rgba(200, 100, blue as u8, 128))?;
                }
            }
            other => panic!("unknown mode {other}"),
        }
        if frame >= 0 {
            spent += start.elapsed().as_nanos();
        }
        renderer.present();
    }
    println!("{:.1}", spent as f64 / frames as f64 / 1000.0);
    Ok(())
}
