--[[
The four flatsdl libraries for LuaJIT: glasspane, brushwork, inputwell, clockwork.

  package.path = "/path/to/flatsdl/bindings/lua/?.lua;" .. package.path
  local f = require("flatsdl")
  local win = f.createWin("hello", f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED, 640, 480, 0)
  local ren = f.createRenderer(win)

Every export by its C name, the start-up flag as the function
sdl_initialized(), SDL2's constants a host needs and the same helpers as the
Python binding (push_key, push_click, read_pixels, solid_surface,
free_surface, drain, get_error).

The libraries are loaded by their full path, found from this file: ../../lib
in the source tree, ../../../lib when installed as PREFIX/share/flatsdl/lua.
They have no "lib" prefix, so ffi.load("brushwork") would not find them.

NULL is nil: the calls that make something (createWin, createRenderer,
createTargetTexture, createTextureFromSur, getWinSur, newEve, mouseEveCode)
give nil for a NULL result. (A NULL pointer cdata is true in a Lua test, so
they are not handed out raw.) Every other export is the C function itself.
mouseEveCode(eve).x, .y and .button read the holder's record. All calls
belong on the thread that made the window.
]]
local ffi = require("ffi")

ffi.cdef [[
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Surface SDL_Surface;
typedef uint32_t Uint32;

typedef struct EveRecord {
    void *event;
    int x;
    int y;
    int button;
} EveRecord;

/* glasspane */
extern bool sdl_initialized;
bool sdl_init(void);
SDL_Window *createWin(const char *title, int x, int y, int width, int height, int fullscreen);
void closeWin(SDL_Window *window);
SDL_Surface *getWinSur(SDL_Window *window);
int updateWinSur(SDL_Window *window);

/* brushwork */
SDL_Renderer *createRenderer(SDL_Window *window);
void freeRender(SDL_Renderer *renderer);
SDL_Texture *createTargetTexture(SDL_Window *window, SDL_Renderer *renderer);
SDL_Texture *createTextureFromSur(SDL_Renderer *renderer, SDL_Surface *surface);
int setRenderTarget(SDL_Renderer *renderer, SDL_Texture *texture);
int resetRenderTarget(SDL_Renderer *renderer);
int renderClear(SDL_Renderer *renderer);
void renderPresent(SDL_Renderer *renderer);
int setRenderDrawColor(SDL_Renderer *renderer, int red, int green, int blue, int alpha);
int renderFillRect(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green, int blue, int alpha);
int renderDrawRect(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green, int blue, int alpha);
int renderDrawLine(SDL_Renderer *renderer, int x1, int y1, int x2, int y2, int red, int green, int blue, int alpha);
int renderDrawPoint(SDL_Renderer *renderer, int x, int y, int red, int green, int blue, int alpha);
int renderCopy(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height);
int renderCopyEx(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height, double angle, int centreX, int centreY, int flip);
int renderCopyExWin(SDL_Window *window, SDL_Renderer *renderer, SDL_Texture *texture, double angle, int centreX, int centreY, int flip);

/* inputwell */
EveRecord *newEve(void);
int eveType(EveRecord *holder);
int keyEveCode(EveRecord *holder);
EveRecord *mouseEveCode(EveRecord *holder);
void freeEve(EveRecord *holder);

/* clockwork */
void delayWin(Uint32 ms);
Uint32 getTicks(void);
double getSecondsTicks(void);

/* the few raw SDL2 calls the helpers use */
int SDL_PushEvent(void *event);
void SDL_WarpMouseInWindow(SDL_Window *window, int x, int y);
int SDL_RenderReadPixels(SDL_Renderer *renderer, const void *rect, Uint32 format, void *pixels, int pitch);
SDL_Surface *SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format);
void SDL_FreeSurface(SDL_Surface *surface);
int SDL_FillRect(SDL_Surface *surface, const void *rect, Uint32 colour);
const char *SDL_GetError(void);
]]

-- The holder's layout is read by the host directly: it must be the one the
-- libraries were built with.
if ffi.sizeof("EveRecord") ~= 24 or ffi.offsetof("EveRecord", "x") ~= 8
    or ffi.offsetof("EveRecord", "y") ~= 12 or ffi.offsetof("EveRecord", "button") ~= 16 then
  error("flatsdl: EveRecord must be 24 bytes with x, y, button at 8, 12, 16: the libraries need a 64-bit host")
end

local windows = ffi.os == "Windows"
local suffix = windows and ".dll" or ".so"
local here = (debug.getinfo(1, "S").source:match("^@(.*)[/\\]") or ".")

local function exists(path)
  local file = io.open(path, "rb")
  if file then file:close() end
  return file ~= nil
end

-- The process's working folder, from the C runtime (PWD need not be it).
ffi.cdef [[
char *getcwd(char *buf, size_t size);
char *_getcwd(char *buf, int size);
]]
local function cwd()
  local buffer = ffi.new("char[4096]")
  local ok = windows and ffi.C._getcwd(buffer, 4096) or ffi.C.getcwd(buffer, 4096)
  return ok ~= nil and ffi.string(buffer) or "."
end

-- An absolute path with "." and "dir/.." taken out.
local function absolute(path)
  path = path:gsub("\\", "/")
  if not (path:sub(1, 1) == "/" or path:match("^%a:/")) then
    path = cwd():gsub("\\", "/") .. "/" .. path
  end
  local parts = {}
  for part in path:gmatch("[^/]+") do
    if part == ".." then
      table.remove(parts)
    elseif part ~= "." then
      parts[#parts + 1] = part
    end
  end
  return (path:sub(1, 1) == "/" and "/" or "") .. table.concat(parts, "/")
end

local M = {}
M.LIB_DIR = absolute(here .. "/../../lib")
if not exists(M.LIB_DIR .. "/glasspane" .. suffix) and exists(absolute(here .. "/../../../lib/glasspane" .. suffix)) then
  M.LIB_DIR = absolute(here .. "/../../../lib")
end

local function load(name)
  local path = M.LIB_DIR .. "/" .. name .. suffix
  if not exists(path) then
    error(path .. " is missing: build the libraries first (bash scripts/build.sh)", 0)
  end
  return ffi.load(path)
end

-- On Windows SDL2.dll is loaded first, by its full path, so that each
-- library's import of it is met by the one already loaded.
local sdl2 = ffi.load(windows and (M.LIB_DIR .. "/SDL2.dll") or "libSDL2-2.0.so.0")
local glasspane = load("glasspane")
local brushwork = load("brushwork")
local inputwell = load("inputwell")
local clockwork = load("clockwork")
M.glasspane, M.brushwork, M.inputwell, M.clockwork, M.sdl2 = glasspane, brushwork, inputwell, clockwork, sdl2

local function null_is_nil(fn)
  return function(...)
    local result = fn(...)
    if result == nil then return nil end
    return result
  end
end

-- Every export, by library.
M.EXPORTS = {
  glasspane = { "sdl_init", "createWin", "closeWin", "getWinSur", "updateWinSur" },
  brushwork = { "createRenderer", "freeRender", "createTargetTexture", "createTextureFromSur",
    "setRenderTarget", "resetRenderTarget", "renderClear", "renderPresent", "setRenderDrawColor",
    "renderFillRect", "renderDrawRect", "renderDrawLine", "renderDrawPoint", "renderCopy",
    "renderCopyEx", "renderCopyExWin" },
  inputwell = { "newEve", "eveType", "keyEveCode", "mouseEveCode", "freeEve" },
  clockwork = { "delayWin", "getTicks", "getSecondsTicks" },
}
local makers = { createWin = true, createRenderer = true, createTargetTexture = true,
  createTextureFromSur = true, getWinSur = true, newEve = true, mouseEveCode = true }
for libname, names in pairs(M.EXPORTS) do
  local lib = M[libname]
  for _, name in ipairs(names) do
    M[name] = makers[name] and null_is_nil(lib[name]) or lib[name]
  end
end

--- The start-up flag, read afresh: true once glasspane has started SDL2 (never cleared).
function M.sdl_initialized()
  return glasspane.sdl_initialized
end

-- SDL2 constants ----------------------------------------------------------------
M.SDL_WINDOWPOS_UNDEFINED = 0x1FFF0000
M.SDL_WINDOWPOS_CENTERED = 0x2FFF0000

M.SDL_QUIT = 0x100
M.SDL_WINDOWEVENT = 0x200
M.SDL_KEYDOWN = 0x300
M.SDL_KEYUP = 0x301
M.SDL_TEXTEDITING = 0x302
M.SDL_TEXTINPUT = 0x303
M.SDL_KEYMAPCHANGED = 0x304
M.SDL_MOUSEMOTION = 0x400
M.SDL_MOUSEBUTTONDOWN = 0x401
M.SDL_MOUSEBUTTONUP = 0x402
M.SDL_MOUSEWHEEL = 0x403

M.SDLK_RETURN = 13
M.SDLK_ESCAPE = 27
M.SDLK_SPACE = 32
M.SDLK_RIGHT = 0x4000004F
M.SDLK_LEFT = 0x40000050
M.SDLK_DOWN = 0x40000051
M.SDLK_UP = 0x40000052

M.SDL_BUTTON_LEFT = 1
M.SDL_BUTTON_MIDDLE = 2
M.SDL_BUTTON_RIGHT = 3
M.SDL_BUTTON_X1 = 4
M.SDL_BUTTON_X2 = 5

M.SDL_FLIP_NONE = 0
M.SDL_FLIP_HORIZONTAL = 1
M.SDL_FLIP_VERTICAL = 2

M.SDL_PIXELFORMAT_ABGR8888 = 0x16762004

--- Key code of a letter or digit key: SDLK("a") == 97.
function M.SDLK(char)
  return string.byte(char:lower())
end

-- Helpers over a few raw SDL2 calls ------------------------------------------------
local EVENT_SIZE = 56

local function new_event(type_)
  local event = ffi.new("uint8_t[?]", EVENT_SIZE)
  ffi.cast("uint32_t *", event)[0] = type_
  return event
end

--- Put a key event onto SDL2's queue (key code at byte 20); 1 when queued.
function M.push_key(keycode, type_)
  local event = new_event(type_ or M.SDL_KEYDOWN)
  ffi.cast("int32_t *", event + 20)[0] = keycode
  return sdl2.SDL_PushEvent(event)
end

--- Move SDL2's cursor to (x, y) in the window, then queue a button press there.
function M.push_click(window, x, y, button)
  sdl2.SDL_WarpMouseInWindow(window, x, y)
  local event = new_event(M.SDL_MOUSEBUTTONDOWN)
  event[16] = button or M.SDL_BUTTON_LEFT
  event[17] = 1 -- pressed
  ffi.cast("int32_t *", event + 20)[0] = x
  ffi.cast("int32_t *", event + 24)[0] = y
  return sdl2.SDL_PushEvent(event)
end

--- SDL2's error text (SDL_GetError()), as a string.
function M.get_error()
  return ffi.string(sdl2.SDL_GetError())
end

--- The current target's pixels as a string of bytes, RGBA, rows top to bottom.
function M.read_pixels(renderer, width, height)
  local buffer = ffi.new("uint8_t[?]", width * height * 4)
  if sdl2.SDL_RenderReadPixels(renderer, nil, M.SDL_PIXELFORMAT_ABGR8888, buffer, width * 4) ~= 0 then
    error(M.get_error())
  end
  return ffi.string(buffer, width * height * 4)
end

--- A new RGBA surface filled with one colour given as 0xAABBGGRR; release it with free_surface.
function M.solid_surface(width, height, abgr)
  local surface = sdl2.SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, M.SDL_PIXELFORMAT_ABGR8888)
  sdl2.SDL_FillRect(surface, nil, abgr)
  return surface
end

--- Release a surface from solid_surface.
function M.free_surface(surface)
  sdl2.SDL_FreeSurface(surface)
end

--- Empty SDL2's queue: SDL2 ends each poll cycle with one empty answer.
function M.drain(eve)
  local empty = 0
  while empty < 2 do
    empty = (M.eveType(eve) == -1) and empty + 1 or 0
  end
end

return M
