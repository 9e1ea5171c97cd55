-- Coloured filled rectangles from LuaJIT, 1,000 a frame on SDL2's software
-- renderer, through the binding or as raw SDL2 calls through the FFI; prints
-- nanoseconds a rectangle. Run by bench/hosts.py.
--
--   luajit rects.lua ours|raw SIZE FRAMES
local here = debug.getinfo(1, "S").source:match("^@(.*)[/\\]") or "."
package.path = here .. "/../bindings/lua/?.lua;" .. package.path
local ffi = require("ffi")
local f = require("flatsdl")
ffi.cdef [[
typedef struct SDL_Rect { int x, y, w, h; } SDL_Rect;
int SDL_SetRenderDrawColor(SDL_Renderer *renderer, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
int SDL_RenderFillRect(SDL_Renderer *renderer, const SDL_Rect *rect);
int SDL_RenderClear(SDL_Renderer *renderer);
uint64_t SDL_GetPerformanceCounter(void);
uint64_t SDL_GetPerformanceFrequency(void);
]]
local sdl2 = f.sdl2
local mode, size, frames = arg[1], tonumber(arg[2]), tonumber(arg[3])
local window = f.createWin("rects", 0, 0, 256, 256, 0)
local renderer = f.createRenderer(window)
local fill = f.renderFillRect
local rect = ffi.new("SDL_Rect")
local spent = 0ULL
for frame = -5, frames - 1 do
  sdl2.SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255)
  sdl2.SDL_RenderClear(renderer)
  local start = sdl2.SDL_GetPerformanceCounter()
  if mode == "ours" then
    for i = 0, 999 do
      fill(renderer, i * 7 % 236, i * 13 % 236, size, size, 200, 100, i % 256, 128)
    end
  else
    for i = 0, 999 do
      sdl2.SDL_SetRenderDrawColor(renderer, 200, 100, i % 256, 128)
      rect.x, rect.y, rect.w, rect.h = i * 7 % 236, i * 13 % 236, size, size
      sdl2.SDL_RenderFillRect(renderer, rect)
    end
  end
  if frame >= 0 then spent = spent + (sdl2.SDL_GetPerformanceCounter() - start) end
  f.renderPresent(renderer)
end
print(string.format("%.1f", tonumber(spent) * 1e9 / tonumber(sdl2.SDL_GetPerformanceFrequency()) / frames / 1000))
f.freeRender(renderer)
f.closeWin(window)
