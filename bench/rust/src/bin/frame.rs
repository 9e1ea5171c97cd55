//! The realistic frame from Rust (bench/frame.c's scene): 2,000 coloured
//! 8x8 fills and 200 turned 32x32 copies a frame on SDL2's software
//! renderer, through the safe layer. Prints the FNV-1a hash of the last
//! frame's pixels and frames per second over the timed frames. Run by
//! bench/hosts.py.
//!
//!     frame FRAMES
use flatsdl::{Color, Flip, Window};
use std::time::{Duration, Instant};

const W: i32 = 320;
const H: i32 = 240;
const FILLS: i32 = 2000;
const COPIES: i32 = 200;
const SPRITE: i32 = 32;
const FLIPS: [Flip; 4] = [Flip::None, Flip::Horizontal, Flip::Vertical, Flip::Both];

fn main() -> Result<(), flatsdl::Error> {
    let frames: i32 = std::env::args().nth(1).expect("FRAMES").parse().unwrap();
    let mut pixels = Vec::new();
    for y in 0..SPRITE {
        for x in 0..SPRITE {
            pixels.extend_from_slice(&[
                ((x * 8) & 255) as u8,
                ((y * 8) & 255) as u8,
                200,
                ((255 - (x + y) * 3) & 255) as u8,
            ]);
        }
    }
    let window = Window::open("frame", 0, 0, W, H, false)?;
    let r = window.renderer()?;
    let sprite = r.texture_from_surface(&window.surface_from_rgba(&pixels, SPRITE, SPRITE)?)?;
    let (mut spent, mut last) = (Duration::ZERO, Vec::new());
    for frame in -5..frames {
        let start = Instant::now();
        r.set_draw_color(Color::rgba(0, 0, 0, 255))?;
        r.clear()?;
        for i in 0..FILLS {
            let colour = Color::rgba((i * 7 & 255) as u8, (i * 13 & 255) as u8, (i * 29 & 255) as u8, 160);
            r.fill_rect(
                (i * 37 + frame * 3).rem_euclid(W - 8),
                (i * 91 + frame * 5).rem_euclid(H - 8),
                8,
                8,
                colour,
            )?;
        }
        for j in 0..COPIES {
            let (x, y) = ((j * 53 + frame * 7).rem_euclid(W - SPRITE), (j * 97) % (H - SPRITE));
            let angle = (j * 15 + frame * 2).rem_euclid(360) as f64;
            r.copy_ex(&sprite, x, y, SPRITE, SPRITE, angle, (16, 16), FLIPS[(j % 4) as usize])?;
        }
        let drawn = start.elapsed();
        if frame == frames - 1 {
            last = r.read_pixels(W, H)?;
        }
        let present = Instant::now();
        r.present();
        if frame >= 0 {
            spent += drawn + present.elapsed();
        }
    }
    let hash = last
        .iter()
        .fold(2166136261u32, |h, &b| (h ^ b as u32).wrapping_mul(16777619));
    println!("hash {hash:08x}");
    println!("{:.1}", frames as f64 / spent.as_secs_f64());
    Ok(())
}
