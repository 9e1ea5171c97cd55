/*
 * The rectangles and the realistic frame from Java, through whichever flatsdl
 * artifact is on the class path (FFM or JNA; -Dflatsdl.critical=false makes
 * FFM's calls plain downcalls). Each first draws untimed for WARM_UP_MS, so
 * the JIT has compiled the loop and the calls before timing. Run by
 * bench/hosts.py:
 *
 *   java --enable-native-access=ALL-UNNAMED -cp JARS Bench.java rects SIZE FRAMES
 *       prints nanoseconds a rectangle (1,000 a frame, as bench/rects.py)
 *   java ... Bench.java frame FRAMES
 *       bench/frame.c's scene: the last frame's FNV-1a pixel hash, then frames a second
 */
import static dev.flatsdl.Flatsdl.*;

import dev.flatsdl.Renderer;
import dev.flatsdl.Surface;
import dev.flatsdl.Texture;
import dev.flatsdl.Window;

public final class Bench {
    static final long WARM_UP_MS = 1500;
    static final int W = 320, H = 240, FILLS = 2000, COPIES = 200, SPRITE = 32;

    public static void main(String[] args) {
        if (args[0].equals("rects")) {
            rects(Integer.parseInt(args[1]), Integer.parseInt(args[2]));
        } else {
            frame(Integer.parseInt(args[1]));
        }
    }

    static void rects(int size, int frames) {
        Window window = createWin("rects", 0, 0, 256, 256, 0);
        Renderer renderer = createRenderer(window);
        int[] xs = new int[1000], ys = new int[1000], blues = new int[1000];
        for (int i = 0; i < 1000; i++) {
            xs[i] = i * 7 % 236;
            ys[i] = i * 13 % 236;
            blues[i] = i & 255;
        }
        // Warm-up and timing run the same method, fills(): a branch in one
        // loop that turns timing on would never have been taken while the
        // JIT compiled that loop, and taking it throws the compiled loop away
        // (an uncommon trap), so the first timed frames would run in the
        // interpreter and in C1's profiling code while C2 compiles again.
        long warm = System.nanoTime() + WARM_UP_MS * 1_000_000;
        while (System.nanoTime() < warm) {
            setRenderDrawColor(renderer, 0, 0, 0, 255);
            renderClear(renderer);
            fills(renderer, size, xs, ys, blues);
            renderPresent(renderer);
        }
        long spent = 0;
        for (int frame = 0; frame < frames; frame++) {
            setRenderDrawColor(renderer, 0, 0, 0, 255);
            renderClear(renderer);
            spent += fills(renderer, size, xs, ys, blues);
            renderPresent(renderer);
        }
        System.out.printf("%.1f%n", spent / (double) frames / 1000);
    }

    /** One frame's 1,000 rectangles; returns the nanoseconds they took. */
    static long fills(Renderer renderer, int size, int[] xs, int[] ys, int[] blues) {
        long start = System.nanoTime();
        for (int i = 0; i < 1000; i++) {
            renderFillRect(renderer, xs[i], ys[i], size, size, 200, 100, blues[i], 128);
        }
        return System.nanoTime() - start;
    }

    static void frame(int frames) {
        Window window = createWin("frame", 0, 0, W, H, 0);
        Renderer renderer = createRenderer(window);
        byte[] pixels = new byte[SPRITE * SPRITE * 4];
        for (int y = 0, i = 0; y < SPRITE; y++) {
            for (int x = 0; x < SPRITE; x++) {
                pixels[i++] = (byte) (x * 8);
                pixels[i++] = (byte) (y * 8);
                pixels[i++] = (byte) 200;
                pixels[i++] = (byte) (255 - (x + y) * 3);
            }
        }
        Surface surface = surface_from_rgba(pixels, SPRITE, SPRITE);
        Texture sprite = createTextureFromSur(renderer, surface);
        free_surface(surface);
        long warm = System.nanoTime() + WARM_UP_MS * 1_000_000;
        while (System.nanoTime() < warm) {
            scene(renderer, sprite, 0);
            renderPresent(renderer);
        }
        long spent = 0;
        byte[] last = null;
        for (int frame = 0; frame < frames; frame++) {
            long start = System.nanoTime();
            scene(renderer, sprite, frame);
            long drawn = System.nanoTime() - start;
            if (frame == frames - 1) {
                last = read_pixels(renderer, W, H);
            }
            long present = System.nanoTime();
            renderPresent(renderer);
            spent += drawn + System.nanoTime() - present;
        }
        int hash = 0x811c9dc5;
        for (byte b : last) {
            hash = (hash ^ (b & 0xff)) * 16777619;
        }
        System.out.printf("hash %08x%n%.1f%n", hash, frames / (spent / 1e9));
    }

    static void scene(Renderer renderer, Texture sprite, int frame) {
        setRenderDrawColor(renderer, 0, 0, 0, 255);
        renderClear(renderer);
        for (int i = 0; i < FILLS; i++) {
            renderFillRect(renderer, (i * 37 + frame * 3) % (W - 8), (i * 91 + frame * 5) % (H - 8), 8, 8,
                    i * 7 & 255, i * 13 & 255, i * 29 & 255, 160);
        }
        for (int j = 0; j < COPIES; j++) {
            renderCopyEx(renderer, sprite, (j * 53 + frame * 7) % (W - SPRITE), (j * 97) % (H - SPRITE),
                    SPRITE, SPRITE, (double) ((j * 15 + frame * 2) % 360), 16, 16, j % 4);
        }
    }
}
