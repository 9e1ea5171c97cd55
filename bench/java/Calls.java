/*
 * Ways of making the FFM call renderFillRect, side by side in one JVM: the
 * artifact's public method, and the raw downcall as a MemorySegment or as the
 * address in a long, critical or plain, from a static final handle or from a
 * mutable field. A difference of a few nanoseconds between processes drowns in
 * these machines' moods; within one process, in rounds of a few frames in a
 * new order each round, it shows. Prints each way's median, tenth percentile,
 * minimum and spread, in nanoseconds a 1x1 fill, beside the same loop in C
 * (bench/c_fills.c, called once a frame) timed in the same process. Run by
 * bench/hosts.py after its tables, or by hand from the build's bench folder,
 * pinned, on the libraries of lib/ (the ones c_fills.so links):
 *
 *   cd build/bench && SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software FLATSDL_LIB_DIR=../../lib \
 *   taskset -c CORE java --enable-native-access=ALL-UNNAMED \
 *       -cp ../../bindings/java/ffm/target/flatsdl-ffm-VERSION.jar ../../bench/java/Calls.java [ROUNDS]
 *
 * Nothing here is a test.
 */
import static java.lang.foreign.ValueLayout.ADDRESS;
import static java.lang.foreign.ValueLayout.JAVA_INT;
import static java.lang.foreign.ValueLayout.JAVA_LONG;

import dev.flatsdl.Flatsdl;
import dev.flatsdl.Renderer;
import dev.flatsdl.Window;
import java.lang.foreign.Arena;
import java.lang.foreign.FunctionDescriptor;
import java.lang.foreign.Linker;
import java.lang.foreign.MemorySegment;
import java.lang.foreign.SymbolLookup;
import java.lang.invoke.MethodHandle;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;

public final class Calls {
    static final long WARM_UP_MS = 3000;
    static final int RECTS = 1000, FRAMES = 5;

    static final Linker LINKER = Linker.nativeLinker();
    static final MemorySegment FILL = SymbolLookup.libraryLookup(library("brushwork"), Arena.global())
            .find("renderFillRect").orElseThrow();
    static final FunctionDescriptor BY_SEGMENT = FunctionDescriptor.of(JAVA_INT, ADDRESS,
            JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT);
    static final FunctionDescriptor BY_ADDRESS = FunctionDescriptor.of(JAVA_INT, JAVA_LONG,
            JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT, JAVA_INT);
    static final MethodHandle SEGMENT_CRITICAL = LINKER.downcallHandle(FILL, BY_SEGMENT, Linker.Option.critical(false));
    static final MethodHandle ADDRESS_CRITICAL = LINKER.downcallHandle(FILL, BY_ADDRESS, Linker.Option.critical(false));
    static final MethodHandle SEGMENT_PLAIN = LINKER.downcallHandle(FILL, BY_SEGMENT);
    static final MethodHandle ADDRESS_PLAIN = LINKER.downcallHandle(FILL, BY_ADDRESS);
    static final MethodHandle C_FILLS = LINKER.downcallHandle(
            SymbolLookup.libraryLookup(Path.of("c_fills.so").toAbsolutePath(), Arena.global()).find("c_fills").orElseThrow(),
            FunctionDescriptor.of(JAVA_INT, ADDRESS, JAVA_INT), Linker.Option.critical(false));
    static MethodHandle mutable = SEGMENT_CRITICAL; // not final: the JIT cannot treat it as a constant

    static final int[] XS = new int[RECTS], YS = new int[RECTS], BLUES = new int[RECTS];
    static Renderer renderer;
    static MemorySegment segment;
    static long address;
    static volatile int sink;

    /** The library the artifact loaded (extracted from its jar, or FLATSDL_LIB_DIR's). */
    static Path library(String name) {
        try {
            var path = Class.forName("dev.flatsdl.Libraries").getDeclaredMethod("path", String.class);
            path.setAccessible(true);
            return (Path) path.invoke(null, name);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    interface Way {
        int fills(int size) throws Throwable;
    }

    static int typed(int size) {
        int sum = 0;
        for (int i = 0; i < RECTS; i++) {
            sum += Flatsdl.renderFillRect(renderer, XS[i], YS[i], size, size, 200, 100, BLUES[i], 128);
        }
        return sum;
    }

    static int c(int size) throws Throwable {
        return (int) C_FILLS.invokeExact(segment, size);
    }

    // One method a way, each calling its own static final handle: the JIT
    // inlines a downcall only through a handle it sees as a constant, so one
    // method taking the handle as an argument would measure what
    // mutableHandle does, not these ways.
    static int segmentCritical(int size) throws Throwable {
        MemorySegment r = segment;
        int sum = 0;
        for (int i = 0; i < RECTS; i++) {
            sum += (int) SEGMENT_CRITICAL.invokeExact(r, XS[i], YS[i], size, size, 200, 100, BLUES[i], 128);
        }
        return sum;
    }

    static int addressCritical(int size) throws Throwable {
        long r = address;
        int sum = 0;
        for (int i = 0; i < RECTS; i++) {
            sum += (int) ADDRESS_CRITICAL.invokeExact(r, XS[i], YS[i], size, size, 200, 100, BLUES[i], 128);
        }
        return sum;
    }

    static int segmentPlain(int size) throws Throwable {
        MemorySegment r = segment;
        int sum = 0;
        for (int i = 0; i < RECTS; i++) {
            sum += (int) SEGMENT_PLAIN.invokeExact(r, XS[i], YS[i], size, size, 200, 100, BLUES[i], 128);
        }
        return sum;
    }

    static int addressPlain(int size) throws Throwable {
        long r = address;
        int sum = 0;
        for (int i = 0; i < RECTS; i++) {
            sum += (int) ADDRESS_PLAIN.invokeExact(r, XS[i], YS[i], size, size, 200, 100, BLUES[i], 128);
        }
        return sum;
    }

    static int mutableHandle(int size) throws Throwable {
        MemorySegment r = segment;
        int sum = 0;
        for (int i = 0; i < RECTS; i++) {
            sum += (int) mutable.invokeExact(r, XS[i], YS[i], size, size, 200, 100, BLUES[i], 128);
        }
        return sum;
    }

    public static void main(String[] args) throws Throwable {
        int rounds = args.length > 0 ? Integer.parseInt(args[0]) : 300;
        for (int i = 0; i < RECTS; i++) {
            XS[i] = i * 7 % 236;
            YS[i] = i * 13 % 236;
            BLUES[i] = i & 255;
        }
        Window window = Flatsdl.createWin("calls", 0, 0, 256, 256, 0);
        renderer = Flatsdl.createRenderer(window);
        // The raw pointer the public methods pass: the handle's own segment.
        var raw = Renderer.class.getDeclaredField("raw");
        raw.setAccessible(true);
        segment = (MemorySegment) raw.get(renderer);
        address = segment.address();

        Map<String, Way> ways = new LinkedHashMap<>();
        ways.put("C's loop (bench/c_fills.c)", Calls::c);
        ways.put("public method (typed handle, critical)", Calls::typed);
        ways.put("raw, MemorySegment, critical", Calls::segmentCritical);
        ways.put("raw, address as long, critical", Calls::addressCritical);
        ways.put("raw, MemorySegment, plain", Calls::segmentPlain);
        ways.put("raw, address as long, plain", Calls::addressPlain);
        ways.put("raw, MemorySegment, critical, mutable field", Calls::mutableHandle);
        List<String> order = new ArrayList<>(ways.keySet());
        Map<String, List<Double>> results = new LinkedHashMap<>();
        for (String name : order) {
            results.put(name, new ArrayList<>());
        }
        // Every way is warmed in its own method, the one later timed, so
        // nothing timed runs before C2 has compiled it.
        long warm = System.nanoTime() + WARM_UP_MS * 1_000_000;
        while (System.nanoTime() < warm) {
            for (String name : order) {
                frame(ways.get(name), 1);
            }
        }
        Random random = new Random(1);
        for (int round = 0; round < rounds; round++) {
            Collections.shuffle(order, random);
            for (String name : order) {
                long spent = 0;
                for (int f = 0; f < FRAMES; f++) {
                    spent += frame(ways.get(name), 1);
                }
                results.get(name).add(spent / (double) FRAMES / RECTS);
            }
        }
        System.out.printf("nanoseconds a 1x1 fill, %d rounds of %d frames of %d%n", rounds, FRAMES, RECTS);
        List<Double> cs = new ArrayList<>(results.get("C's loop (bench/c_fills.c)"));
        Collections.sort(cs);
        double c = cs.get(cs.size() / 2);
        for (var entry : results.entrySet()) {
            List<Double> v = new ArrayList<>(entry.getValue());
            Collections.sort(v);
            double median = v.get(v.size() / 2);
            System.out.printf("%-46s median %6.1f  p10 %6.1f  min %6.1f  spread %4.0f %%  ratio %.2f%n", entry.getKey(),
                    median, v.get(v.size() / 10), v.get(0), (v.get(v.size() - 1) - v.get(0)) / median * 100,
                    median / c);
        }
        Flatsdl.freeRender(renderer);
        Flatsdl.closeWin(window);
    }

    static long frame(Way way, int size) throws Throwable {
        Flatsdl.setRenderDrawColor(renderer, 0, 0, 0, 255);
        Flatsdl.renderClear(renderer);
        long start = System.nanoTime();
        sink = way.fills(size);
        long spent = System.nanoTime() - start;
        Flatsdl.renderPresent(renderer);
        return spent;
    }
}
