# cython: language_level=3, embedsignature=True
"""The compiled fast path of the flatsdl binding: every export as a Python
function that converts its arguments in C and calls the library directly.

Import flatsdl, not this module: flatsdl loads the four libraries by their
full path first. The dynamic loader then finds what this module needs among
the libraries already loaded, by their identity (../../lib/NAME.so), which
from this folder would lead nowhere on its own.

Handles are ints and NULL is None, as in the ctypes path. An event holder is
an Eve object; x, y and button read the record, .contents gives the ctypes
view of it.
"""
from cpython.long cimport PyLong_AsVoidPtr, PyLong_FromVoidPtr

cdef extern from "glasspane.h":
    ctypedef unsigned int Uint32
    ctypedef struct SDL_Window
    ctypedef struct SDL_Surface
    bint c_sdl_init "sdl_init"()
    SDL_Window *c_createWin "createWin"(const char *title, int x, int y, int width, int height, int fullscreen)
    void c_closeWin "closeWin"(SDL_Window *window)
    SDL_Surface *c_getWinSur "getWinSur"(SDL_Window *window)
    int c_updateWinSur "updateWinSur"(SDL_Window *window)

cdef extern from "brushwork.h":
    ctypedef struct SDL_Renderer
    ctypedef struct SDL_Texture
    SDL_Renderer *c_createRenderer "createRenderer"(SDL_Window *window)
    void c_freeRender "freeRender"(SDL_Renderer *renderer)
    SDL_Texture *c_createTargetTexture "createTargetTexture"(SDL_Window *window, SDL_Renderer *renderer)
    SDL_Texture *c_createTextureFromSur "createTextureFromSur"(SDL_Renderer *renderer, SDL_Surface *surface)
    int c_setRenderTarget "setRenderTarget"(SDL_Renderer *renderer, SDL_Texture *texture)
    int c_resetRenderTarget "resetRenderTarget"(SDL_Renderer *renderer)
    int c_renderClear "renderClear"(SDL_Renderer *renderer)
    void c_renderPresent "renderPresent"(SDL_Renderer *renderer)
    int c_setRenderDrawColor "setRenderDrawColor"(SDL_Renderer *renderer, int red, int green, int blue, int alpha)
    int c_renderFillRect "renderFillRect"(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green, int blue, int alpha)
    int c_renderDrawRect "renderDrawRect"(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green, int blue, int alpha)
    int c_renderDrawLine "renderDrawLine"(SDL_Renderer *renderer, int x1, int y1, int x2, int y2, int red, int green, int blue, int alpha)
    int c_renderDrawPoint "renderDrawPoint"(SDL_Renderer *renderer, int x, int y, int red, int green, int blue, int alpha)
    int c_renderCopy "renderCopy"(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height)
    int c_renderCopyEx "renderCopyEx"(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height, double angle, int centreX, int centreY, int flip)
    int c_renderCopyExWin "renderCopyExWin"(SDL_Window *window, SDL_Renderer *renderer, SDL_Texture *texture, double angle, int centreX, int centreY, int flip)

cdef extern from "inputwell.h":
    ctypedef struct EveRecord:
        void *event
        int x
        int y
        int button
    EveRecord *c_newEve "newEve"()
    int c_eveType "eveType"(EveRecord *holder)
    int c_keyEveCode "keyEveCode"(EveRecord *holder)
    EveRecord *c_mouseEveCode "mouseEveCode"(EveRecord *holder)
    void c_freeEve "freeEve"(EveRecord *holder)

cdef extern from "clockwork.h":
    void c_delayWin "delayWin"(Uint32 ms)
    Uint32 c_getTicks "getTicks"()
    double c_getSecondsTicks "getSecondsTicks"()


# -- Handles: ints in, ints out, None for NULL ---------------------------------

cdef inline void *ptr(object handle) except? NULL:
    if handle is None:
        return NULL
    return PyLong_AsVoidPtr(handle)

cdef inline object handle(const void *p):
    if p == NULL:
        return None
    return PyLong_FromVoidPtr(<void *>p)


cdef object _record_type = None


cdef class Eve:
    """An event holder from newEve(): read x, y and button after mouseEveCode()."""
    cdef EveRecord *record

    @property
    def x(self):
        return self.record.x

    @property
    def y(self):
        return self.record.y

    @property
    def button(self):
        return self.record.button

    @property
    def contents(self):
        """The record as a ctypes EveRecord, as the ctypes path gives it."""
        return _record_type.from_address(<size_t>self.record)

    def __repr__(self):
        return f"<EveRecord at 0x{<size_t>self.record:x}>"


cdef inline EveRecord *holder(object eve) except? NULL:
    if eve is None:
        return NULL
    return (<Eve?>eve).record


def _use_record_type(record_type):
    """Called by flatsdl: the ctypes EveRecord that Eve.contents gives."""
    global _record_type
    _record_type = record_type


# -- glasspane -------------------------------------------------------------------

def sdl_init():
    return c_sdl_init()

def createWin(title, int x, int y, int width, int height, int fullscreen):
    cdef const char *text = NULL
    if title is not None:
        text = <bytes?>title
    return handle(c_createWin(text, x, y, width, height, fullscreen))

def closeWin(window):
    c_closeWin(<SDL_Window *>ptr(window))

def getWinSur(window):
    return handle(c_getWinSur(<SDL_Window *>ptr(window)))

def updateWinSur(window):
    return c_updateWinSur(<SDL_Window *>ptr(window))


# -- brushwork -------------------------------------------------------------------

def createRenderer(window):
    return handle(c_createRenderer(<SDL_Window *>ptr(window)))

def freeRender(renderer):
    c_freeRender(<SDL_Renderer *>ptr(renderer))

def createTargetTexture(window, renderer):
    return handle(c_createTargetTexture(<SDL_Window *>ptr(window), <SDL_Renderer *>ptr(renderer)))

def createTextureFromSur(renderer, surface):
    return handle(c_createTextureFromSur(<SDL_Renderer *>ptr(renderer), <SDL_Surface *>ptr(surface)))

def setRenderTarget(renderer, texture):
    return c_setRenderTarget(<SDL_Renderer *>ptr(renderer), <SDL_Texture *>ptr(texture))

def resetRenderTarget(renderer):
    return c_resetRenderTarget(<SDL_Renderer *>ptr(renderer))

def renderClear(renderer):
    return c_renderClear(<SDL_Renderer *>ptr(renderer))

def renderPresent(renderer):
    c_renderPresent(<SDL_Renderer *>ptr(renderer))

def setRenderDrawColor(renderer, int red, int green, int blue, int alpha):
    return c_setRenderDrawColor(<SDL_Renderer *>ptr(renderer), red, green, blue, alpha)

def renderFillRect(renderer, int x, int y, int width, int height,
                   int red, int green, int blue, int alpha):
    return c_renderFillRect(<SDL_Renderer *>ptr(renderer), x, y, width, height,
                            red, green, blue, alpha)

def renderDrawRect(renderer, int x, int y, int width, int height,
                   int red, int green, int blue, int alpha):
    return c_renderDrawRect(<SDL_Renderer *>ptr(renderer), x, y, width, height,
                            red, green, blue, alpha)

def renderDrawLine(renderer, int x1, int y1, int x2, int y2,
                   int red, int green, int blue, int alpha):
    return c_renderDrawLine(<SDL_Renderer *>ptr(renderer), x1, y1, x2, y2,
                            red, green, blue, alpha)

def renderDrawPoint(renderer, int x, int y, int red, int green, int blue, int alpha):
    return c_renderDrawPoint(<SDL_Renderer *>ptr(renderer), x, y, red, green, blue, alpha)

def renderCopy(renderer, texture, int x, int y, int width, int height):
    return c_renderCopy(<SDL_Renderer *>ptr(renderer), <SDL_Texture *>ptr(texture),
                        x, y, width, height)

def renderCopyEx(renderer, texture, int x, int y, int width, int height,
                 double angle, int centreX, int centreY, int flip):
    return c_renderCopyEx(<SDL_Renderer *>ptr(renderer), <SDL_Texture *>ptr(texture),
                          x, y, width, height, angle, centreX, centreY, flip)

def renderCopyExWin(window, renderer, texture, double angle, int centreX, int centreY, int flip):
    return c_renderCopyExWin(<SDL_Window *>ptr(window), <SDL_Renderer *>ptr(renderer),
                             <SDL_Texture *>ptr(texture), angle, centreX, centreY, flip)


# -- inputwell -------------------------------------------------------------------

def newEve():
    cdef EveRecord *record = c_newEve()
    if record == NULL:
        return None
    cdef Eve eve = Eve.__new__(Eve)
    eve.record = record
    return eve

def eveType(eve):
    return c_eveType(holder(eve))

def keyEveCode(eve):
    return c_keyEveCode(holder(eve))

def mouseEveCode(eve):
    # The same holder comes back, so the same object does.
    return eve if c_mouseEveCode(holder(eve)) != NULL else None

def freeEve(eve):
    c_freeEve(holder(eve))


# -- clockwork -------------------------------------------------------------------

def delayWin(ms):
    # As a C host passes it: the low 32 bits, so -1 is 4294967295, as ctypes
    # passes it too.
    c_delayWin(<Uint32>(ms & 0xFFFFFFFF))

def getTicks():
    return c_getTicks()

def getSecondsTicks():
    return c_getSecondsTicks()
