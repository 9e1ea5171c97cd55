/* Creation failures that are the same on every SDL: the tests' own
 * SDL_CreateWindow refuses a window titled FLATSDL_REFUSED_TITLE, and their
 * SDL_CreateRenderer refuses a renderer for a window titled
 * FLATSDL_NO_RENDERER_TITLE, each with FLATSDL_REFUSED_TEXT as SDL's error.
 * Sizes and drivers that one SDL refuses, another accepts. C tests define
 * those functions themselves (interpose.h); the bindings' tests load
 * refuse_preload.so for the same, whose SDL_GetTicks also answers the
 * count that FLATSDL_TICKS_VARIABLE names, when set. */
#pragma once

#define FLATSDL_REFUSED_TITLE "refused"
#define FLATSDL_NO_RENDERER_TITLE "no renderer"
#define FLATSDL_REFUSED_TEXT "Refused by the test"
#define FLATSDL_TICKS_VARIABLE "FLATSDL_TEST_TICKS"
/* When set, refuse_preload.so's SDL_PollEvent gives an event of type 0 on
 * every poll: a queue that never empties, for the bound of a host's drain. */
#define FLATSDL_ENDLESS_VARIABLE "FLATSDL_TEST_ENDLESS_QUEUE"
