/*
 * The seven exports of bench/host_loop.c as bare forwards to SDL2, with no
 * guard or check of their own: each is only the SDL2 sequence it stands for,
 * behind a call. bench/report.py puts this module in front of the libraries
 * (LD_PRELOAD) and counts host_loop's instructions again, so that what the
 * libraries add over raw SDL2 splits into what being a call costs and what
 * the guards and checks cost. Never loaded by anything else.
 */
#define BRUSHWORK_API __attribute__((visibility("default")))
#define INPUTWELL_API __attribute__((visibility("default")))
#define CLOCKWORK_API __attribute__((visibility("default")))
#include "brushwork.h"
#include "clockwork.h"
#include "inputwell.h"

static void colour(SDL_Renderer *renderer, int red, int green, int blue, int alpha)
{
    (void)SDL_SetRenderDrawColor(renderer, (Uint8)red, (Uint8)green, (Uint8)blue, (Uint8)alpha);
}

int renderFillRect(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green,
                   int blue, int alpha)
{
    colour(renderer, red, green, blue, alpha);
    const SDL_Rect rect = {x, y, width, height};
    return SDL_RenderFillRect(renderer, &rect);
}

int renderDrawLine(SDL_Renderer *renderer, int x1, int y1, int x2, int y2, int red, int green,
                   int blue, int alpha)
{
    colour(renderer, red, green, blue, alpha);
    return SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
}

int renderDrawPoint(SDL_Renderer *renderer, int x, int y, int red, int green, int blue, int alpha)
{
    colour(renderer, red, green, blue, alpha);
    return SDL_RenderDrawPoint(renderer, x, y);
}

int renderCopy(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height)
{
    const SDL_Rect dest = {x, y, width, height};
    return SDL_RenderCopy(renderer, texture, NULL, &dest);
}

int renderCopyEx(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height,
                 double angle, int centreX, int centreY, int flip)
{
    const SDL_Rect dest = {x, y, width, height};
    const SDL_Point centre = {centreX, centreY};
    return SDL_RenderCopyEx(renderer, texture, NULL, &dest, angle, &centre, (SDL_RendererFlip)flip);
}

int eveType(EveRecord *holder)
{
    return SDL_PollEvent(holder->event) == 0 ? -1 : (int)holder->event->type;
}

Uint32 getTicks(void) { return SDL_GetTicks(); }
