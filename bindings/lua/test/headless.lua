-- What every test here starts with: SDL2 on its offscreen driver, with no
-- display to find; setenv for what a test changes later.
local ffi = require("ffi")
ffi.cdef [[
int setenv(const char *name, const char *value, int overwrite);
int unsetenv(const char *name);
]]
ffi.C.setenv("SDL_VIDEODRIVER", "offscreen", 1)
ffi.C.unsetenv("DISPLAY")
ffi.C.unsetenv("WAYLAND_DISPLAY")
return { setenv = function(name, value) ffi.C.setenv(name, value, 1) end }
