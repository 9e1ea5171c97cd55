-- Headless tests of the LuaJIT binding: the host's view of the four
-- libraries. Run from this folder: luajit test_flatsdl.lua
local BINDING = ".."
package.path = "./?.lua;" .. BINDING .. "/?.lua;" .. package.path
local ffi = require("ffi")
local headless = require("headless")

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

-- The build's refuse_preload.so, which ctest names; without it, a skip's
-- reason (a failure on CI).
local function preload_or_skip()
  local preload = os.getenv("FLATSDL_TEST_PRELOAD")
  if not preload then
    check(not os.getenv("CI"), "FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library")
    return nil, "FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library"
  end
  return preload
end

-- A shell command that must succeed: os.execute answers 0 on LuaJIT built
-- as Lua 5.1, true where it is built with Lua 5.2's compatibility (as
-- OpenResty's branch is).
local function sh(command)
  local status = os.execute(command)
  check(status == 0 or status == true, command .. ": " .. tostring(status))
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
  headless.setenv("SDL_RENDER_DRIVER", "software")
  renderer = f.createRenderer(window)
end
local eve = f.newEve()

local tests = {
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

  { "a pushed click is read from the record", function()
    f.drain(eve)
    f.push_click(window, 33, 44, f.SDL_BUTTON_RIGHT)
    local kind, polls = nil, 0
    repeat
      kind = f.eveType(eve)
      check(kind ~= -1, "no button event")
      polls = polls + 1
      check(polls < 100000, "eveType never gave the button event")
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

  { "the clock reads past 2^31 as unsigned", function()
    -- refuse_preload.so's SDL_GetTicks answers FLATSDL_TEST_TICKS: a
    -- process 34.7 days old, past what a signed 32-bit count holds.
    local preload, skip = preload_or_skip()
    if not preload then return skip end
    local out = run("cd " .. BINDING .. " && LD_PRELOAD=" .. preload .. " FLATSDL_TEST_TICKS=3000000000" .. [[ luajit -e 'package.path="./?.lua;"..package.path
      local f = require("flatsdl")
      print(string.format("%.17g %.17g", f.getTicks(), f.getSecondsTicks()))']], "2>/dev/null")
    equal(out, "3000000000 3000000\nexit 0\n", "output")
  end },

  { "refusals name the export and the argument, at the caller's line, showing the value as written", function()
    local texture = f.createTargetTexture(window, renderer)
    local line = debug.getinfo(1, "l").currentline + 2
    local cases = {
      -- a call, and what its refusal says after "test_flatsdl.lua:LINE: "
      { function() local _ = f.renderClear(ffi.new("int[1]")) end, "renderClear: renderer must be a Renderer or nil, got cdata<int [1]>" },
      { function() local _ = f.createRenderer(renderer) end, "createRenderer: window must be a Window or nil, got cdata<struct SDL_Renderer *>" },
      { function() local _ = f.eveType(renderer) end, "eveType: holder must be an Eve or nil" },
      { function() local _ = f.renderCopy(renderer, eve, 0, 0, 1, 1) end, "renderCopy: texture must be a Texture or nil" },
      { function() local _ = f.renderClear(12345) end, "renderClear: renderer must be a Renderer or nil, got 12345" },
      { function() local _ = f.renderFillRect(renderer, "320", 0, 1, 1, 0, 0, 0, 0) end, 'renderFillRect: x must be an integer from -2147483648 to 2147483647, got "320"' },
      { function() local _ = f.renderCopyEx(renderer, texture, 0, 0, 1, 1, "9", 0, 0, 0) end, 'renderCopyEx: angle must be a number, got "9"' },
      { function() f.delayWin(1.5) end, "delayWin: ms must be an integer from 0 to 4294967295, got 1.5" },
      { function() local _ = f.push_click(window, 1.5, 0) end, "push_click: x must be an integer" },
      { function() local _ = f.SDLK(97) end, "SDLK: char must be a string, got 97" },
      { function() local _ = f.SDLK("") end, 'SDLK: char must be one character, got ""' },
      { function() local _ = f.SDLK("ab") end, 'SDLK: char must be one character, got "ab"' },
      { function() local _ = f.surface_from_rgba("\0\0\0\0", -1, -1) end, "surface_from_rgba: width must be 1 or more, got -1" },
      { function() local _ = f.free_surface(texture) end, "free_surface: surface must be a Surface or nil" },
    }
    for i, case in ipairs(cases) do
      local ok, message = pcall(case[1])
      check(not ok, case[2] .. " went through")
      local where = "test_flatsdl.lua:" .. (line + i) .. ": "
      check(message:find(where .. case[2], 1, true), "want " .. where .. case[2] .. ", got " .. message)
    end
    equal(f.SDLK("Q"), 113, "SDLK")
  end },

  { "released handles are refused: freeRender with its textures, freeEve, free_surface, closeWin", function()
    local out = run("cd " .. BINDING .. [[ && luajit -e 'package.path="./?.lua;"..package.path
      local f = require("flatsdl")
      local function refused(call) local ok, e = pcall(call); return ok and "went through" or e:gsub("^[^:]*:%d+: ", "") end
      local w = f.createWin("freed", 0, 0, 32, 32, 0)
      local r = f.createRenderer(w) or (require("ffi").cdef("int setenv(const char *, const char *, int);")
        or require("ffi").C.setenv("SDL_RENDER_DRIVER", "software", 1)) or f.createRenderer(w)
      local t, s, e = f.createTargetTexture(w, r), f.solid_surface(2, 2, 0xFFFFFFFF), f.newEve()
      local out = {}
      f.free_surface(s)
      out[#out + 1] = refused(function() local _ = f.createTextureFromSur(r, s) end)
      f.freeRender(r)
      out[#out + 1] = refused(function() local _ = f.renderClear(r) end)
      out[#out + 1] = refused(function() local _ = f.setRenderTarget(nil, t) end)
      f.freeEve(e)
      out[#out + 1] = refused(function() f.freeEve(e) end)
      local e2 = f.newEve()
      f.closeWin(w)
      out[#out + 1] = tostring(f.getWinSur(w)) .. " " .. tostring(f.createRenderer(w)) .. " " .. f.eveType(e2)
      local w2 = f.createWin("again", 0, 0, 8, 8, 0)
      out[#out + 1] = refused(function() local _ = f.createRenderer(w) end)
      f.freeEve(e2)
      f.closeWin(w2)
      print("\n" .. table.concat(out, "\n"))']])
    equal(out:match("\n(createTextureFromSur.*)$"), table.concat({
      "createTextureFromSur: surface is a Surface that free_surface has freed",
      "renderClear: renderer is a Renderer that freeRender has freed",
      "setRenderTarget: texture is a Texture that freeRender has freed",
      "freeEve: holder is an Eve that freeEve has freed",
      "nil nil -1",
      "createRenderer: window is a Window that closeWin has freed",
      "exit 0", "" }, "\n"), "refusals")
  end },

  { "drain polls until two empty answers in a row: an event pushed during the cycle goes too", function()
    f.drain(eve)
    local poll = f.eveType
    local pushed = false
    f.eveType = function(holder)
      local kind = poll(holder)
      if kind == -1 and not pushed then
        pushed = true
        f.push_key(f.SDLK("z"))
      end
      return kind
    end
    local ok, err = pcall(f.drain, eve)
    f.eveType = poll
    assert(ok, err)
    check(pushed, "the push happened")
    equal(f.eveType(eve), -1, "nothing left")
  end },

  { "drain stops after 100000 polls when eveType never answers an empty queue", function()
    -- refuse_preload.so's SDL_PollEvent gives an event on every poll when
    -- FLATSDL_TEST_ENDLESS_QUEUE is set: eveType answers 0 forever.
    local preload, skip = preload_or_skip()
    if not preload then return skip end
    local out = run("cd " .. BINDING .. " && LD_PRELOAD=" .. preload .. " FLATSDL_TEST_ENDLESS_QUEUE=1 "
      .. [[luajit -e 'package.path="./?.lua;"..package.path
      local f = require("flatsdl")
      local e = f.newEve()
      local ok, err = pcall(f.drain, e)
      print(ok, f.eveType(e), err)']], "2>/dev/null")
    equal(out, "false\t0\tdrain: eveType answered no empty queue in 100000 polls\nexit 0\n", "drain's bound")
  end },

  { "NULL results are nil, and refusals print SDL2's text", function()
    -- The build's refuse_preload.so refuses a window titled "refused" on
    -- every SDL; the other two texts are SDL's own, which differ by version.
    -- What the libraries print goes to standard output, read alone as the
    -- other bindings' tests do: an emulated host's loader may warn on
    -- standard error about a preload meant for the emulated side.
    local preload, skip = preload_or_skip()
    if not preload then return skip end
    local out = run("cd " .. BINDING .. " && LD_PRELOAD=" .. preload .. [[ luajit -e 'package.path="./?.lua;"..package.path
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
    sh("mkdir -p " .. root .. "/bindings/lua && cp " .. BINDING .. "/flatsdl.lua " .. root .. "/bindings/lua/")
    -- The copy's own lib/, not the folder this run was given.
    local out = run("cd " .. root .. "/bindings/lua && env -u FLATSDL_LIB_DIR luajit -e 'require(\"flatsdl\")'")
    sh("rm -rf " .. root)
    check(out:find(root .. "/lib/glasspane.so is missing", 1, true), out)
    check(out:find("bash scripts/build.sh", 1, true), out)
    check(out:find("FLATSDL_LIB_DIR", 1, true), out)
  end },

  -- glibc's loader calls a library of another machine missing: here
  -- brushwork.so marked as built for RISC-V (e_machine 0xf3), which no
  -- machine these tests run on is.
  { "a library of another machine names that machine and the build command", function()
    local root = os.tmpname()
    os.remove(root)
    sh("mkdir -p " .. root .. "/bindings/lua " .. root .. "/lib && cp " .. BINDING .. "/flatsdl.lua " .. root
      .. "/bindings/lua/")
    for _, name in ipairs({ "glasspane", "brushwork", "inputwell", "clockwork" }) do
      sh("cp " .. f.LIB_DIR .. "/" .. name .. ".so " .. root .. "/lib/")
    end
    local library = io.open(root .. "/lib/brushwork.so", "r+b")
    library:seek("set", 18)
    library:write(ffi.abi("le") and "\243\0" or "\0\243") -- this machine's byte order
    library:close()
    -- The copy's own lib/, not the folder this run was given.
    local out = run("cd " .. root .. "/bindings/lua && env -u FLATSDL_LIB_DIR luajit -e 'require(\"flatsdl\")'")
    sh("rm -rf " .. root)
    check(out:find(root .. "/lib/brushwork.so is built for riscv, not ", 1, true), out)
    check(out:find("build the libraries for this machine (bash scripts/build.sh)", 1, true), out)
    check(not out:find("is not on this system", 1, true), out)
  end },

  { "a copied binding finds the libraries through FLATSDL_LIB_DIR", function()
    local project = os.tmpname()
    os.remove(project)
    sh("mkdir -p " .. project .. " && cp " .. BINDING .. "/flatsdl.lua " .. project .. "/")
    local out = run("cd " .. project .. " && FLATSDL_LIB_DIR=" .. f.LIB_DIR ..
      " luajit -e 'package.path=\"./?.lua;\"..package.path print(require(\"flatsdl\").LIB_DIR)'")
    sh("rm -rf " .. project)
    equal(out, f.LIB_DIR .. "\nexit 0\n", "output")
  end },

  { "the demo port runs headless and saves its last frame", function()
    local path = os.tmpname() .. ".png"
    local out = run("luajit ../../../examples/lua/demo.lua 20 " .. path)
    check(out:find("last frame: " .. path, 1, true), out)
    local file = assert(io.open(path, "rb"))
    local head = file:read(24)
    file:close()
    os.remove(path)
    equal(head:sub(1, 8), "\137PNG\r\n\26\n", "PNG signature")
    equal(head:byte(19) * 256 + head:byte(20), 640, "width")
  end },
}

-- The loaded module against the description (api/flatsdl.json, as the Lua
-- table that scripts/generate.py writes from it beside this file).
-- LuaJIT compiles the host's loop with the binding's checks inside it. A
-- loop inside a check would stop that (LuaJIT compiles no outer loop
-- around an inner one) and leave every call to the interpreter, several
-- times slower, with every answer still right.
tests[#tests + 1] = { "a host's loop of calls compiles whole, checks included", function()
  local target = f.createTargetTexture(window, renderer)
  local traceinfo = require("jit.util").traceinfo
  local loop_compiled = false
  local here
  local function watch(what, trace, func)
    if what == "stop" and func == here and traceinfo(trace).linktype == "loop" then
      loop_compiled = true
    end
  end
  here = function()
    for i = 1, 3000 do
      f.renderFillRect(renderer, i % 7, 0, 1, 1, 1, 2, 3, 255)
      f.renderCopy(renderer, target, 0, 0, 1, 1)
      f.eveType(eve)
    end
  end
  jit.flush()
  jit.attach(watch, "trace")
  here()
  jit.attach(watch)
  check(loop_compiled, "LuaJIT compiled no trace of the host's loop")
end }

tests[#tests + 1] = { "every export, helper, constant and the holder's layout as described", function()
  local api = require("description")
  local listed = {}
  for _, names in pairs(f.EXPORTS) do
    for _, name in ipairs(names) do listed[name] = true end
  end
  for _, kind in ipairs({ "exports", "helpers" }) do
    for _, fn in ipairs(api[kind]) do
      local got = f[fn.name]
      equal(type(got), "function", fn.name)
      local info = debug.getinfo(got, "u")
      equal(info.nparams, #fn.args, fn.name .. "'s parameters")
      equal(info.isvararg, false, fn.name .. " takes no more")
      if kind == "exports" then
        check(listed[fn.name], fn.name .. " is in EXPORTS")
        listed[fn.name] = nil
      end
    end
  end
  equal(next(listed), nil, "an export the description lacks")
  for _, constant in ipairs(api.constants) do equal(f[constant.name], constant.value, constant.name) end
  local layout = api.EveRecord[ffi.abi("64bit") and "64-bit" or "32-bit"]
  equal(ffi.sizeof("EveRecord"), layout.size, "EveRecord's size")
  for _, field in ipairs(layout.fields) do
    equal(ffi.offsetof("EveRecord", field.name), field.offset, "EveRecord." .. field.name)
  end
end }

-- The bindings' shared table of edge cases, tests/edges.json, as the Lua
-- table that scripts/generate.py writes from it beside this file.
local edges = require("edges")
local NULL = edges.NULL
local function among(list, value)
  for _, v in ipairs(list) do
    if v == value then return true end
  end
  return false
end

-- In the process of its own that a case marked alone runs in (a fault
-- there would take this one with it), on SDL2's software renderer: this
-- file again, that case only.
local only = tonumber(os.getenv("FLATSDL_EDGE_CASE"))
local EDGES = "the shared table of edge cases (tests/edges.json)"

tests[#tests + 1] = { EDGES, function()
  local own = { ["@renderer"] = renderer, ["@window"] = window, ["@eve"] = eve }
  for number, case in ipairs(edges.cases) do
    if only and number ~= only then
    elseif case.alone and not only then
      local out = run("FLATSDL_EDGE_CASE=" .. number .. " SDL_RENDER_DRIVER=software luajit test_flatsdl.lua")
      check(out:find("1 passed, 0 failed\nexit 0\n$"), case.what .. ": " .. out)
    else
      f.drain(eve)
      local kept = {}
      for _, step in ipairs(case.steps) do
        local args = {}
        for i, a in ipairs(step.args) do
          if a == NULL then args[i] = nil
          elseif type(a) == "table" then args[i] = a.text or string.char(unpack(a.rgba))
          elseif type(a) == "string" and a:sub(1, 1) == "@" then args[i] = own[a] or kept[a:sub(2)]
          else args[i] = a end
        end
        local fn = f[step.call]
        local ok, result = pcall(fn, unpack(args, 1, #step.args))
        local what = case.what .. ": " .. step.call
        if step.error then
          check(not ok, what .. " should fail")
          check(tostring(result):find(step.call, 1, true) and tostring(result):find(step.error, 1, true)
            and tostring(result):find(step.says or "", 1, true), what .. ": " .. tostring(result))
        else
          check(ok, what .. ": " .. tostring(result))
          local want = step.result
          if step.as then kept[step.as] = result
          elseif step.one_of then check(among(step.one_of, result), what .. ": " .. tostring(result))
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
  end
end }

for _, t in ipairs(tests) do
  local ok, err = true, nil
  if not only or t[1] == EDGES then ok, err = pcall(t[2]) else err = "another case's process" end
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
