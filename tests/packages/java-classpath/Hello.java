import static dev.flatsdl.Flatsdl.*;

import dev.flatsdl.Renderer;
import dev.flatsdl.Window;

/** A first program run from the jars on a plain class path, no build tool: a window, a square, its pixel. */
public class Hello {
    public static void main(String[] args) {
        Window window = createWin("hello", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 32, 32, 0);
        if (window == null) {
            throw new IllegalStateException("createWin: " + get_error());
        }
        Renderer renderer = createRenderer(window);
        if (renderer == null) {
            throw new IllegalStateException("createRenderer: " + get_error());
        }
        renderFillRect(renderer, 0, 0, 32, 32, 12, 34, 56, 255);
        byte[] pixels = read_pixels(renderer, 32, 32);
        System.out.printf("pixel %02x%02x%02x%02x%n", pixels[0], pixels[1], pixels[2], pixels[3]);
        freeRender(renderer);
        closeWin(window);
    }
}
