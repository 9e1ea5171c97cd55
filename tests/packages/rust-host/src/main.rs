//! A new Rust program on the packaged crates: a window, a filled square
//! read back, a key pushed and polled, the clock.
use flatsdl::{Color, Event, Events, Window};

fn main() -> Result<(), flatsdl::Error> {
    let window = Window::open("package host", 0, 0, 32, 32, false)?;
    let renderer = match window.renderer() {
        Ok(renderer) => renderer,
        Err(_) => {
            std::env::set_var("SDL_RENDER_DRIVER", "software");
            window.renderer()?
        }
    };
    renderer.fill_rect(0, 0, 32, 32, Color::rgba(255, 30, 20, 255))?;
    let pixels = renderer.read_pixels(32, 32)?;
    let mut events = Events::new()?;
    events.drain()?;
    flatsdl::push_key(flatsdl::raw::SDLK('q'))?;
    let key = std::iter::from_fn(|| events.poll()).find_map(|e| match e {
        Event::KeyDown { key } => Some(key),
        _ => None,
    });
    let before = flatsdl::ticks();
    flatsdl::delay(1);
    println!(
        "version {} pixel {:02x}{:02x}{:02x}{:02x} key {:?} clock {}",
        flatsdl::VERSION,
        pixels[0],
        pixels[1],
        pixels[2],
        pixels[3],
        key,
        (flatsdl::ticks() >= before) as u8
    );
    Ok(())
}
