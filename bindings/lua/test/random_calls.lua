-- A seeded random-argument loop through every export and helper of the
-- LuaJIT binding: wrong types, numbers at and past the C types' edges,
-- fractions, foreign cdata, handles of every kind, live and released
-- (closeWin among the calls). The process must go on, and each call must
-- return or raise an error whose message names the call. Ints inside a C
-- int's range stay small: what SDL2 does with huge in-range coordinates is
-- the libraries' concern, tested there. Run from this folder:
-- luajit random_calls.lua [SEED]
package.path = "./?.lua;../?.lua;" .. package.path
local ffi = require("ffi")
local headless = require("headless")

local f = require("flatsdl")
local described = require("description")
local seed = tonumber(arg[1] or os.getenv("FLATSDL_RANDOM_SEED") or 20261224)
math.randomseed(seed)
local random = math.random

local function pick(list) return list[random(#list)] end
local handles = {}
local function keep(value)
  if type(value) == "cdata" then handles[#handles + 1] = value end
end
local function start()
  local window = f.createWin("random", 0, 0, 32, 32, 0)
  local renderer = f.createRenderer(window)
  if not renderer then
    -- SDL2 2.0.14's offscreen driver has no GL: its software renderer then.
    headless.setenv("SDL_RENDER_DRIVER", "software")
    renderer = f.createRenderer(window)
  end
  for _, h in ipairs({ window, renderer, f.createTargetTexture(window, renderer), f.newEve(),
                       f.solid_surface(2, 2, 0) }) do keep(h) end
end
start()

local unshowable = setmetatable({}, { __tostring = function() error("no") end })
local foreign = { false, 0, -1, 12345, 1.5, 0 / 0, math.huge, -math.huge, 2 ^ 31, -2 ^ 31 - 1, 2 ^ 32, true,
  "", "x", "320", "ab", {}, print, unshowable, ffi.new("int[1]"), ffi.new("int64_t", 5),
  ffi.cast("void *", 0), coroutine.create(print) }
local function small() return random(0, 80) - 10 end
local values = {
  int = small,
  uint = function() return random(0, 2) end,
  double = function() return pick({ 0, 90.5, -720, 1e9, 0 / 0 }) end,
  string = function() return pick({ "t", false }) end,
  handle = function() return random() < 0.8 and #handles > 0 and pick(handles) or false end,
  char = function() return pick({ "a", "Z", "1" }) end,
  bytes = function() return string.rep("\0", pick({ 0, 4, 16, 64 })) end,
}
local function value(kind)
  local v
  if random() < 0.3 then v = pick(foreign) else v = (values[kind] or small)() end
  if v == false and random() < 0.5 then return nil end -- nil as often as false
  return v
end

local calls = {}
for _, group in ipairs({ described.exports, described.helpers }) do
  for _, call in ipairs(group) do calls[#calls + 1] = call end
end
local deadline = os.clock() + 3
local through, refused = 0, 0
for i = 1, 20000 do
  if os.clock() > deadline then break end
  local call = pick(calls)
  -- Rarer: closeWin takes every SDL2 handle with it; a delay only waits.
  if not ((call.name == "closeWin" or call.name == "delayWin") and random() < 0.9) then
    local args = {}
    for n, a in ipairs(call.args) do args[n] = value(a.kind) end
    -- A delay it takes would only wait: a long one is not asked for.
    if call.name == "delayWin" and type(args[1]) == "number" and args[1] >= 3 and args[1] < 2 ^ 32 then args[1] = 1 end
    local ok, result = pcall(f[call.name], unpack(args, 1, #call.args))
    if ok then
      through = through + 1
      keep(result)
      if call.name == "closeWin" then start() end
    else
      refused = refused + 1
      local message = tostring(result)
      if not message:find(call.name .. ": ", 1, true) then
        print(string.format("FAILED call %d, %s: %s", i, call.name, message))
        os.exit(1)
      end
    end
    if #handles > 400 then
      local kept = {}
      for n = 201, #handles do kept[#kept + 1] = handles[n] end
      handles = kept
    end
  end
end
print(string.format("ok      %d calls went through, %d refused (seed %d)", through, refused, seed))
if through == 0 then print("FAILED  no call went through") os.exit(1) end
