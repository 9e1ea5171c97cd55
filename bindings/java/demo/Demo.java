/*
 * The C demo (examples/demo/demo.c), ported to Java: the same scene, the same
 * frame loop, the same scripted input, through either artifact.
 *
 * Arrows move the square, a click drops a marker, m mirrors the frame, t
 * turns it, Escape or closing the window quits. With no display it runs on
 * SDL2's offscreen driver for a fixed number of frames with scripted input,
 * saves the last frame as a PNG file (the path given, or last-frame.png) and
 * prints its path. With FLATSDL_DEMO_TICKS set, the animation reads that
 * clock instead of getTicks(), so the last frame is the C demo's, pixel for
 * pixel.
 *
 *   java --enable-native-access=ALL-UNNAMED -cp JARS Demo.java [frames] [png-path]
 *   (bash run.sh ffm|jna [frames] [png-path] finds the JDK and the jars)
 */
import static dev.flatsdl.Flatsdl.*;

import dev.flatsdl.Eve;
import dev.flatsdl.Renderer;
import dev.flatsdl.Surface;
import dev.flatsdl.Texture;
import dev.flatsdl.Window;
import java.io.ByteArrayOutputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.CRC32;
import java.util.zip.DeflaterOutputStream;

public final class Demo {
    static final int WIDTH = 640, HEIGHT = 400, MARKERS = 16, FRAME_MS = 16;

    static int x = 300, y = 60;
    static boolean turned, mirrored, quit;
    static final List<int[]> markers = new ArrayList<>();

    static byte[] spritePixels() {
        byte[] pixels = new byte[64 * 64 * 4];
        int i = 0;
        for (int y = 0; y < 64; y++) {
            for (int x = 0; x < 64; x++) {
                int d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
                int alpha = d < 30 * 30 ? 255 : 0;
                boolean ring = 18 * 18 < d && d < 28 * 28;
                pixels[i++] = (byte) (ring ? 255 : x * 4);
                pixels[i++] = (byte) (ring ? 220 : 80);
                pixels[i++] = (byte) (ring ? 60 : y * 4);
                pixels[i++] = (byte) alpha;
            }
        }
        return pixels;
    }

    static void script(Window window, int frame) {
        if (10 <= frame && frame < 30) {
            push_key(frame < 22 ? SDLK_RIGHT : SDLK_DOWN);
        } else if (frame == 40 || frame == 50) {
            push_click(window, frame == 40 ? 420 : 90, frame == 40 ? 340 : 350);
        } else if (frame == 60) {
            push_key(SDLK('m'));
        }
    }

    static void drawFrame(Renderer r, Texture sprite, long ticks) {
        setRenderDrawColor(r, 16, 18, 32, 255);
        renderClear(r);
        for (int gx = 0; gx < WIDTH; gx += 40) {
            renderDrawLine(r, gx, 0, gx, HEIGHT - 1, 60, 70, 110, 255);
        }
        for (int gy = 0; gy < HEIGHT; gy += 40) {
            renderDrawLine(r, 0, gy, WIDTH - 1, gy, 60, 70, 110, 255);
        }
        for (int i = 0; i < 200; i++) { // a fixed starfield
            renderDrawPoint(r, (i * 7919) % WIDTH, (i * 104729) % HEIGHT, 230, 230, 255, 255);
        }
        // Three overlapping translucent panels show the blending.
        renderFillRect(r, 60, 60, 220, 150, 230, 40, 60, 160);
        renderFillRect(r, 160, 110, 220, 150, 40, 200, 90, 160);
        renderFillRect(r, 110, 170, 220, 150, 50, 90, 240, 160);
        renderDrawRect(r, 56, 56, 330, 268, 255, 255, 255, 200);
        renderDrawLine(r, 56, 56, 385, 323, 255, 255, 255, 120);

        renderFillRect(r, x, y, 40, 40, 255, 200, 0, 220); // the square
        renderDrawRect(r, x - 3, y - 3, 46, 46, 255, 255, 255, 255);
        for (int[] m : markers) {
            renderDrawLine(r, m[0] - 8, m[1], m[0] + 8, m[1], 255, 90, 90, 255);
            renderDrawLine(r, m[0], m[1] - 8, m[0], m[1] + 8, 255, 90, 90, 255);
            renderDrawRect(r, m[0] - 5, m[1] - 5, 11, 11, 255, 90, 90, 255);
        }
        renderCopy(r, sprite, 440, 40, 64, 64); // as it is
        renderCopy(r, sprite, 520, 40, 96, 48); // stretched
        renderCopyEx(r, sprite, 470, 180, 96, 96, (ticks % 3600) / 10.0, 48, 48, 0); // spinning
        renderCopyEx(r, sprite, 450, 300, 64, 64, 0.0, 32, 32, SDL_FLIP_VERTICAL);
    }

    /**
     * Polls one frame may make before the queue is taken to be stuck: far more events than any
     * input brings in a frame, so only an eveType that never answers -1 reaches it, and the demo
     * then stops with a message instead of freezing.
     */
    static final int POLLS_PER_FRAME = 100000;

    static void handleEvents(Eve eve) {
        for (int polls = 1, kind; (kind = eveType(eve)) != -1; polls++) {
            if (polls == POLLS_PER_FRAME) {
                throw new IllegalStateException(
                        "demo: eveType answered no empty queue in " + POLLS_PER_FRAME + " polls");
            }
            if (kind == SDL_QUIT) {
                quit = true;
            } else if (kind == SDL_KEYDOWN) {
                int key = keyEveCode(eve);
                x += key == SDLK_LEFT ? -8 : key == SDLK_RIGHT ? 8 : 0;
                y += key == SDLK_UP ? -8 : key == SDLK_DOWN ? 8 : 0;
                quit |= key == SDLK_ESCAPE;
                turned ^= key == SDLK('t');
                mirrored ^= key == SDLK('m');
            } else if (kind == SDL_MOUSEBUTTONDOWN) {
                Eve held = mouseEveCode(eve);
                if (held.button() == SDL_BUTTON_LEFT && markers.size() < MARKERS) {
                    markers.add(new int[] {held.x(), held.y()});
                }
            }
        }
    }

    /** RGBA rows as an 8-bit RGBA PNG, filter 0 on every row. */
    static void writePng(Path path, byte[] rgba, int width, int height) throws IOException {
        ByteArrayOutputStream file = new ByteArrayOutputStream();
        file.write(new byte[] {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
        ByteArrayOutputStream header = new ByteArrayOutputStream();
        DataOutputStream h = new DataOutputStream(header);
        h.writeInt(width);
        h.writeInt(height);
        h.write(new byte[] {8, 6, 0, 0, 0});
        chunk(file, "IHDR", header.toByteArray());
        ByteArrayOutputStream raw = new ByteArrayOutputStream();
        try (DeflaterOutputStream z = new DeflaterOutputStream(raw)) {
            for (int row = 0; row < height; row++) {
                z.write(0);
                z.write(rgba, row * width * 4, width * 4);
            }
        }
        chunk(file, "IDAT", raw.toByteArray());
        chunk(file, "IEND", new byte[0]);
        Files.write(path, file.toByteArray());
    }

    static void chunk(ByteArrayOutputStream file, String kind, byte[] body) throws IOException {
        DataOutputStream out = new DataOutputStream(file);
        byte[] name = kind.getBytes(StandardCharsets.US_ASCII);
        CRC32 crc = new CRC32();
        crc.update(name);
        crc.update(body);
        out.writeInt(body.length);
        out.write(name);
        out.write(body);
        out.writeInt((int) crc.getValue());
    }

    public static void main(String[] args) throws IOException {
        boolean headless = System.getenv("DISPLAY") == null && System.getenv("WAYLAND_DISPLAY") == null;
        int frames = args.length > 0 ? Integer.parseInt(args[0]) : 90;
        Path png = Path.of(args.length > 1 ? args[1] : "last-frame.png");
        // Java cannot set its own environment: run.sh sets SDL_VIDEODRIVER=offscreen when headless.
        String fixed = System.getenv("FLATSDL_DEMO_TICKS");

        Window window = createWin("demo (Java)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
        if (window == null) {
            System.exit(1);
        }
        Renderer renderer = createRenderer(window);
        if (renderer == null) {
            System.exit(1);
        }
        Texture frameTexture = createTargetTexture(window, renderer);
        Surface surface = surface_from_rgba(spritePixels(), 64, 64);
        Texture sprite = createTextureFromSur(renderer, surface);
        free_surface(surface); // the texture has its own copy
        Eve eve = newEve();

        for (int n = 0; !quit; ) {
            long start = getTicks();
            if (headless) {
                script(window, n);
            }
            handleEvents(eve);

            setRenderTarget(renderer, frameTexture);
            drawFrame(renderer, sprite, fixed != null ? Long.parseLong(fixed) : start);
            resetRenderTarget(renderer);
            setRenderDrawColor(renderer, 0, 0, 0, 255);
            renderClear(renderer);
            renderCopyExWin(window, renderer, frameTexture, turned ? 180.0 : 0.0, WIDTH / 2, HEIGHT / 2,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            n++;
            if (headless && n == frames) {
                writePng(png, read_pixels(renderer, WIDTH, HEIGHT), WIDTH, HEIGHT);
                System.out.println("last frame: " + png.toAbsolutePath());
                quit = true;
            }
            renderPresent(renderer);
            long spent = getTicks() - start;
            if (spent < FRAME_MS) {
                delayWin(FRAME_MS - spent);
            }
        }
        freeEve(eve);
        freeRender(renderer);
        closeWin(window);
    }
}
