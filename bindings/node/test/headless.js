'use strict';
// Required first by every test file, before the binding starts SDL2: the
// offscreen driver's GL renderer, or the software renderer alone where the run
// asks for it (the sanitizer build: Mesa's JIT under ASan is too slow), and no
// display, whatever the shell running the tests has.
if (process.env.FLATSDL_TESTS_SOFTWARE_ONLY) {
  process.env.SDL_VIDEODRIVER = 'dummy';
  process.env.SDL_RENDER_DRIVER = 'software';
} else {
  process.env.SDL_VIDEODRIVER = 'offscreen';
}
delete process.env.DISPLAY;
delete process.env.WAYLAND_DISPLAY;
