package dev.flatsdl;

import static dev.flatsdl.Flatsdl.*;
import static org.junit.jupiter.api.Assertions.assertNotNull;

import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;

/**
 * A test class with one window, its renderer and an event holder, made before
 * its first test and released after its last (closeWin shuts SDL2 down, so a
 * class never shares them with another). The build runs the tests on SDL2's
 * dummy driver with the software renderer.
 */
abstract class Windowed {
    static final int WIDTH = 64;
    static final int HEIGHT = 48;
    static Window window;
    static Renderer renderer;
    static Eve eve;

    @BeforeAll
    static void open() {
        window = createWin("flatsdl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0);
        assertNotNull(window, Flatsdl::get_error);
        renderer = createRenderer(window);
        assertNotNull(renderer, Flatsdl::get_error);
        eve = newEve();
        assertNotNull(eve);
    }

    @BeforeEach
    void emptyQueue() {
        drain(eve);
    }

    @AfterAll
    static void close() {
        if (eve.isLive()) {
            freeEve(eve);
        }
        if (renderer.isLive()) {
            freeRender(renderer);
        }
        if (window.isLive()) {
            closeWin(window);
        }
    }

    /** The pixel at (x, y) of a read_pixels result as 0xRRGGBBAA. */
    static int rgba(byte[] pixels, int width, int x, int y) {
        int i = (y * width + x) * 4;
        return (pixels[i] & 0xff) << 24 | (pixels[i + 1] & 0xff) << 16 | (pixels[i + 2] & 0xff) << 8 | pixels[i + 3] & 0xff;
    }
}
