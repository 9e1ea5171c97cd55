import static dev.flatsdl.Flatsdl.*;

import dev.flatsdl.Renderer;
import dev.flatsdl.Window;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.TreeSet;

/**
 * A first program on a plain class path (java -cp flatsdl-jna.jar:jna.jar
 * Hello.java): a fill read back, then the folders of the SDL2 files mapped
 * into the process ("jar" for the jar's own, extracted to flatsdl-*).
 */
public class Hello {
    public static void main(String[] args) throws Exception {
        Window window = createWin("packaged", 0, 0, 16, 16, 0);
        Renderer renderer = createRenderer(window);
        renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255);
        byte[] pixels = read_pixels(renderer, 16, 16);
        TreeSet<String> sdl = new TreeSet<>();
        for (String line : Files.readAllLines(Path.of("/proc/self/maps"))) {
            if (line.contains("libSDL2")) {
                // The jar's copies are extracted into a folder flatsdl-*.
                String folder = Path.of(line.substring(line.lastIndexOf(' ') + 1)).getParent().getFileName().toString();
                sdl.add(folder.startsWith("flatsdl-") ? "jar" : folder);
            }
        }
        System.out.println((pixels[0] & 255) + "," + (pixels[1] & 255) + "," + (pixels[2] & 255) + ","
                + (pixels[3] & 255) + " " + sdl);
        freeRender(renderer);
        closeWin(window);
    }
}
