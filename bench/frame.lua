-- The realistic frame from LuaJIT (bench/frame.c's scene), through the
-- binding: prints frames per second over the timed frames and the FNV-1a
-- hash of the last frame's pixels. Run by bench/hosts.py.
--
--   luajit frame.lua FRAMES
local here = debug.getinfo(1, "S").source:match("^@(.*)[/\\]") or "."
package.path = here .. "/../bindings/lua/?.lua;" .. package.path
local ffi = require("ffi")
local bit = require("bit")
local f = require("flatsdl")
ffi.cdef [[
uint64_t SDL_GetPerformanceCounter(void);
uint64_t SDL_GetPerformanceFrequency(void);
]]
local sdl2 = f.sdl2
local W, H, FILLS, COPIES, SPRITE = 320, 240, 2000, 200, 32
local frames = tonumber(arg[1])

local bytes = {}
for y = 0, SPRITE - 1 do
  for x = 0, SPRITE - 1 do
    bytes[#bytes + 1] = string.char(x * 8 % 256, y * 8 % 256, 200, (255 - (x + y) * 3) % 256)
  end
end
local window = f.createWin("frame", 0, 0, W, H, 0)
local renderer = f.createRenderer(window)
local surface = f.surface_from_rgba(table.concat(bytes), SPRITE, SPRITE)
local sprite = f.createTextureFromSur(renderer, surface)
f.free_surface(surface)
local colour, clear, fill, copy = f.setRenderDrawColor, f.renderClear, f.renderFillRect, f.renderCopyEx
local band = bit.band

local spent, last = 0ULL, nil
for frame = -5, frames - 1 do
  local start = sdl2.SDL_GetPerformanceCounter()
  colour(renderer, 0, 0, 0, 255)
  clear(renderer)
  for i = 0, FILLS - 1 do
    fill(renderer, (i * 37 + frame * 3) % (W - 8), (i * 91 + frame * 5) % (H - 8), 8, 8,
      band(i * 7, 255), band(i * 13, 255), band(i * 29, 255), 160)
  end
  for j = 0, COPIES - 1 do
    copy(renderer, sprite, (j * 53 + frame * 7) % (W - SPRITE), (j * 97) % (H - SPRITE), SPRITE, SPRITE,
      (j * 15 + frame * 2) % 360, 16, 16, j % 4)
  end
  local drawn = sdl2.SDL_GetPerformanceCounter() - start
  if frame == frames - 1 then last = f.read_pixels(renderer, W, H) end
  local present = sdl2.SDL_GetPerformanceCounter()
  f.renderPresent(renderer)
  if frame >= 0 then spent = spent + drawn + (sdl2.SDL_GetPerformanceCounter() - present) end
end

-- FNV-1a in 64-bit integers, kept to 32 bits (a double would lose the product).
local hash = 2166136261ULL
for k = 1, #last do
  hash = bit.bxor(hash, last:byte(k)) * 16777619ULL % 4294967296ULL
end
print(string.format("hash %08x", tonumber(hash)))
print(string.format("%.1f", frames * tonumber(sdl2.SDL_GetPerformanceFrequency()) / tonumber(spent)))
f.freeRender(renderer)
f.closeWin(window)
