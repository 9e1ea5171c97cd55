import static dev.flatsdl.Flatsdl.*;

import dev.flatsdl.Renderer;
import dev.flatsdl.Window;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.TreeSet;

/**
 * A first program run from the jars on a plain class path, no build tool: a window, a square, its pixel,
 * and the folders of the SDL2 files mapped into the process ("jar" for the jar's own, extracted to flatsdl-*).
 */
public class Hello {
    public static void main(String[] args) throws IOException {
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
        TreeSet<String> sdl = new TreeSet<>();
        for (String line : Files.readAllLines(Path.of("/proc/self/maps"))) {
            if (line.contains("libSDL2")) {
                String folder = Path.of(line.substring(line.lastIndexOf(' ') + 1)).getParent().getFileName().toString();
                sdl.add(folder.startsWith("flatsdl-") ? "jar" : folder);
            }
        }
        System.out.printf("pixel %02x%02x%02x%02x sdl2 %s%n", pixels[0], pixels[1], pixels[2], pixels[3], sdl);
        freeRender(renderer);
        closeWin(window);
    }
}
