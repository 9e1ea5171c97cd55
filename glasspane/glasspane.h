/*
 * glasspane: SDL2 video start-up and windows behind a flat C interface.
 *
 * Every argument is a pointer, an int or a C string, so any host with a C
 * foreign-function interface can call it. Windows and surfaces are SDL2's
 * own objects, handed out as opaque handles. All calls belong on the one
 * thread that makes the windows.
 *
 * Each export's \facts tag says as data what a binding needs to know of
 * it beyond its C types (docs/binding-authors.md).
 */
#ifndef GLASSPANE_H
#define GLASSPANE_H

/* The version of this library. All four headers give the same one, and the
 * build takes the project's version from here. */
#define GLASSPANE_VERSION_MAJOR 0
#define GLASSPANE_VERSION_MINOR 1
#define GLASSPANE_VERSION_PATCH 0

#include <SDL.h>
#include <stdbool.h>

#include "flatsdl_api.h"
#ifndef GLASSPANE_API
#define GLASSPANE_API FLATSDL_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/**
 * One byte, 0 until this library first starts SDL2's video subsystem, 1 from
 * then on for the rest of the process. It is never cleared, not even by
 * closeWin(), so 1 means "started once", not "running now". Read only.
 *
 * \threadsafety Read it on the thread that runs the host's window loop: its
 *               test and set in sdl_init() are not atomic.
 * \since flatsdl 0.1.0
 */
extern GLASSPANE_API bool sdl_initialized;

/**
 * Start SDL2's video subsystem (and with it the event queue), once per
 * process, and register SDL_Quit() to run at process exit.
 *
 * Once sdl_initialized is 1 this returns true at once and calls nothing,
 * also after closeWin() has shut SDL2 down.
 *
 * The C runtime ties the registration to this library: a host that unloads
 * glasspane (dlclose, FreeLibrary) shuts SDL2 down at that moment.
 *
 * \returns true when video was started, by this call or an earlier one;
 *          false when SDL_Init() failed in this call, after printing
 *          SDL_GetError() to standard output with no newline. A later call
 *          tries again.
 * \threadsafety Call it on the thread that runs the host's window loop.
 * \facts result=flag
 * \sa sdl_initialized
 * \since flatsdl 0.1.0
 */
extern GLASSPANE_API bool sdl_init(void);

/**
 * Start SDL2 if need be (sdl_init()) and open a window.
 *
 * \param title      UTF-8 title, passed to SDL2 unchanged (NULL is SDL2's affair)
 * \param x          position, passed unchanged (SDL_WINDOWPOS_CENTERED and
 *                   SDL_WINDOWPOS_UNDEFINED work as in SDL2)
 * \param y          position, passed unchanged
 * \param width      size, passed unchanged
 * \param height     size, passed unchanged
 * \param fullscreen 0 for SDL_WINDOW_SHOWN alone, any other value for
 *                   SDL_WINDOW_FULLSCREEN alone
 * \returns the new window, or NULL on failure. If start-up failed, only
 *          sdl_init()'s print has been made; if SDL_CreateWindow() failed,
 *          SDL_GetError() and a newline have been printed to standard output.
 * \threadsafety Call it on the thread that runs the host's window loop.
 * \facts result=handle nullable=title
 * \sa closeWin
 * \since flatsdl 0.1.0
 */
extern GLASSPANE_API SDL_Window *createWin(const char *title, int x, int y, int width, int height,
                                           int fullscreen);

/**
 * Destroy the window's renderer (and with it its textures) if it has one,
 * then the window, then shut all of SDL2 down with SDL_Quit().
 *
 * Every handle SDL2 gave out before (windows, renderers, textures,
 * surfaces) is freed memory afterwards and may not be passed to any call
 * again: a renderer or texture used after closeWin() may crash the process
 * inside SDL2 (freeRender() after closeWin() is the usual way there). The
 * window's renderer goes on every SDL, although SDL2 2.0.14 and 2.26
 * themselves leave a window's renderer allocated when the window goes; so
 * on those, release the renderers of any other windows with freeRender()
 * first, or their memory stays taken for the rest of the process.
 *
 * sdl_initialized stays 1. Until the next createWin(), sdl_init() answers
 * true although SDL2 is down, and no events arrive. A later createWin()
 * works: it goes straight to SDL_CreateWindow(), which starts SDL2's video
 * again by itself, also when it then refuses the window (a width of
 * INT_MAX, say). So the closed window counts as "no size" for
 * createTargetTexture() and renderCopyExWin() only until that next
 * createWin() call, whatever it returns; from then on it is freed memory
 * like every other old handle.
 *
 * \param window a live window from createWin(); it goes to SDL2 unchecked
 *               (a NULL window is SDL2's affair: only SDL_Quit() then acts)
 * \threadsafety Call it on the thread that runs the host's window loop.
 * \facts result=none frees=window shuts_down
 * \sa createWin
 * \since flatsdl 0.1.0
 */
extern GLASSPANE_API void closeWin(SDL_Window *window);

/**
 * Get the window's own surface for software drawing.
 *
 * The surface belongs to the window; never free it. A window shows either
 * its surface or a renderer's output, not both.
 *
 * \param window a live window from createWin()
 * \returns SDL_GetWindowSurface()'s result: the surface, or NULL on failure
 *          (nothing printed; the reason is in SDL_GetError()).
 * \threadsafety Call it on the thread that runs the host's window loop.
 * \facts result=handle owner=window
 * \since flatsdl 0.1.0
 */
extern GLASSPANE_API SDL_Surface *getWinSur(SDL_Window *window);

/**
 * Copy the window's surface to the screen.
 *
 * \param window a live window from createWin()
 * \returns SDL_UpdateWindowSurface()'s result: 0 on success, a negative
 *          value on failure (nothing printed).
 * \threadsafety Call it on the thread that runs the host's window loop.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern GLASSPANE_API int updateWinSur(SDL_Window *window);

#ifdef __cplusplus
}
#endif

#endif /* GLASSPANE_H */
