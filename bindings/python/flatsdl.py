"""ctypes binding of the four libraries: glasspane, brushwork, inputwell, clockwork.

Loads them by absolute path from the project's lib/ folder, declares the
argument and result types of every export, and gives the SDL2 constants a
host needs. Handles are plain integers (c_void_p); 0 / None means NULL.

    import flatsdl as f
    win = f.createWin(b"hello", f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED, 640, 480, 0)

All calls belong on the thread that made the window.
"""
import ctypes
import os
import struct
from ctypes import POINTER, Structure, c_bool, c_char_p, c_double, c_int, c_uint32, c_void_p

LIB_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "lib"))


class EveRecord(Structure):
    """The event holder; read x, y and button after mouseEveCode()."""
    _fields_ = [("event", c_void_p), ("x", c_int), ("y", c_int), ("button", c_int)]


if ctypes.sizeof(EveRecord) != 24 or EveRecord.button.offset != 16:
    raise ImportError("EveRecord must be 24 bytes with button at 16 (a 64-bit host is needed)")


def _load(name):
    path = os.path.join(LIB_DIR, name + ".so")
    if not os.path.exists(path):
        raise ImportError(f"{path} is missing: build the libraries first (bash scripts/build.sh)")
    return ctypes.CDLL(path)


glasspane = _load("glasspane")
brushwork = _load("brushwork")
inputwell = _load("inputwell")
clockwork = _load("clockwork")

Window = Renderer = Texture = Surface = c_void_p
EvePtr = POINTER(EveRecord)

_EXPORTS = {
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
        ("setRenderDrawColor", c_int, [Renderer] + [c_int] * 4),
        ("renderFillRect", c_int, [Renderer] + [c_int] * 8),
        ("renderDrawRect", c_int, [Renderer] + [c_int] * 8),
        ("renderDrawLine", c_int, [Renderer] + [c_int] * 8),
        ("renderDrawPoint", c_int, [Renderer] + [c_int] * 6),
        ("renderCopy", c_int, [Renderer, Texture] + [c_int] * 4),
        ("renderCopyEx", c_int, [Renderer, Texture] + [c_int] * 4 + [c_double, c_int, c_int, c_int]),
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

for _lib, _functions in _EXPORTS.items():
    for _name, _restype, _argtypes in _functions:
        _fn = getattr(_lib, _name)
        _fn.restype = _restype
        _fn.argtypes = _argtypes
        globals()[_name] = _fn


def sdl_initialized():
    """The start-up flag: True once glasspane has started SDL2 (never cleared)."""
    return bool(c_bool.in_dll(glasspane, "sdl_initialized").value)


# -- SDL2 constants --------------------------------------------------------------
SDL_WINDOWPOS_UNDEFINED = 0x1FFF0000
SDL_WINDOWPOS_CENTERED = 0x2FFF0000

SDL_QUIT = 0x100
SDL_WINDOWEVENT = 0x200
SDL_KEYDOWN, SDL_KEYUP, SDL_TEXTEDITING, SDL_TEXTINPUT, SDL_KEYMAPCHANGED = range(0x300, 0x305)
SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL = range(0x400, 0x404)

SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE = 13, 27, 32
SDLK_RIGHT, SDLK_LEFT, SDLK_DOWN, SDLK_UP = 0x4000004F, 0x40000050, 0x40000051, 0x40000052


def SDLK(char):
    """Key code of a letter or digit key: SDLK('a') == 97."""
    return ord(char.lower())


SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT, SDL_BUTTON_X1, SDL_BUTTON_X2 = 1, 2, 3, 4, 5
SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL = 0, 1, 2

SDL_PIXELFORMAT_ABGR8888 = 0x16762004


# -- A few raw SDL2 calls a host needs around the libraries ---------------------
# (scripted input, software surfaces for textures, reading pixels back)
sdl2 = ctypes.CDLL("libSDL2-2.0.so.0")
for _name, _restype, _argtypes in [
    ("SDL_PushEvent", c_int, [c_char_p]),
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


def push_key(keycode, type_=SDL_KEYDOWN):
    """Put a key event onto SDL2's queue (key code at byte 20)."""
    event = bytearray(_EVENT_SIZE)
    struct.pack_into("<I", event, 0, type_)
    struct.pack_into("<i", event, 20, keycode)
    return sdl2.SDL_PushEvent(bytes(event))


def push_click(window, x, y, button=SDL_BUTTON_LEFT):
    """Move SDL2's cursor to (x, y) in the window, then queue a button press there."""
    sdl2.SDL_WarpMouseInWindow(window, x, y)
    event = bytearray(_EVENT_SIZE)
    struct.pack_into("<I", event, 0, SDL_MOUSEBUTTONDOWN)
    struct.pack_into("<BB", event, 16, button, 1)  # button, state pressed
    struct.pack_into("<ii", event, 20, x, y)
    return sdl2.SDL_PushEvent(bytes(event))


def read_pixels(renderer, width, height):
    """The current target's pixels as bytes, RGBA, rows top to bottom."""
    buffer = ctypes.create_string_buffer(width * height * 4)
    if sdl2.SDL_RenderReadPixels(renderer, None, SDL_PIXELFORMAT_ABGR8888, buffer, width * 4) != 0:
        raise RuntimeError(sdl2.SDL_GetError().decode())
    return buffer.raw


def solid_surface(width, height, abgr):
    """A new RGBA surface filled with one colour given as 0xAABBGGRR; free it with SDL_FreeSurface."""
    surface = sdl2.SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888)
    sdl2.SDL_FillRect(surface, None, abgr)
    return surface


def drain(eve):
    """Empty SDL2's queue: SDL2 ends each poll cycle with one empty answer."""
    empty = 0
    while empty < 2:
        empty = empty + 1 if eveType(eve) == -1 else 0
