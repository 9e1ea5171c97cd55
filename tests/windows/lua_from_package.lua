-- The LuaJIT binding on Windows, installed in one of the layouts it knows,
-- run by a luajit.exe with none of our DLLs beside it, from a working folder
-- that holds none, with no folder of ours on PATH: the binding must find
-- SDL2.dll and the four libraries from its own folder, load each from
-- there, and draw.
--
--   luajit.exe lua_from_package.lua BINDING_FOLDER LIBRARY_FOLDER
--
-- BINDING_FOLDER holds flatsdl.lua; LIBRARY_FOLDER is where its package
-- put the DLLs. Prints "PASS" and exits 0, or names what failed and exits 1.
local binding, libraries = arg[1], arg[2]
assert(binding and libraries, "usage: lua_from_package.lua BINDING_FOLDER LIBRARY_FOLDER")
package.path = binding .. "\\?.lua;" .. package.path
local ffi = require("ffi")
ffi.cdef [[
void *GetModuleHandleA(const char *name);
unsigned long GetModuleFileNameA(void *module, char *path, unsigned long size);
]]

local function same_path(a, b)
  local function norm(p) return (p:gsub("/", "\\"):gsub("\\+$", ""):lower()) end
  return norm(a) == norm(b)
end

local failures = 0
local function check(cond, message)
  if not cond then
    failures = failures + 1
    io.stderr:write("FAILED: ", message, "\n")
  end
  return cond
end

local ok, f = pcall(require, "flatsdl")
if not check(ok, "require flatsdl: " .. tostring(f)) then os.exit(1) end
check(same_path(f.LIB_DIR, libraries), "LIB_DIR is " .. f.LIB_DIR .. ", not " .. libraries)

-- Each DLL in the process is the one in the package, not another found on
-- the way (a stray SDL2.dll in the system folders would be loaded by a bare
-- name and pass the drawing below).
for _, name in ipairs({ "SDL2.dll", "glasspane.dll", "brushwork.dll", "inputwell.dll", "clockwork.dll" }) do
  local module = ffi.C.GetModuleHandleA(name)
  if check(module ~= nil, name .. " is not loaded") then
    local buffer = ffi.new("char[1024]")
    local n = ffi.C.GetModuleFileNameA(module, buffer, 1024)
    local path = ffi.string(buffer, n)
    check(same_path(path, libraries .. "\\" .. name), name .. " was loaded from " .. path)
  end
end

-- Drawing through the loaded libraries, read back pixel by pixel.
local W, H = 64, 48
local window = f.createWin("from its package", 0, 0, W, H, 0)
if not check(window ~= nil, "createWin") then os.exit(1) end
local renderer = f.createRenderer(window)
if not check(renderer ~= nil, "createRenderer") then os.exit(1) end
f.setRenderDrawColor(renderer, 0, 0, 0, 255)
check(f.renderClear(renderer) == 0, "renderClear")
check(f.renderFillRect(renderer, 8, 6, 20, 10, 200, 40, 10, 255) == 0, "renderFillRect")
local rgba = f.read_pixels(renderer, W, H)
check(#rgba == W * H * 4, "read_pixels gave " .. #rgba .. " bytes")
local function pixel(x, y)
  local i = (y * W + x) * 4 + 1
  return table.concat({ rgba:byte(i, i + 3) }, ",")
end
for _, case in ipairs({
  { 8, 6, "200,40,10,255", "the rectangle's first pixel" },
  { 27, 15, "200,40,10,255", "its last" },
  { 28, 15, "0,0,0,255", "right of it" },
  { 8, 16, "0,0,0,255", "below it" },
  { 7, 6, "0,0,0,255", "left of it" },
}) do
  local got = pixel(case[1], case[2])
  check(got == case[3], case[4] .. " at " .. case[1] .. "," .. case[2] .. " is " .. got .. ", not " .. case[3])
end
f.closeWin(window)

if failures > 0 then os.exit(1) end
print("PASS")
