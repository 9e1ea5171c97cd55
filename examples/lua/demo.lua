--[[
The C demo (examples/demo/demo.c), ported to LuaJIT: the same scene, the same
frame loop, the same scripted input.

Arrows move the square, a click drops a marker, m mirrors the frame, t turns
it, Escape or closing the window quits. With no display it runs on SDL2's
offscreen driver for a fixed number of frames with scripted input, saves the
last frame as a PNG file (the path given, or last-frame.png beside this file)
and prints its path. With FLATSDL_DEMO_TICKS set, the animation reads that
clock instead of getTicks(), so the last frame is the C demo's, pixel for
pixel.

  luajit demo.lua [frames] [png-path]
]]
local here = debug.getinfo(1, "S").source:match("^@(.*)[/\\]") or "."
package.path = here .. "/?.lua;" .. here .. "/../../bindings/lua/?.lua;" .. package.path

local ffi = require("ffi")
ffi.cdef [[ int setenv(const char *name, const char *value, int overwrite); ]]

local headless = (os.getenv("DISPLAY") or "") == "" and (os.getenv("WAYLAND_DISPLAY") or "") == ""
if headless and (os.getenv("SDL_VIDEODRIVER") or "") == "" then
  ffi.C.setenv("SDL_VIDEODRIVER", "offscreen", 1)
end

local f = require("flatsdl")
local png = require("write_png")

local WIDTH, HEIGHT, MARKERS, FRAME_MS = 640, 400, 16, 16
local frames = tonumber(arg[1]) or 90
local png_path = arg[2] or (here .. "/last-frame.png")
local fixed = tonumber(os.getenv("FLATSDL_DEMO_TICKS") or "")
local KEYS = { [f.SDLK_LEFT] = { -8, 0 }, [f.SDLK_RIGHT] = { 8, 0 }, [f.SDLK_UP] = { 0, -8 },
  [f.SDLK_DOWN] = { 0, 8 } }

-- A 64x64 ring on a gradient, as RGBA bytes.
local function sprite_pixels()
  local bytes = {}
  for y = 0, 63 do
    for x = 0, 63 do
      local d = (x - 32) ^ 2 + (y - 32) ^ 2
      local alpha = d < 30 * 30 and 255 or 0
      if d > 18 * 18 and d < 28 * 28 then
        bytes[#bytes + 1] = string.char(255, 220, 60, alpha)
      else
        bytes[#bytes + 1] = string.char((x * 4) % 256, 80, (y * 4) % 256, alpha)
      end
    end
  end
  return table.concat(bytes)
end

local function script(window, frame)
  if frame >= 10 and frame < 30 then
    f.push_key(frame < 22 and f.SDLK_RIGHT or f.SDLK_DOWN)
  elseif frame == 40 or frame == 50 then
    f.push_click(window, frame == 40 and 420 or 90, frame == 40 and 340 or 350)
  elseif frame == 60 then
    f.push_key(f.SDLK("m"))
  end
end

local function draw_frame(r, sprite, scene, ticks)
  f.setRenderDrawColor(r, 16, 18, 32, 255)
  f.renderClear(r)
  for x = 0, WIDTH - 1, 40 do
    f.renderDrawLine(r, x, 0, x, HEIGHT - 1, 60, 70, 110, 255)
  end
  for y = 0, HEIGHT - 1, 40 do
    f.renderDrawLine(r, 0, y, WIDTH - 1, y, 60, 70, 110, 255)
  end
  for i = 0, 199 do -- a fixed starfield
    f.renderDrawPoint(r, (i * 7919) % WIDTH, (i * 104729) % HEIGHT, 230, 230, 255, 255)
  end
  -- Three overlapping translucent panels show the blending.
  f.renderFillRect(r, 60, 60, 220, 150, 230, 40, 60, 160)
  f.renderFillRect(r, 160, 110, 220, 150, 40, 200, 90, 160)
  f.renderFillRect(r, 110, 170, 220, 150, 50, 90, 240, 160)
  f.renderDrawRect(r, 56, 56, 330, 268, 255, 255, 255, 200)
  f.renderDrawLine(r, 56, 56, 385, 323, 255, 255, 255, 120)

  f.renderFillRect(r, scene.x, scene.y, 40, 40, 255, 200, 0, 220) -- the square
  f.renderDrawRect(r, scene.x - 3, scene.y - 3, 46, 46, 255, 255, 255, 255)
  for _, m in ipairs(scene.markers) do
    local mx, my = m[1], m[2]
    f.renderDrawLine(r, mx - 8, my, mx + 8, my, 255, 90, 90, 255)
    f.renderDrawLine(r, mx, my - 8, mx, my + 8, 255, 90, 90, 255)
    f.renderDrawRect(r, mx - 5, my - 5, 11, 11, 255, 90, 90, 255)
  end
  f.renderCopy(r, sprite, 440, 40, 64, 64) -- as it is
  f.renderCopy(r, sprite, 520, 40, 96, 48) -- stretched
  -- spinning
  f.renderCopyEx(r, sprite, 470, 180, 96, 96, (ticks % 3600) / 10.0, 48, 48, 0)
  f.renderCopyEx(r, sprite, 450, 300, 64, 64, 0.0, 32, 32, f.SDL_FLIP_VERTICAL)
end

-- Polls one frame may make before the queue is taken to be stuck: far more
-- events than any input brings in a frame, so only an eveType that never
-- answers -1 reaches it, and the demo then stops with a message instead of
-- freezing.
local POLLS_PER_FRAME = 100000

local function handle_events(eve, scene)
  for polls = 1, math.huge do
    local kind = f.eveType(eve)
    if kind == -1 then break end
    if polls == POLLS_PER_FRAME then
      error("demo: eveType answered no empty queue in " .. POLLS_PER_FRAME .. " polls")
    end
    if kind == f.SDL_QUIT then
      scene.quit = true
    elseif kind == f.SDL_KEYDOWN then
      local key = f.keyEveCode(eve)
      local move = KEYS[key]
      if move then scene.x, scene.y = scene.x + move[1], scene.y + move[2] end
      if key == f.SDLK_ESCAPE then scene.quit = true end
      if key == f.SDLK("t") then scene.turned = not scene.turned end
      if key == f.SDLK("m") then scene.mirrored = not scene.mirrored end
    elseif kind == f.SDL_MOUSEBUTTONDOWN then
      local held = f.mouseEveCode(eve)
      if held.button == f.SDL_BUTTON_LEFT and #scene.markers < MARKERS then
        scene.markers[#scene.markers + 1] = { held.x, held.y }
      end
    end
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
local surface = f.surface_from_rgba(sprite_pixels(), 64, 64)
local sprite = f.createTextureFromSur(renderer, surface)
f.free_surface(surface) -- the texture has its own copy
local eve = f.newEve()

local scene = { x = 300, y = 60, markers = {}, turned = false, mirrored = false, quit = false }
local n = 0
while not scene.quit do
  local start = f.getTicks()
  if headless then script(window, n) end
  handle_events(eve, scene)

  f.setRenderTarget(renderer, frame_texture)
  draw_frame(renderer, sprite, scene, fixed or start)
  f.resetRenderTarget(renderer)
  f.setRenderDrawColor(renderer, 0, 0, 0, 255)
  f.renderClear(renderer)
  f.renderCopyExWin(window, renderer, frame_texture, scene.turned and 180.0 or 0.0, WIDTH / 2, HEIGHT / 2,
    scene.mirrored and f.SDL_FLIP_HORIZONTAL or f.SDL_FLIP_NONE)
  n = n + 1
  if headless and n == frames then
    png.write_png(png_path, f.read_pixels(renderer, WIDTH, HEIGHT), WIDTH, HEIGHT)
    print("last frame: " .. png_path)
    scene.quit = true
  end
  f.renderPresent(renderer)
  local spent = f.getTicks() - start -- read once: a second reading could pass FRAME_MS
  if spent < FRAME_MS then f.delayWin(FRAME_MS - spent) end
end

f.freeEve(eve)
f.freeRender(renderer)
f.closeWin(window)
