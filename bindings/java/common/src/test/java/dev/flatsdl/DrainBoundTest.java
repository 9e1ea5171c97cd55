package dev.flatsdl;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.nio.file.Path;
import java.util.Map;
import org.junit.jupiter.api.Assumptions;
import org.junit.jupiter.api.Test;

/**
 * refuse_preload.so's SDL_PollEvent gives an event on every poll when
 * FLATSDL_TEST_ENDLESS_QUEUE is set: eveType answers 0 forever, and drain
 * stops at its bound. In a JVM of its own with the library preloaded, which
 * main() runs.
 */
class DrainBoundTest {
    @Test
    void drainStopsAfter100000PollsOfAQueueThatNeverEmpties() throws Exception {
        String preload = System.getenv("FLATSDL_TEST_PRELOAD");
        // ctest sets it; the packaging's own runs of these tests (java.sh
        // test, which fills Maven's cache) have no refusal library to give.
        if (preload == null) {
            Assumptions.abort("FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library");
        }
        String output = Child.run(DrainBoundTest.class, Map.of("LD_PRELOAD", preload, "FLATSDL_TEST_ENDLESS_QUEUE", "1"),
                "-Dflatsdl.root=" + System.getProperty("flatsdl.root", "../../.."),
                "-XX:ErrorFile=" + Path.of(System.getProperty("java.io.tmpdir"), "flatsdl-drain-%p.log"));
        assertEquals("0 0 drain: eveType answered no empty queue in 100000 polls\n", output);
    }

    public static void main(String[] args) {
        Eve eve = Flatsdl.newEve();
        SdlException e = assertThrows(SdlException.class, () -> Flatsdl.drain(eve));
        System.out.println(Flatsdl.eveType(eve) + " " + e.getMessage());
        Flatsdl.freeEve(eve);
    }
}
