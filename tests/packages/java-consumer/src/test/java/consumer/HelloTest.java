package consumer;

import static dev.flatsdl.Flatsdl.*;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import dev.flatsdl.Eve;
import dev.flatsdl.Flatsdl;
import dev.flatsdl.Renderer;
import dev.flatsdl.Window;
import org.junit.jupiter.api.Test;

/** What a first program does: a window, a drawing read back, a key, the clock. */
class HelloTest {
    @Test
    void windowDrawingKeyAndClock() {
        assertEquals(null, System.getenv("FLATSDL_LIB_DIR"), "the libraries must come from the jar");
        Window window = createWin("héllo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 32, 32, 0);
        assertNotNull(window, Flatsdl::get_error);
        Renderer renderer = createRenderer(window);
        assertNotNull(renderer, Flatsdl::get_error);
        assertEquals(0, renderFillRect(renderer, 0, 0, 32, 32, 12, 34, 56, 255));
        byte[] pixels = read_pixels(renderer, 32, 32);
        assertEquals(12, pixels[4 * 32 * 32 - 4]);
        assertEquals(56, pixels[4 * 32 * 32 - 2]);
        Eve eve = newEve();
        drain(eve);
        assertEquals(1, push_key(SDLK('k')));
        assertEquals(SDL_KEYDOWN, eveType(eve));
        assertEquals('k', keyEveCode(eve));
        long before = getTicks();
        delayWin(5);
        assertTrue(getTicks() >= before + 5);
        freeEve(eve);
        freeRender(renderer);
        closeWin(window);
    }
}
