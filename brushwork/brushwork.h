/*
 * brushwork: SDL2's accelerated 2D renderer behind a flat C interface.
 *
 * Renderers and textures are SDL2's own objects, handed out as opaque
 * handles. Rectangles, points and colours arrive as separate ints; each
 * colour component keeps only its low 8 bits (256 -> 0, -1 -> 255).
 * Handles go to SDL2 unchecked, and every int result is SDL2's status:
 * 0 on success, negative on failure with the reason in SDL_GetError().
 * Only the three creation calls print, and only when SDL2 refuses.
 * All calls belong on the thread that made the window.
 *
 * Each export's \facts tag says as data what a binding needs to know of
 * it beyond its C types (docs/binding-authors.md).
 */
#ifndef BRUSHWORK_H
#define BRUSHWORK_H

/* The version of this library. All four headers give the same one, and the
 * build takes the project's version from here. */
#define BRUSHWORK_VERSION_MAJOR 0
#define BRUSHWORK_VERSION_MINOR 1
#define BRUSHWORK_VERSION_PATCH 0

#include <SDL.h>

#include "flatsdl_api.h"
#ifndef BRUSHWORK_API
#define BRUSHWORK_API FLATSDL_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* -- Renderer, textures and render targets -------------------------------- */

/**
 * Make the renderer of a window and set its draw blend mode to
 * SDL_BLENDMODE_BLEND.
 *
 * It asks SDL2 for driver -1 (the first one that fits) with the flag
 * SDL_RENDERER_ACCELERATED alone, so no vsync. SDL2's hints win over the
 * request: SDL_RENDER_DRIVER picks the driver (software included) and
 * SDL_RENDER_VSYNC turns vsync on, so a renderer may be neither accelerated
 * nor free of vsync; SDL_GetRendererInfo() tells what was made.
 *
 * \param window a live window from createWin(); NULL is refused by SDL2
 * \returns the renderer, or NULL on failure after printing SDL_GetError()
 *          to standard output with no newline. There is no fallback to
 *          another driver.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=handle owner=window
 * \sa freeRender
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API SDL_Renderer *createRenderer(SDL_Window *window);

/**
 * Destroy a renderer and every texture it made.
 *
 * No texture handle of it may be used afterwards. closeWin() destroys the
 * window's renderer itself, so after closeWin() the renderer is freed
 * memory already and must not be passed here.
 *
 * \param renderer a live renderer from createRenderer(); NULL is SDL2's
 *                 affair (it does nothing)
 * \threadsafety Call it on the thread that made the window.
 * \facts result=none frees=renderer
 * \sa createRenderer
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API void freeRender(SDL_Renderer *renderer);

/**
 * Make a texture of the window's current size that the renderer can draw
 * into: SDL_PIXELFORMAT_ABGR8888 (0x16762004), SDL_TEXTUREACCESS_TARGET,
 * blend mode SDL_BLENDMODE_BLEND. It is neither selected nor cleared.
 *
 * Note the order: window first, then renderer.
 *
 * \param window   the window whose size the texture takes
 * \param renderer the renderer that makes and owns the texture
 * \returns the texture, owned by the renderer until freeRender(); or NULL
 *          after printing SDL_GetError() with no newline, both when SDL2
 *          refuses the texture and when the window gives no size, in which
 *          case no texture is attempted. A NULL window gives no size; so does
 *          a closed one, but only until the next createWin() call, whether
 *          or not that call makes a window: a createWin() that SDL2 refuses
 *          has still started SDL2's video again, and from then on an old
 *          handle is freed memory that must not be passed at all.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=handle owner=renderer
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API SDL_Texture *createTargetTexture(SDL_Window *window, SDL_Renderer *renderer);

/**
 * Make a static texture from a surface, with SDL2's choice of format and
 * blend mode.
 *
 * \param renderer the renderer that makes and owns the texture
 * \param surface  the pixels to copy; left unchanged, and still its owner's
 * \returns the texture, owned by the renderer until freeRender(); or NULL
 *          after printing SDL_GetError() with no newline (a NULL renderer or
 *          surface is refused so).
 * \threadsafety Call it on the thread that made the window.
 * \facts result=handle owner=renderer
 * \sa renderCopy
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API SDL_Texture *createTextureFromSur(SDL_Renderer *renderer,
                                                       SDL_Surface *surface);

/**
 * Send all later clearing and drawing into a target texture.
 *
 * \param renderer the renderer to draw with
 * \param texture  a texture from createTargetTexture() of that renderer;
 *                 NULL sends drawing back to the window. A texture without
 *                 target access is refused.
 * \returns SDL_SetRenderTarget()'s status: 0, or negative on failure
 *          (nothing printed); for a NULL renderer -1 with "Invalid
 *          renderer" on every SDL, without calling SDL.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status nullable=texture
 * \sa resetRenderTarget
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int setRenderTarget(SDL_Renderer *renderer, SDL_Texture *texture);

/**
 * Send later clearing and drawing to the window again.
 *
 * \param renderer the renderer to draw with
 * \returns SDL_SetRenderTarget()'s status: 0, or negative on failure
 *          (nothing printed); for a NULL renderer -1 with "Invalid
 *          renderer" on every SDL, without calling SDL.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \sa setRenderTarget
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int resetRenderTarget(SDL_Renderer *renderer);

/**
 * Fill the whole current target with the current draw colour, alpha
 * included: the colour that the last drawing call set.
 *
 * \param renderer the renderer to clear with
 * \returns SDL_RenderClear()'s status: 0, or negative on failure (nothing
 *          printed).
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int renderClear(SDL_Renderer *renderer);

/**
 * Show on the window what was drawn to it since the last present.
 *
 * \param renderer the renderer whose frame is shown; NULL is SDL2's affair
 *                 (it does nothing)
 * \threadsafety Call it on the thread that made the window.
 * \facts result=none
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API void renderPresent(SDL_Renderer *renderer);

/* -- Coloured primitives ---------------------------------------------------
 * Each drawing call sets the draw colour first (its status is dropped),
 * leaves it set for renderClear(), then makes one SDL2 drawing call and
 * returns that call's status. Each colour component keeps its low 8 bits.
 * The renderer blends with SDL_BLENDMODE_BLEND, so alpha 0 leaves the target
 * as it was. Positions and sizes go to SDL2 as given while every edge and
 * line end lies within 2^20 (1048576) pixels of the origin, which holds any
 * target SDL2 makes; beyond that, each call draws exactly the part of its
 * shape inside the target in a way SDL2 survives (see each call).
 */

/**
 * Set the draw colour and nothing else.
 *
 * \param renderer the renderer whose draw colour is set
 * \param red      red, low 8 bits kept (256 -> 0, -1 -> 255)
 * \param green    green, low 8 bits kept
 * \param blue     blue, low 8 bits kept
 * \param alpha    alpha, low 8 bits kept
 * \returns SDL_SetRenderDrawColor()'s status: 0, or negative on failure.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int setRenderDrawColor(SDL_Renderer *renderer, int red, int green, int blue,
                                            int alpha);

/**
 * Fill the rectangle {x, y, width, height}.
 *
 * A far edge past INT_MAX (x + width computed in 64 bits) fills up to the
 * target's edge, as any rectangle reaching beyond the target does.
 *
 * \param renderer the renderer to draw with
 * \param x        left edge
 * \param y        top edge
 * \param width    width
 * \param height   height
 * \param red      red, low 8 bits kept
 * \param green    green, low 8 bits kept
 * \param blue     blue, low 8 bits kept
 * \param alpha    alpha, low 8 bits kept
 * \returns SDL_RenderFillRect()'s status: 0, or negative on failure.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int renderFillRect(SDL_Renderer *renderer, int x, int y, int width, int height,
                                        int red, int green, int blue, int alpha);

/**
 * Draw the outline of the rectangle {x, y, width, height}.
 *
 * A far edge past INT_MAX lies outside the target, so only the near edges
 * that cross it show.
 *
 * \param renderer the renderer to draw with
 * \param x        left edge
 * \param y        top edge
 * \param width    width
 * \param height   height
 * \param red      red, low 8 bits kept
 * \param green    green, low 8 bits kept
 * \param blue     blue, low 8 bits kept
 * \param alpha    alpha, low 8 bits kept
 * \returns SDL_RenderDrawRect()'s status: 0, or negative on failure.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int renderDrawRect(SDL_Renderer *renderer, int x, int y, int width, int height,
                                        int red, int green, int blue, int alpha);

/**
 * Draw a line from (x1, y1) to (x2, y2), both end points included.
 *
 * A line with an end farther than 2^20 pixels from the origin draws the
 * pixels that SDL2 2.26 steps along for it from its ends (as floats), but
 * only those inside the viewport, given to SDL_RenderDrawPoints(): SDL2
 * itself would first make one point per pixel of the whole line (15.6 GB
 * for a line 1e9 pixels long). A straight one goes to SDL2 as a line with
 * its ends brought within 2^20, which keeps its pixels inside any target.
 *
 * \param renderer the renderer to draw with
 * \param x1       x of the first end point
 * \param y1       y of the first end point
 * \param x2       x of the second end point
 * \param y2       y of the second end point
 * \param red      red, low 8 bits kept
 * \param green    green, low 8 bits kept
 * \param blue     blue, low 8 bits kept
 * \param alpha    alpha, low 8 bits kept
 * \returns SDL_RenderDrawLine()'s status (SDL_RenderDrawPoints()'s for a
 *          far slanting line): 0, or negative on failure.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int renderDrawLine(SDL_Renderer *renderer, int x1, int y1, int x2, int y2,
                                        int red, int green, int blue, int alpha);

/**
 * Draw the single point (x, y).
 *
 * \param renderer the renderer to draw with
 * \param x        x of the point
 * \param y        y of the point
 * \param red      red, low 8 bits kept
 * \param green    green, low 8 bits kept
 * \param blue     blue, low 8 bits kept
 * \param alpha    alpha, low 8 bits kept
 * \returns SDL_RenderDrawPoint()'s status: 0, or negative on failure.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int renderDrawPoint(SDL_Renderer *renderer, int x, int y, int red, int green,
                                         int blue, int alpha);

/* -- Texture copies ----------------------------------------------------------
 * The whole texture is always copied (no source rectangle), blended by the
 * texture's own blend mode. The draw colour is neither used nor changed.
 */

/**
 * Copy the whole texture into {x, y, width, height}, stretched or shrunk.
 *
 * \param renderer the renderer to draw with
 * \param texture  a texture of that renderer
 * \param x        left edge of the destination
 * \param y        top edge of the destination
 * \param width    width of the destination
 * \param height   height of the destination
 * \returns SDL_RenderCopy()'s status: 0, or negative on failure. On SDL2's
 *          software renderer, -1 with "Destination of more than 16777216
 *          pixels on the software renderer", without calling SDL2, for a
 *          stretched destination of more pixels than that which reaches
 *          past the target but shows in it: SDL2 would draw it through a
 *          surface of the destination's size.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int renderCopy(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y,
                                    int width, int height);

/**
 * Copy the whole texture into {x, y, width, height}, turned and mirrored.
 *
 * \param renderer the renderer to draw with
 * \param texture  a texture of that renderer
 * \param x        left edge of the destination
 * \param y        top edge of the destination
 * \param width    width of the destination
 * \param height   height of the destination
 * \param angle    degrees, clockwise, passed to SDL2 unchanged below 2^31
 *                 quarter turns (193273528320 degrees either way); from
 *                 there on, where SDL2 no longer tells a quarter turn, SDL2
 *                 gets its exact remainder after whole turns (fmod), the
 *                 same turn. NaN and infinities are refused.
 * \param centreX  x of the centre of the turn, from the destination's left edge
 * \param centreY  y of the centre of the turn, from the destination's top edge
 * \param flip     SDL_FLIP_NONE 0, SDL_FLIP_HORIZONTAL 1, SDL_FLIP_VERTICAL 2,
 *                 or both 3; passed to SDL2 unchanged
 * \returns SDL_RenderCopyEx()'s status: 0, or negative on failure; -1 with
 *          "Parameter 'angle' is invalid" for a NaN or infinite angle,
 *          without calling SDL2. On SDL2's software renderer, -1 with
 *          "Destination of more than 16777216 pixels on the software
 *          renderer", without calling SDL2, when the upright box around the
 *          turned destination has more pixels than that: SDL2 would turn
 *          the copy into a surface of that box; and -1 with "Turned copy
 *          reaching 1073741824 pixels from the origin on the software
 *          renderer", without calling SDL2, when the destination's edges,
 *          the centre's place in the target or that box reach 2^30 pixels
 *          from the origin, where SDL2's int sums overflow.
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int renderCopyEx(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y,
                                      int width, int height, double angle, int centreX, int centreY,
                                      int flip);

/**
 * Copy the whole texture over the whole window, {0, 0} and the window's
 * size read at this call, turned and mirrored as in renderCopyEx().
 *
 * The copy goes to the renderer's current target; the window gives only
 * its size. Note the order: window first, then renderer.
 *
 * \param window   the window whose size is the destination
 * \param renderer the renderer to draw with
 * \param texture  a texture of that renderer
 * \param angle    degrees, clockwise, reduced as in renderCopyEx()
 * \param centreX  x of the centre of the turn, from the window's left edge
 * \param centreY  y of the centre of the turn, from the window's top edge
 * \param flip     as in renderCopyEx(), passed unchanged
 * \returns SDL_RenderCopyEx()'s status: 0, or negative on failure; or -1
 *          without copying when the window gives no size, with SDL2's
 *          reason in SDL_GetError(), or for a NaN or infinite angle or a
 *          turned window too large or reaching too far for the software
 *          renderer, as in renderCopyEx(). Nothing is printed. A NULL window gives no size;
 *          a closed one only until the next createWin() (see
 *          createTargetTexture()).
 * \threadsafety Call it on the thread that made the window.
 * \facts result=status
 * \since flatsdl 0.1.0
 */
extern BRUSHWORK_API int renderCopyExWin(SDL_Window *window, SDL_Renderer *renderer,
                                         SDL_Texture *texture, double angle, int centreX,
                                         int centreY, int flip);

#ifdef __cplusplus
}
#endif

#endif /* BRUSHWORK_H */
