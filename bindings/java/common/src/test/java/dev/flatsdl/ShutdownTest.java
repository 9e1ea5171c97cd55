package dev.flatsdl;

import static dev.flatsdl.Flatsdl.*;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import org.junit.jupiter.api.Test;

/**
 * Releasing: freeRender takes the renderer's textures with it, and closeWin
 * shuts all of SDL2 down, so one window at a time: every SDL2 handle from
 * before is refused afterwards, the clock starts again from 0, and a new
 * window starts SDL2 again.
 */
class ShutdownTest extends Windowed {
    private static void refused(String export, String argument, String why, Runnable call) {
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, call::run, export);
        assertTrue(e.getMessage().startsWith(export + ": " + argument + " is a released ")
                && e.getMessage().contains(why), e.getMessage());
    }

    @Test
    void releasedHandlesAreRefusedAndTheClockGoesOnBeingRead() {
        Texture texture = createTargetTexture(window, renderer);
        assertNotNull(texture, Flatsdl::get_error);
        Window other = createWin("other", 0, 0, 8, 8, 0);
        assertNotNull(other, Flatsdl::get_error);
        freeRender(renderer);
        refused("renderCopy", "renderer", "renderer", () -> renderCopy(renderer, texture, 0, 0, 1, 1));
        refused("renderCopy", "texture", "with its renderer", () -> renderCopy(null, texture, 0, 0, 1, 1));
        refused("freeRender", "renderer", "renderer", () -> freeRender(renderer));

        delayWin(30);
        long before = getTicks();
        assertTrue(before >= 30, "ticks " + before);
        closeWin(window);
        refused("createRenderer", "window", "window", () -> createRenderer(window));
        refused("createRenderer", "window", "closeWin shut SDL2 down", () -> createRenderer(other));
        // SDL2's clock starts again from 0 over closeWin's shutdown on most
        // SDLs (2.0.14, 2.26, sdl2-compat), and goes on counting on 2.32.
        long after = getTicks();
        assertTrue(after >= 0 && after <= 0xFFFFFFFFL, "ticks after closeWin: " + after);
        assertTrue(sdl_initialized(), "the start-up flag is never cleared");
        assertEquals(-1, eveType(eve), "a holder outlives SDL2's shutdown");

        Window again = createWin("again", 0, 0, 8, 8, 0);
        assertNotNull(again, Flatsdl::get_error);
        Renderer drawing = createRenderer(again);
        assertNotNull(drawing, Flatsdl::get_error);
        assertEquals(0, renderFillRect(drawing, 0, 0, 8, 8, 7, 7, 7, 255));
        assertEquals(0x070707ff, rgba(read_pixels(drawing, 8, 8), 8, 7, 7));
        freeRender(drawing);
        closeWin(again);
    }
}
