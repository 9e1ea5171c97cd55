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
 */
#ifndef BRUSHWORK_H
#define BRUSHWORK_H

#include <SDL.h>

/* Set by the build to export a symbol; empty for hosts. */
#ifndef BRUSHWORK_API
#define BRUSHWORK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* -- Renderer, textures and render targets -------------------------------- */

/**
 * Make the accelerated renderer of a window (first driver that has
 * SDL_RENDERER_ACCELERATED, no vsync) and set its draw blend mode to
 * SDL_BLENDMODE_BLEND.
 *
 * \returns the renderer, or NULL on failure after printing SDL_GetError()
 *          to standard output with no newline. There is no fallback to
 *          another driver.
 */
extern BRUSHWORK_API SDL_Renderer *createRenderer(SDL_Window *window);

/**
 * Destroy a renderer and every texture it made. No texture handle of it
 * may be used afterwards. Call it before closeWin().
 */
extern BRUSHWORK_API void freeRender(SDL_Renderer *renderer);

/**
 * Make a texture of the window's current size that the renderer can draw
 * into: SDL_PIXELFORMAT_ABGR8888 (0x16762004), SDL_TEXTUREACCESS_TARGET,
 * blend mode SDL_BLENDMODE_BLEND. It is not selected and not cleared.
 * Note the order: window first, then renderer.
 *
 * \returns the texture, owned by the renderer until freeRender(); or NULL
 *          after printing SDL_GetError() with no newline, both when SDL2
 *          refuses the texture and when the window gives no size (NULL or
 *          closed window), in which case no texture is attempted.
 */
extern BRUSHWORK_API SDL_Texture *createTargetTexture(SDL_Window *window,
                                                      SDL_Renderer *renderer);

/**
 * Make a static texture from a surface, with SDL2's choice of format and
 * blend mode. The surface is left unchanged and stays its owner's.
 *
 * \returns the texture, owned by the renderer until freeRender(); or NULL
 *          after printing SDL_GetError() with no newline.
 */
extern BRUSHWORK_API SDL_Texture *createTextureFromSur(SDL_Renderer *renderer,
                                                       SDL_Surface *surface);

/**
 * Send all later clearing and drawing into a target texture; NULL sends it
 * back to the window. A texture without target access is refused.
 *
 * \returns SDL_SetRenderTarget()'s status (nothing printed).
 */
extern BRUSHWORK_API int setRenderTarget(SDL_Renderer *renderer,
                                         SDL_Texture *texture);

/**
 * Send later clearing and drawing to the window again.
 *
 * \returns SDL_SetRenderTarget()'s status (nothing printed).
 */
extern BRUSHWORK_API int resetRenderTarget(SDL_Renderer *renderer);

/**
 * Fill the whole current target with the current draw colour, alpha
 * included: the colour that the last drawing call set.
 *
 * \returns SDL_RenderClear()'s status (nothing printed).
 */
extern BRUSHWORK_API int renderClear(SDL_Renderer *renderer);

/** Show on the window what was drawn to it since the last present. */
extern BRUSHWORK_API void renderPresent(SDL_Renderer *renderer);

/* -- Coloured primitives ---------------------------------------------------
 * Each drawing call sets the draw colour first (its status is dropped),
 * leaves it set for renderClear(), then makes one SDL2 drawing call and
 * returns that call's status. The renderer blends with SDL_BLENDMODE_BLEND,
 * so alpha 0 leaves the target as it was. Sizes and positions go to SDL2
 * unchecked.
 */

/**
 * Set the draw colour and nothing else.
 *
 * \returns SDL_SetRenderDrawColor()'s status.
 */
extern BRUSHWORK_API int setRenderDrawColor(SDL_Renderer *renderer, int red,
                                            int green, int blue, int alpha);

/**
 * Fill the rectangle {x, y, width, height}.
 *
 * \returns SDL_RenderFillRect()'s status.
 */
extern BRUSHWORK_API int renderFillRect(SDL_Renderer *renderer, int x, int y,
                                        int width, int height, int red,
                                        int green, int blue, int alpha);

/**
 * Draw the outline of the rectangle {x, y, width, height}.
 *
 * \returns SDL_RenderDrawRect()'s status.
 */
extern BRUSHWORK_API int renderDrawRect(SDL_Renderer *renderer, int x, int y,
                                        int width, int height, int red,
                                        int green, int blue, int alpha);

/**
 * Draw a line from (x1, y1) to (x2, y2), both end points included.
 *
 * \returns SDL_RenderDrawLine()'s status.
 */
extern BRUSHWORK_API int renderDrawLine(SDL_Renderer *renderer, int x1,
                                        int y1, int x2, int y2, int red,
                                        int green, int blue, int alpha);

/**
 * Draw the single point (x, y).
 *
 * \returns SDL_RenderDrawPoint()'s status.
 */
extern BRUSHWORK_API int renderDrawPoint(SDL_Renderer *renderer, int x, int y,
                                         int red, int green, int blue,
                                         int alpha);

/* -- Texture copies ----------------------------------------------------------
 * The whole texture is always copied (no source rectangle), blended by the
 * texture's own blend mode. The draw colour is neither used nor changed.
 */

/**
 * Copy the whole texture into {x, y, width, height}, stretched or shrunk.
 *
 * \returns SDL_RenderCopy()'s status.
 */
extern BRUSHWORK_API int renderCopy(SDL_Renderer *renderer,
                                    SDL_Texture *texture, int x, int y,
                                    int width, int height);

/**
 * Copy the whole texture into {x, y, width, height}, turned clockwise by
 * angle degrees about (centreX, centreY), measured from the destination's
 * top-left corner, and mirrored by flip (SDL_FLIP_NONE 0, SDL_FLIP_HORIZONTAL
 * 1, SDL_FLIP_VERTICAL 2, or both 3; passed to SDL2 unchanged).
 *
 * \returns SDL_RenderCopyEx()'s status.
 */
extern BRUSHWORK_API int renderCopyEx(SDL_Renderer *renderer,
                                      SDL_Texture *texture, int x, int y,
                                      int width, int height, double angle,
                                      int centreX, int centreY, int flip);

/**
 * Copy the whole texture over the whole window, {0, 0} and the window's
 * size read at this call, turned and mirrored as in renderCopyEx(). The copy
 * goes to the renderer's current target; the window gives only its size.
 * Note the order: window first, then renderer.
 *
 * \returns SDL_RenderCopyEx()'s status; or -1 without copying, when the
 *          window gives no size (NULL or closed), with SDL2's reason in
 *          SDL_GetError(). Nothing is printed.
 */
extern BRUSHWORK_API int renderCopyExWin(SDL_Window *window,
                                         SDL_Renderer *renderer,
                                         SDL_Texture *texture, double angle,
                                         int centreX, int centreY, int flip);

#ifdef __cplusplus
}
#endif

#endif /* BRUSHWORK_H */
