package dev.flatsdl;

import static dev.flatsdl.Flatsdl.*;
import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import org.junit.jupiter.api.Test;

/** A host's day: draw and read back, textures, scripted input, the clock, and released handles refused. */
class HostTest extends Windowed {
    @Test
    void drawsAndReadsBack() {
        assertEquals(0, resetRenderTarget(renderer));
        assertEquals(0, setRenderDrawColor(renderer, 0, 0, 0, 255));
        assertEquals(0, renderClear(renderer));
        assertEquals(0, renderFillRect(renderer, 4, 6, 10, 8, 255, 128, 0, 255));
        assertEquals(0, renderDrawPoint(renderer, 30, 20, 1, 2, 3, 255));
        assertEquals(0, renderDrawLine(renderer, 40, 0, 40, 9, 9, 8, 7, 255));
        byte[] pixels = read_pixels(renderer, WIDTH, HEIGHT);
        assertEquals(WIDTH * HEIGHT * 4, pixels.length);
        assertAll(
                () -> assertEquals(0xff8000ff, rgba(pixels, WIDTH, 4, 6), "the fill's top-left corner"),
                () -> assertEquals(0xff8000ff, rgba(pixels, WIDTH, 13, 13), "the fill's bottom-right corner"),
                () -> assertEquals(0x000000ff, rgba(pixels, WIDTH, 14, 13), "right of the fill"),
                () -> assertEquals(0x000000ff, rgba(pixels, WIDTH, 13, 14), "below the fill"),
                () -> assertEquals(0x010203ff, rgba(pixels, WIDTH, 30, 20), "the point"),
                () -> assertEquals(0x090807ff, rgba(pixels, WIDTH, 40, 9), "the line's last end point"),
                () -> assertEquals(0x000000ff, rgba(pixels, WIDTH, 40, 10), "past the line"));
        renderPresent(renderer);
    }

    @Test
    void copiesAUserTextureMirrored() {
        // Two pixels, red then green; mirrored horizontally they swap.
        byte[] two = {(byte) 255, 0, 0, (byte) 255, 0, (byte) 255, 0, (byte) 255};
        Surface surface = surface_from_rgba(two, 2, 1);
        Texture texture = createTextureFromSur(renderer, surface);
        assertNotNull(texture, Flatsdl::get_error);
        free_surface(surface);
        assertEquals(0, resetRenderTarget(renderer));
        assertEquals(0, renderCopy(renderer, texture, 0, 0, 2, 1));
        assertEquals(0, renderCopyEx(renderer, texture, 0, 1, 2, 1, 0.0, 0, 0, SDL_FLIP_HORIZONTAL));
        byte[] pixels = read_pixels(renderer, 2, 2);
        assertAll(
                () -> assertEquals(0xff0000ff, rgba(pixels, 2, 0, 0)),
                () -> assertEquals(0x00ff00ff, rgba(pixels, 2, 1, 0)),
                () -> assertEquals(0x00ff00ff, rgba(pixels, 2, 0, 1), "mirrored"),
                () -> assertEquals(0xff0000ff, rgba(pixels, 2, 1, 1), "mirrored"));
    }

    @Test
    void drawsIntoATargetTextureAndReadsItBack() {
        Texture target = createTargetTexture(window, renderer);
        assertNotNull(target, Flatsdl::get_error);
        assertEquals(0, setRenderTarget(renderer, target));
        assertEquals(0, renderFillRect(renderer, 0, 0, WIDTH, HEIGHT, 0, 0, 200, 255));
        byte[] inside = read_pixels(renderer, WIDTH, HEIGHT);
        assertEquals(0x0000c8ff, rgba(inside, WIDTH, WIDTH - 1, HEIGHT - 1));
        assertEquals(0, resetRenderTarget(renderer));
        Surface solid = solid_surface(1, 1, 0xff00ff00L); // opaque green as 0xAABBGGRR
        Texture green = createTextureFromSur(renderer, solid);
        free_surface(solid);
        assertEquals(0, renderCopyExWin(window, renderer, green, 0.0, 0, 0, SDL_FLIP_NONE));
        assertEquals(0x00ff00ff, rgba(read_pixels(renderer, WIDTH, HEIGHT), WIDTH, WIDTH - 1, HEIGHT - 1));
    }

    @Test
    void pollsPushedKeys() {
        assertEquals(1, push_key(SDLK('q')));
        assertEquals(1, push_key(SDLK_UP, SDL_KEYUP));
        assertEquals(SDL_KEYDOWN, eveType(eve));
        assertEquals('q', keyEveCode(eve));
        assertEquals(SDL_KEYUP, eveType(eve));
        assertEquals(SDLK_UP, keyEveCode(eve));
    }

    @Test
    void pollsAPushedClick() {
        assertEquals(1, push_click(window, 5, 7, SDL_BUTTON_RIGHT));
        int type;
        for (int polls = 0; (type = eveType(eve)) != SDL_MOUSEBUTTONDOWN; polls++) {
            assertTrue(type != -1, "the click never came");
            assertTrue(polls < 100000, "eveType never gave the click");
        }
        assertSame(eve, mouseEveCode(eve));
        assertEquals(-1, keyEveCode(eve));
        assertEquals(5, eve.x());
        assertEquals(7, eve.y());
        assertEquals(SDL_BUTTON_RIGHT, eve.button());
    }

    @Test
    void readsTheClock() {
        long before = getTicks();
        delayWin(20);
        long after = getTicks();
        // Whole milliseconds, each read rounded down: a wait of 20 ms may
        // read as 19.
        assertTrue(after >= before + 19, before + " then " + after);
        double seconds = getSecondsTicks();
        assertTrue(seconds >= after / 1000.0, seconds + " after " + after);
        assertTrue(sdl_initialized());
        assertTrue(sdl_init());
    }

    @Test
    void refusesReleasedHandlesBeforeTheyReachSdl() {
        Eve holder = newEve();
        freeEve(holder);
        Surface own = getWinSur(window);
        assertNotNull(own, Flatsdl::get_error);
        record Case(String export, String argument, Runnable call) {
        }
        Case[] cases = {
                new Case("freeEve", "holder", () -> freeEve(holder)),
                new Case("eveType", "holder", () -> eveType(holder)),
                new Case("x", "holder", holder::x),
                new Case("free_surface", "surface", () -> free_surface(own)),
        };
        for (Case c : cases) {
            IllegalArgumentException e = assertThrows(IllegalArgumentException.class, c.call::run, c.export);
            assertTrue(e.getMessage().startsWith(c.export + ": " + c.argument + " "), e.getMessage());
        }
    }

    @Test
    void refusesWhatCWouldMisreadWithTheWholeReason() {
        record Case(String message, Runnable call) {
        }
        int max = Integer.MAX_VALUE;
        Case[] cases = {
                // C would end the title at the NUL and open a window titled "a".
                new Case("createWin: title must not hold a NUL byte",
                        () -> createWin("a\0b", 0, 0, 4, 4, 0)),
                new Case("surface_from_rgba: pixels must be width x height x 4 = 16 bytes, got 12",
                        () -> surface_from_rgba(new byte[12], 2, 2)),
                // Sizes past a C int, and past a long, are told as they are.
                new Case("surface_from_rgba: pixels must be width x height x 4 = 2147483648 bytes, got 4",
                        () -> surface_from_rgba(new byte[4], 1 << 29, 1)),
                new Case("surface_from_rgba: pixels must be width x height x 4 = 18446744056529682436 bytes, got 4",
                        () -> surface_from_rgba(new byte[4], max, max)),
        };
        for (Case c : cases) {
            IllegalArgumentException e = assertThrows(IllegalArgumentException.class, c.call::run, c.message);
            assertEquals(c.message, e.getMessage());
        }
    }
}
