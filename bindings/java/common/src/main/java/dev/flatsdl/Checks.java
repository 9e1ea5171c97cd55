package dev.flatsdl;

import java.math.BigInteger;

/** The checks of what Java's types let through but C's do not. */
final class Checks {
    private Checks() {
    }

    /** A Uint32 argument, given as a long: from 0 to 2^32 - 1, or refused. */
    static int uint32(long value, String export, String argument) {
        if ((value >>> 32) != 0) {
            throw new IllegalArgumentException(
                    export + ": " + argument + " must be from 0 to 4294967295, got " + value);
        }
        return (int) value;
    }

    /** A size for read_pixels: from 1 to the target's own. */
    static void within(int value, int limit, String export, String argument) {
        if (value < 1 || value > limit) {
            throw new IllegalArgumentException(export + ": " + argument + " must be from 1 to the target's "
                    + limit + ", got " + value);
        }
    }

    /** A handle the call needs, where SDL2 would read through a NULL one. */
    static void given(Object handle, String export, String argument) {
        if (handle == null) {
            throw new IllegalArgumentException(export + ": " + argument + " must not be null");
        }
    }

    /** RGBA bytes for a width x height surface, which SDL2 cannot make below 1 x 1. */
    static void rgba(byte[] pixels, int width, int height, String export) {
        if (width < 1) {
            throw new IllegalArgumentException(export + ": width must be at least 1, got " + width);
        }
        if (height < 1) {
            throw new IllegalArgumentException(export + ": height must be at least 1, got " + height);
        }
        // width x height fits a long; x 4 may not (2^64 for the largest ints).
        BigInteger wanted = BigInteger.valueOf((long) width * height).shiftLeft(2);
        if (pixels == null || !wanted.equals(BigInteger.valueOf(pixels.length))) {
            throw new IllegalArgumentException(export + ": pixels must be width x height x 4 = " + wanted
                    + " bytes, got " + (pixels == null ? "null" : pixels.length));
        }
    }

    /** A string for a C string argument: C would end it at a NUL, so one inside is refused. */
    static String text(String text, String export, String argument) {
        if (text.indexOf('\0') >= 0) {
            throw new IllegalArgumentException(export + ": " + argument + " must not hold a NUL byte");
        }
        return text;
    }
}
