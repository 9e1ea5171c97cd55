--[[
The C demo's frame loop, ported to LuaJIT over the binding.

Arrows move the square, a click drops a marker, m mirrors the frame, t turns
it, Escape or closing the window quits. With no display it runs on SDL2's
offscreen driver for a fixed number of frames with scripted input, saves the
last frame as a PNG file and prints its path.

  luajit demo.lua [frames] [png-path]
]]
local here = debug.getinfo(1, "S").source:match("^@(.*)[/\\]") or "."
package.path = here .. "/?.lua;" .. package.path

local ffi = require("ffi")
ffi.cdef [[ int setenv(const char *name, const char *value, int overwrite); ]]

local headless = (os.getenv("DISPLAY") or "") == "" and (os.getenv("WAYLAND_DISPLAY") or "") == ""
if headless then
  ffi.C.setenv("SDL_VIDEODRIVER", "offscreen", 1)
end

local f = require("flatsdl")
local png = require("png")

local WIDTH, HEIGHT, FRAME_MS = 640, 400, 16
local frames = tonumber(arg[1]) or 90
local png_path = arg[2] or "last-frame-lua.png"
local KEYS = { [f.SDLK_LEFT] = { -8, 0 }, [f.SDLK_RIGHT] = { 8, 0 }, [f.SDLK_UP] = { 0, -8 },
  [f.SDLK_DOWN] = { 0, 8 } }

local function script(window, frame)
  if frame >= 10 and frame < 30 then
    f.push_key(frame < 22 and f.SDLK_RIGHT or f.SDLK_DOWN)
  elseif frame == 40 or frame == 50 then
    f.push_click(window, frame == 40 and 420 or 90, frame == 40 and 340 or 350)
  elseif frame == 60 then
    f.push_key(f.SDLK("m"))
  end
end

local window = f.createWin("demo (LuaJIT)", f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED,
  WIDTH, HEIGHT, 0)
if not window then os.exit(1) end
local renderer = f.createRenderer(window)
if not renderer and headless then
  -- An SDL2 whose offscreen driver has no GL (2.0.14): SDL2's software
  -- renderer draws the same frame. createRenderer printed the reason.
  ffi.C.setenv("SDL_RENDER_DRIVER", "software", 1)
  renderer = f.createRenderer(window)
end
local frame_texture = f.createTargetTexture(window, renderer)
local surface = f.solid_surface(48, 48, 0xC0F0B040) -- translucent teal
local sprite = f.createTextureFromSur(renderer, surface)
f.free_surface(surface)
local eve = f.newEve()

local x, y, markers, mirrored, turned, quit = 300, 60, {}, false, false, false
local n = 0
while not quit do
  local start = f.getTicks()
  if headless then script(window, n) end
  while true do
    local kind = f.eveType(eve)
    if kind == -1 then break end
    if kind == f.SDL_QUIT then
      quit = true
    elseif kind == f.SDL_KEYDOWN then
      local key = f.keyEveCode(eve)
      local move = KEYS[key]
      if move then x, y = x + move[1], y + move[2] end
      if key == f.SDLK_ESCAPE then quit = true end
      if key == f.SDLK("m") then mirrored = not mirrored end
      if key == f.SDLK("t") then turned = not turned end
    elseif kind == f.SDL_MOUSEBUTTONDOWN then
      local m = f.mouseEveCode(eve)
      markers[#markers + 1] = { m.x, m.y }
    end
  end

  f.setRenderTarget(renderer, frame_texture)
  f.setRenderDrawColor(renderer, 16, 18, 32, 255)
  f.renderClear(renderer)
  for gx = 0, WIDTH - 1, 40 do
    f.renderDrawLine(renderer, gx, 0, gx, HEIGHT - 1, 60, 70, 110, 255)
  end
  for i = 0, 199 do
    f.renderDrawPoint(renderer, (i * 7919) % WIDTH, (i * 104729) % HEIGHT, 230, 230, 255, 255)
  end
  f.renderFillRect(renderer, 60, 60, 220, 150, 230, 40, 60, 160)
  f.renderFillRect(renderer, 160, 110, 220, 150, 40, 200, 90, 160)
  f.renderDrawRect(renderer, 56, 56, 330, 210, 255, 255, 255, 200)
  f.renderFillRect(renderer, x, y, 40, 40, 255, 200, 0, 220)
  for _, m in ipairs(markers) do
    f.renderDrawRect(renderer, m[1] - 5, m[2] - 5, 11, 11, 255, 90, 90, 255)
  end
  f.renderCopy(renderer, sprite, 460, 40, 96, 96)
  f.renderCopyEx(renderer, sprite, 470, 200, 96, 96, (start % 3600) / 10.0, 48, 48, 0)

  f.resetRenderTarget(renderer)
  f.setRenderDrawColor(renderer, 0, 0, 0, 255)
  f.renderClear(renderer)
  f.renderCopyExWin(window, renderer, frame_texture, turned and 180.0 or 0.0, WIDTH / 2, HEIGHT / 2,
    mirrored and f.SDL_FLIP_HORIZONTAL or f.SDL_FLIP_NONE)
  n = n + 1
  if headless and n == frames then
    png.write_png(png_path, f.read_pixels(renderer, WIDTH, HEIGHT), WIDTH, HEIGHT)
    print("last frame: " .. png_path)
    quit = true
  end
  f.renderPresent(renderer)
  local spent = f.getTicks() - start -- read once: a second reading could pass FRAME_MS
  if spent < FRAME_MS then f.delayWin(FRAME_MS - spent) end
end

f.freeEve(eve)
f.freeRender(renderer)
f.closeWin(window)
