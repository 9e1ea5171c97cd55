"""The four flatsdl libraries for Python: glasspane, brushwork, inputwell, clockwork.

    import flatsdl as f
    win = f.createWin(b"hello", f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED, 640, 480, 0)
    ren = f.createRenderer(win)

Every export by its C name, the start-up flag as the function sdl_initialized(),
SDL2's constants a host needs and a few helpers (push_key, push_click,
read_pixels, solid_surface, free_surface, drain, get_error).

Two paths with one surface. The compiled fast path (_flatsdl, built by
scripts/build.sh with Cython) is used when it is there; otherwise ctypes.
FLATSDL_PYTHON=ctypes forces ctypes, FLATSDL_PYTHON=fast insists on the fast
path. FAST tells which one is in use.

Handles are ints and NULL is None. newEve() gives a holder whose x, y and
button read the record (and .contents is the ctypes EveRecord). Titles are
bytes. Ints are C ints: the fast path refuses one outside 32 bits with
OverflowError, where ctypes keeps its low 32 bits.

The libraries are loaded by their full path, found from this file:
../../lib in the source tree, ../../../lib when installed as
PREFIX/share/flatsdl/python. All calls belong on the thread that made the
window.
"""
import ctypes
import importlib.machinery
import importlib.util
import os
import struct
import sys
from ctypes import POINTER, Structure, c_bool, c_char_p, c_double, c_int, c_uint32, c_void_p

_HERE = os.path.dirname(os.path.abspath(__file__))
_WINDOWS = sys.platform == "win32"
_SUFFIX = ".dll" if _WINDOWS else ".so"
_LIB_DIRS = [os.path.normpath(os.path.join(_HERE, *up, "lib")) for up in ([".."] * 2, [".."] * 3)]
LIB_DIR = next((d for d in _LIB_DIRS if os.path.exists(os.path.join(d, "glasspane" + _SUFFIX))),
               _LIB_DIRS[0])


class EveRecord(Structure):
    """The event holder's record; read x, y and button after mouseEveCode()."""
    _fields_ = [("event", c_void_p), ("x", c_int), ("y", c_int), ("button", c_int)]


if ctypes.sizeof(EveRecord) != 24 or (EveRecord.x.offset, EveRecord.y.offset,
                                      EveRecord.button.offset) != (8, 12, 16):
    raise ImportError("EveRecord must be 24 bytes with x, y, button at 8, 12, 16: "
                      "the libraries need a 64-bit host")


def _load(name):
    path = os.path.join(LIB_DIR, name + _SUFFIX)
    if not os.path.exists(path):
        raise ImportError(f"{path} is missing: build the libraries first (bash scripts/build.sh)")
    if _WINDOWS:
        # Beside its DLL, the library finds SDL2.dll.
        return ctypes.CDLL(path, winmode=0x8)  # LOAD_WITH_ALTERED_SEARCH_PATH
    return ctypes.CDLL(path)


glasspane = _load("glasspane")
brushwork = _load("brushwork")
inputwell = _load("inputwell")
clockwork = _load("clockwork")


# A holder from newEve(); x, y and button read the record, as on the fast path.
EvePtr = POINTER(EveRecord)
EvePtr.x = property(lambda self: self.contents.x)
EvePtr.y = property(lambda self: self.contents.y)
EvePtr.button = property(lambda self: self.contents.button)


Window = Renderer = Texture = Surface = c_void_p

# The C declaration of every export, as ctypes types.
DECLARATIONS = {
    glasspane: [
        ("sdl_init", c_bool, []),
        ("createWin", Window, [c_char_p, c_int, c_int, c_int, c_int, c_int]),
        ("closeWin", None, [Window]),
        ("getWinSur", Surface, [Window]),
        ("updateWinSur", c_int, [Window]),
    ],
    brushwork: [
        ("createRenderer", Renderer, [Window]),
        ("freeRender", None, [Renderer]),
        ("createTargetTexture", Texture, [Window, Renderer]),
        ("createTextureFromSur", Texture, [Renderer, Surface]),
        ("setRenderTarget", c_int, [Renderer, Texture]),
        ("resetRenderTarget", c_int, [Renderer]),
        ("renderClear", c_int, [Renderer]),
        ("renderPresent", None, [Renderer]),
        ("setRenderDrawColor", c_int, [Renderer, c_int, c_int, c_int, c_int]),
        ("renderFillRect", c_int, [Renderer, c_int, c_int, c_int, c_int, c_int, c_int, c_int, c_int]),
        ("renderDrawRect", c_int, [Renderer, c_int, c_int, c_int, c_int, c_int, c_int, c_int, c_int]),
        ("renderDrawLine", c_int, [Renderer, c_int, c_int, c_int, c_int, c_int, c_int, c_int, c_int]),
        ("renderDrawPoint", c_int, [Renderer, c_int, c_int, c_int, c_int, c_int, c_int]),
        ("renderCopy", c_int, [Renderer, Texture, c_int, c_int, c_int, c_int]),
        ("renderCopyEx", c_int, [Renderer, Texture, c_int, c_int, c_int, c_int, c_double, c_int, c_int,
                                 c_int]),
        ("renderCopyExWin", c_int, [Window, Renderer, Texture, c_double, c_int, c_int, c_int]),
    ],
    inputwell: [
        ("newEve", EvePtr, []),
        ("eveType", c_int, [EvePtr]),
        ("keyEveCode", c_int, [EvePtr]),
        ("mouseEveCode", EvePtr, [EvePtr]),
        ("freeEve", None, [EvePtr]),
    ],
    clockwork: [
        ("delayWin", None, [c_uint32]),
        ("getTicks", c_uint32, []),
        ("getSecondsTicks", c_double, []),
    ],
}
EXPORTS = [name for functions in DECLARATIONS.values() for name, _, _ in functions]


def _fast_module():
    """The compiled fast path beside this file, or None."""
    for suffix in importlib.machinery.EXTENSION_SUFFIXES:
        path = os.path.join(_HERE, "_flatsdl" + suffix)
        if os.path.exists(path):
            found = importlib.util.spec_from_file_location("_flatsdl", path)
            module = importlib.util.module_from_spec(found)
            found.loader.exec_module(module)
            return module
    return None


_choice = os.environ.get("FLATSDL_PYTHON", "")
_fast = None if _choice == "ctypes" else _fast_module()
if _choice == "fast" and _fast is None:
    raise ImportError(f"FLATSDL_PYTHON=fast, but there is no _flatsdl module in {_HERE}: "
                      "build it with bash scripts/build.sh")
FAST = _fast is not None

if FAST:
    _fast._use_record_type(EveRecord)
    for _name in EXPORTS:
        globals()[_name] = getattr(_fast, _name)
else:
    def _null_is_none(result, func, args):
        return result if result else None

    for _lib, _functions in DECLARATIONS.items():
        for _name, _restype, _argtypes in _functions:
            _fn = getattr(_lib, _name)
            _fn.restype = _restype
            _fn.argtypes = _argtypes
            if _restype is EvePtr:
                _fn.errcheck = _null_is_none
            globals()[_name] = _fn


def sdl_initialized():
    """The start-up flag, read afresh: True once glasspane has started SDL2 (never cleared)."""
    return bool(c_bool.in_dll(glasspane, "sdl_initialized").value)


# -- SDL2 constants --------------------------------------------------------------
SDL_WINDOWPOS_UNDEFINED = 0x1FFF0000
SDL_WINDOWPOS_CENTERED = 0x2FFF0000

SDL_QUIT = 0x100
SDL_WINDOWEVENT = 0x200
SDL_KEYDOWN = 0x300
SDL_KEYUP = 0x301
SDL_TEXTEDITING = 0x302
SDL_TEXTINPUT = 0x303
SDL_KEYMAPCHANGED = 0x304
SDL_MOUSEMOTION = 0x400
SDL_MOUSEBUTTONDOWN = 0x401
SDL_MOUSEBUTTONUP = 0x402
SDL_MOUSEWHEEL = 0x403

SDLK_RETURN = 13
SDLK_ESCAPE = 27
SDLK_SPACE = 32
SDLK_RIGHT = 0x4000004F
SDLK_LEFT = 0x40000050
SDLK_DOWN = 0x40000051
SDLK_UP = 0x40000052

SDL_BUTTON_LEFT = 1
SDL_BUTTON_MIDDLE = 2
SDL_BUTTON_RIGHT = 3
SDL_BUTTON_X1 = 4
SDL_BUTTON_X2 = 5

SDL_FLIP_NONE = 0
SDL_FLIP_HORIZONTAL = 1
SDL_FLIP_VERTICAL = 2

SDL_PIXELFORMAT_ABGR8888 = 0x16762004


def SDLK(char):
    """Key code of a letter or digit key: SDLK('a') == 97."""
    return ord(char.lower())


# -- Helpers over a few raw SDL2 calls ---------------------------------------------
# (scripted input, software surfaces for textures, reading pixels back)
sdl2 = ctypes.CDLL(os.path.join(LIB_DIR, "SDL2.dll") if _WINDOWS else "libSDL2-2.0.so.0")
for _name, _restype, _argtypes in [
    ("SDL_PushEvent", c_int, [c_void_p]),
    ("SDL_WarpMouseInWindow", None, [Window, c_int, c_int]),
    ("SDL_RenderReadPixels", c_int, [Renderer, c_void_p, c_uint32, c_void_p, c_int]),
    ("SDL_CreateRGBSurfaceWithFormat", Surface, [c_uint32, c_int, c_int, c_int, c_uint32]),
    ("SDL_FreeSurface", None, [Surface]),
    ("SDL_FillRect", c_int, [Surface, c_void_p, c_uint32]),
    ("SDL_GetError", c_char_p, []),
]:
    getattr(sdl2, _name).restype = _restype
    getattr(sdl2, _name).argtypes = _argtypes

_EVENT_SIZE = 56


def _push(event):
    # SDL_PushEvent writes into the event (its timestamp), so it gets a
    # mutable buffer of its own.
    return sdl2.SDL_PushEvent(ctypes.create_string_buffer(bytes(event), _EVENT_SIZE))


def push_key(keycode, type_=SDL_KEYDOWN):
    """Put a key event onto SDL2's queue (key code at byte 20); 1 when queued."""
    event = bytearray(_EVENT_SIZE)
    struct.pack_into("<I", event, 0, type_)
    struct.pack_into("<i", event, 20, keycode)
    return _push(event)


def push_click(window, x, y, button=SDL_BUTTON_LEFT):
    """Move SDL2's cursor to (x, y) in the window, then queue a button press there."""
    sdl2.SDL_WarpMouseInWindow(window, x, y)
    event = bytearray(_EVENT_SIZE)
    struct.pack_into("<I", event, 0, SDL_MOUSEBUTTONDOWN)
    struct.pack_into("<BB", event, 16, button, 1)  # button, state pressed
    struct.pack_into("<ii", event, 20, x, y)
    return _push(event)


def read_pixels(renderer, width, height):
    """The current target's pixels as bytes, RGBA, rows top to bottom."""
    buffer = ctypes.create_string_buffer(width * height * 4)
    if sdl2.SDL_RenderReadPixels(renderer, None, SDL_PIXELFORMAT_ABGR8888, buffer, width * 4) != 0:
        raise RuntimeError(get_error())
    return buffer.raw


def solid_surface(width, height, abgr):
    """A new RGBA surface filled with one colour given as 0xAABBGGRR; release it with free_surface."""
    surface = sdl2.SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888)
    sdl2.SDL_FillRect(surface, None, abgr)
    return surface


def free_surface(surface):
    """Release a surface from solid_surface."""
    sdl2.SDL_FreeSurface(surface)


def get_error():
    """SDL2's error text (SDL_GetError()), as a str."""
    return sdl2.SDL_GetError().decode("utf-8", "replace")


def drain(eve):
    """Empty SDL2's queue: SDL2 ends each poll cycle with one empty answer."""
    empty = 0
    while empty < 2:
        empty = empty + 1 if eveType(eve) == -1 else 0
