-- Headless tests of the LuaJIT binding: the host's view of the four
-- libraries. Run from this folder: luajit test_flatsdl.lua
package.path = "./?.lua;" .. package.path
local ffi = require("ffi")
ffi.cdef [[
int setenv(const char *name, const char *value, int overwrite);
int unsetenv(const char *name);
]]
ffi.C.setenv("SDL_VIDEODRIVER", "offscreen", 1)
ffi.C.unsetenv("DISPLAY")
ffi.C.unsetenv("WAYLAND_DISPLAY")

local f = require("flatsdl")
local W, H = 160, 120
local passed, failed = 0, 0

local function check(cond, message)
  if not cond then error(message or "check failed", 2) end
end

local function equal(got, want, what)
  if got ~= want then
    error(string.format("%s: got %s, want %s", what or "value", tostring(got), tostring(want)), 2)
  end
end

local function pixel(rgba, x, y)
  local i = (y * W + x) * 4 + 1
  return table.concat({ rgba:byte(i, i + 3) }, ",")
end

-- Runs COMMAND in a shell: its output, standard error too unless ERRORS
-- says where else it goes, then "exit STATUS".
local function run(command, errors)
  local pipe = io.popen(command .. " " .. (errors or "2>&1") .. "; echo \"exit $?\"")
  local out = pipe:read("*a")
  pipe:close()
  return out
end

local window = f.createWin("binding", 0, 0, W, H, 0)
assert(window, "no window")
local renderer = f.createRenderer(window)
if not renderer then
  -- SDL2 2.0.14's offscreen driver has no GL: its software renderer then.
  ffi.C.setenv("SDL_RENDER_DRIVER", "software", 1)
  renderer = f.createRenderer(window)
end
local eve = f.newEve()

local tests = {
  { "start-up flag reads through its symbol, afresh", function()
    equal(f.sdl_initialized(), true, "flag")
    equal(f.sdl_init(), true, "sdl_init")
  end },

  { "a frame drawn into a target and over the window, read back pixel by pixel", function()
    local target = f.createTargetTexture(window, renderer)
    equal(f.setRenderTarget(renderer, target), 0, "setRenderTarget")
    f.setRenderDrawColor(renderer, 0, 0, 0, 0)
    f.renderClear(renderer)
    f.renderFillRect(renderer, 10, 10, 20, 20, 300, -1, 0, -1) -- narrowed to 44, 255, 0, 255
    f.renderDrawLine(renderer, 0, 50, 159, 50, 255, 255, 255, 255)
    local rgba = f.read_pixels(renderer, W, H)
    equal(#rgba, W * H * 4, "bytes read")
    equal(pixel(rgba, 15, 15), "44,255,0,255", "filled rectangle")
    equal(pixel(rgba, 9, 15), "0,0,0,0", "outside it")
    equal(pixel(rgba, 159, 50), "255,255,255,255", "line end")

    local surface = f.solid_surface(8, 8, 0xFF0080FF) -- opaque orange
    local sprite = f.createTextureFromSur(renderer, surface)
    f.free_surface(surface)
    equal(f.resetRenderTarget(renderer), 0, "resetRenderTarget")
    f.setRenderDrawColor(renderer, 0, 0, 0, 255)
    f.renderClear(renderer)
    equal(f.renderCopyExWin(window, renderer, target, 0.0, 0, 0, f.SDL_FLIP_HORIZONTAL), 0, "copy over the window")
    equal(f.renderCopy(renderer, sprite, 0, 0, 4, 4), 0, "renderCopy")
    rgba = f.read_pixels(renderer, W, H)
    equal(pixel(rgba, 159 - 15, 15), "44,255,0,255", "mirrored left to right")
    equal(pixel(rgba, 2, 2), "255,128,0,255", "sprite")
  end },

  { "pushed key events give their codes", function()
    f.drain(eve)
    equal(f.push_key(f.SDLK("q")), 1, "queued")
    f.push_key(f.SDLK_LEFT, f.SDL_KEYUP)
    equal(f.eveType(eve), f.SDL_KEYDOWN, "first type")
    equal(f.keyEveCode(eve), 113, "q")
    equal(f.eveType(eve), f.SDL_KEYUP, "second type")
    equal(f.keyEveCode(eve), f.SDLK_LEFT, "left")
    equal(f.eveType(eve), -1, "then nothing")
  end },

  { "a pushed click is read from the record", function()
    f.drain(eve)
    f.push_click(window, 33, 44, f.SDL_BUTTON_RIGHT)
    local kind
    repeat
      kind = f.eveType(eve)
      check(kind ~= -1, "no button event")
    until kind == f.SDL_MOUSEBUTTONDOWN
    equal(f.keyEveCode(eve), -1, "no key code")
    local m = f.mouseEveCode(eve)
    equal(m.x, 33, "x")
    equal(m.y, 44, "y")
    equal(m.button, f.SDL_BUTTON_RIGHT, "button")
    equal(type(m.x), "number", "x is a number")
  end },

  { "the clock", function()
    local first = f.getTicks()
    f.delayWin(2)
    check(f.getTicks() >= first + 2, "two milliseconds passed")
    check(math.abs(f.getSecondsTicks() - tonumber(f.getTicks()) / 1000) < 0.01, "seconds")
  end },

  { "failures by value: a NULL holder, refused calls' negative status", function()
    equal(f.eveType(nil), -1, "eveType(nil)")
    equal(f.keyEveCode(nil), -1, "keyEveCode(nil)")
    equal(f.mouseEveCode(nil), nil, "mouseEveCode(nil)")
    check(f.renderClear(nil) < 0, "renderClear(nil)")
    check(f.renderFillRect(nil, 0, 0, 4, 4, 1, 2, 3, 4) < 0, "renderFillRect(nil)")
    equal(f.renderCopyExWin(nil, renderer, nil, 0.0, 0, 0, 0), -1, "renderCopyExWin without a window")
  end },

  { "NULL results are nil, and refusals print SDL2's text", function()
    -- The build's refuse_preload.so refuses a window titled "refused" on
    -- every SDL; the other two texts are SDL's own, which differ by version.
    -- What the libraries print goes to standard output, read alone as the
    -- other bindings' tests do: an emulated host's loader may warn on
    -- standard error about a preload meant for the emulated side.
    local preload = os.getenv("FLATSDL_TEST_PRELOAD")
    if not preload then
      check(not os.getenv("CI"), "FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library")
      return "FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library"
    end
    local out = run("LD_PRELOAD=" .. preload .. [[ luajit -e 'package.path="./?.lua;"..package.path
      local f = require("flatsdl")
      assert(f.createWin(nil, 0, 0, 8, 8, 0), "a nil title is SDL2 affair")
      local w = f.createWin("refused", 0, 0, 200, 100, 0)
      local r = f.createRenderer(nil)
      local e1 = f.get_error()
      local t = f.createTargetTexture(nil, nil)
      local e2 = f.get_error()
      print(table.concat({tostring(w), tostring(r), tostring(t), e1, e2}, "|"))']], "2>/dev/null")
    local e1, e2 = out:match("nil|nil|nil|([^|]+)|([^|\n]+)\nexit 0\n$")
    check(e1 and e2, out)
    equal(out, "Refused by the test\n" .. e1 .. e2 .. "nil|nil|nil|" .. e1 .. "|" .. e2 .. "\nexit 0\n", "output")
  end },

  { "a missing library names its path and the build command", function()
    local root = os.tmpname()
    os.remove(root)
    assert(os.execute("mkdir -p " .. root .. "/bindings/lua && cp flatsdl.lua " .. root .. "/bindings/lua/") == 0)
    local out = run("cd " .. root .. "/bindings/lua && luajit -e 'require(\"flatsdl\")'")
    os.execute("rm -rf " .. root)
    check(out:find(root .. "/lib/glasspane.so is missing", 1, true), out)
    check(out:find("bash scripts/build.sh", 1, true), out)
    check(out:find("FLATSDL_LIB_DIR", 1, true), out)
  end },

  { "a copied binding finds the libraries through FLATSDL_LIB_DIR", function()
    local project = os.tmpname()
    os.remove(project)
    assert(os.execute("mkdir -p " .. project .. " && cp flatsdl.lua " .. project .. "/") == 0)
    local out = run("cd " .. project .. " && FLATSDL_LIB_DIR=" .. f.LIB_DIR ..
      " luajit -e 'package.path=\"./?.lua;\"..package.path print(require(\"flatsdl\").LIB_DIR)'")
    os.execute("rm -rf " .. project)
    equal(out, f.LIB_DIR .. "\nexit 0\n", "output")
  end },

  { "the demo port runs headless and saves its last frame", function()
    local path = os.tmpname() .. ".png"
    local out = run("luajit demo.lua 20 " .. path)
    check(out:find("last frame: " .. path, 1, true), out)
    local file = assert(io.open(path, "rb"))
    local head = file:read(24)
    file:close()
    os.remove(path)
    equal(head:sub(1, 8), "\137PNG\r\n\26\n", "PNG signature")
    equal(head:byte(19) * 256 + head:byte(20), 640, "width")
  end },
}

-- The bindings' shared table of edge cases, tests/edges.json. A JSON reader
-- just large enough for it: objects, arrays, strings without escapes,
-- numbers, true, false and null (NULL, which stands for nil in arguments).
local NULL = setmetatable({}, { __tostring = function() return "null" end })
local function decode(text)
  local pos = 1
  local function skip() pos = text:find("%S", pos) or #text + 1 end
  local value
  local function list(close, item)
    local out = {}
    skip()
    if text:sub(pos, pos) == close then pos = pos + 1; return out end
    while true do
      item(out)
      skip()
      local c = text:sub(pos, pos)
      pos = pos + 1
      if c == close then return out end
      assert(c == ",", "bad JSON at " .. pos)
    end
  end
  function value()
    skip()
    local c = text:sub(pos, pos)
    if c == "{" then
      pos = pos + 1
      return list("}", function(out)
        skip()
        local key = value()
        skip()
        pos = pos + 1 -- the colon
        out[key] = value()
      end)
    elseif c == "[" then
      pos = pos + 1
      return list("]", function(out) out[#out + 1] = value() end)
    elseif c == '"' then
      local close = text:find('"', pos + 1, true)
      local s = text:sub(pos + 1, close - 1)
      pos = close + 1
      return s
    end
    for word, v in pairs({ ["true"] = true, ["false"] = false, null = NULL }) do
      if text:sub(pos, pos + #word - 1) == word then pos = pos + #word; return v end
    end
    local number = text:match("^-?%d+%.?%d*[eE]?[-+]?%d*", pos)
    pos = pos + #number
    return tonumber(number)
  end
  return value()
end

tests[#tests + 1] = { "the shared table of edge cases (tests/edges.json)", function()
  local file = assert(io.open("../../tests/edges.json"))
  local cases = decode(file:read("*a")).cases
  file:close()
  local own = { ["@renderer"] = renderer, ["@window"] = window, ["@eve"] = eve }
  for _, case in ipairs(cases) do
    f.drain(eve)
    local kept = {}
    for _, step in ipairs(case.steps) do
      local args = {}
      for i, a in ipairs(step.args) do
        if a == NULL then args[i] = nil
        elseif type(a) == "table" then args[i] = a.text
        else args[i] = own[a] or a end
      end
      local fn = f[step.call]
      local ok, result = pcall(fn, unpack(args, 1, #step.args))
      local what = case.what .. ": " .. step.call
      if step.error then
        check(not ok, what .. " should fail")
        check(tostring(result):find(step.call, 1, true) and tostring(result):find(step.error, 1, true),
          what .. ": " .. tostring(result))
      else
        check(ok, what .. ": " .. tostring(result))
        local want = step.result
        if step.as then kept[step.as] = result
        elseif want == "handle" then check(type(result) == "cdata", what .. " gives a handle")
        elseif want == "negative" then check(result < 0, what .. " is negative")
        elseif want == "nonnegative" then check(result >= 0, what .. " is not negative")
        elseif want == "void" or want == NULL then
          -- type(), not ==: a NULL cdata compares equal to nil but tests true.
          equal(type(result), "nil", what)
        elseif want ~= "any" then equal(result, want, what) end
      end
    end
    for name, bytes in pairs(case.bytes or {}) do
      equal(table.concat({ kept[name]:byte(1, 4) }, ","), table.concat(bytes, ","), case.what .. ": " .. name)
    end
  end
end }

for _, t in ipairs(tests) do
  local ok, err = pcall(t[2])
  if ok and err then
    -- A test that returns a text could not run here; the text says why.
    print("skipped " .. t[1] .. ": " .. err)
  elseif ok then
    passed = passed + 1
    print("ok      " .. t[1])
  else
    failed = failed + 1
    print("FAILED  " .. t[1] .. ": " .. tostring(err))
  end
end

f.freeEve(eve)
f.freeRender(renderer)
f.closeWin(window)
print(string.format("%d passed, %d failed", passed, failed))
os.exit(failed == 0 and 0 or 1)
