package dev.flatsdl;

import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Where the libraries are: the folder FLATSDL_LIB_DIR names when it is set,
 * otherwise the copies this jar carries for the platform, extracted once per
 * process into a temporary folder (a library is loaded from a file, not from
 * inside a jar).
 *
 * <p>The jar carries SDL2 beside the four (libSDL2-2.0.so.0, a build that
 * needs glibc alone, or SDL2.dll), which is loaded first by its path, so that
 * each library's need of SDL2 is met by it. FLATSDL_SDL2=system leaves it
 * out and takes the system's SDL2 by its name; FLATSDL_SDL2=FILE loads that
 * file instead.
 */
final class Libraries {
    static final boolean WINDOWS = System.getProperty("os.name", "").startsWith("Windows");
    static final String SUFFIX = WINDOWS ? ".dll" : ".so";
    static final String PLATFORM = (WINDOWS ? "windows-" : "linux-")
            + System.getProperty("os.arch", "").replace("amd64", "x86-64").replace("x86_64", "x86-64");
    /** SDL2's file name beside the four, and the name the system's is found by. */
    static final String SDL2_FILE = WINDOWS ? "SDL2.dll" : "libSDL2-2.0.so.0";
    // What the jar carries for a platform: SDL2 first, then the four.
    private static final String[] FILES = {SDL2_FILE, "glasspane" + SUFFIX, "brushwork" + SUFFIX,
        "inputwell" + SUFFIX, "clockwork" + SUFFIX};
    private static final String RESOURCES = "dev/flatsdl/" + PLATFORM + "/";
    // dlopen's own text names the file it could not open.
    private static final Pattern MISSING = Pattern.compile("([^\\s:'\"]+): cannot open shared object file");

    private static Path folder;
    private static String lookedIn;
    // Whether these classes came from a jar (the release's carry every file
    // for their platforms), and what it carried for this one.
    private static boolean fromJar;
    private static final List<String> carried = new ArrayList<>();

    private Libraries() {
    }

    /** The full path of one library, or an error naming the file and the folders looked in. */
    static synchronized Path path(String name) {
        if (folder == null) {
            locate();
        }
        Path file = folder.resolve(name.equals("SDL2") ? SDL2_FILE : name + SUFFIX);
        if (!Files.isRegularFile(file)) {
            String remedy;
            if (!fromJar) {
                remedy = "build the libraries first (bash scripts/build.sh), or set FLATSDL_LIB_DIR to the folder"
                        + " that holds them";
            } else if (carried.isEmpty()) {
                remedy = "this jar carries no libraries for " + PLATFORM + " (the release's carry linux-x86-64,"
                        + " linux-aarch64 and windows-x86-64): set FLATSDL_LIB_DIR to a folder that holds them";
            } else {
                remedy = "this jar lacks " + RESOURCES + file.getFileName() + ": take the flatsdl jar again from"
                        + " the release, or set FLATSDL_LIB_DIR to a folder that holds the libraries";
            }
            throw new UnsatisfiedLinkError(file.getFileName() + " is missing (looked in " + lookedIn + "): " + remedy);
        }
        return file.toAbsolutePath();
    }

    /**
     * The SDL2 to load before the four, by path or by name, or null when the
     * four's own need of libSDL2-2.0.so.0 finds the system's (a folder of
     * libraries without SDL2 beside them, on Linux).
     */
    static synchronized String sdl2() {
        String chosen = System.getenv("FLATSDL_SDL2");
        if ("system".equals(chosen)) {
            return SDL2_FILE;
        }
        if (chosen != null && !chosen.isEmpty()) {
            return chosen;
        }
        if (folder == null) {
            locate();
        }
        Path file = folder.resolve(SDL2_FILE);
        if (Files.isRegularFile(file) || WINDOWS || (fromJar && !carried.isEmpty())) {
            return path("SDL2").toString();
        }
        return null;
    }

    /**
     * The error for a library that the platform's loader refused, with the
     * loader's own text (which names the file it could not find) and what to
     * do about it for this way of installing.
     */
    static UnsatisfiedLinkError cannotLoad(String library, Throwable cause) {
        String text = String.valueOf(cause.getMessage());
        Matcher m = MISSING.matcher(text);
        String missing = m.find() ? m.group(1) : null;
        // glibc's loader says "cannot open shared object file" of a library
        // built for another machine too, and java.lang.foreign's text names
        // no reason: the file itself tells.
        String named = missing != null ? missing : library;
        String machine = named.contains("/") ? foreignMachine(named) : null;
        String remedy;
        String chosen = System.getenv("FLATSDL_SDL2");
        chosen = chosen == null ? "" : chosen;
        if (machine != null) {
            boolean ours = fromJar && folder != null && named.startsWith(folder.toString());
            remedy = named + " is built for " + machine + ", not " + PLATFORM + ": "
                    + (ours ? "this jar's " + RESOURCES + " holds another platform's file; take the flatsdl jar again"
                            + " from the release"
                            : "put the " + PLATFORM + " build of it in its place");
        } else if (missing != null && missing.contains("libSDL2") && !chosen.isEmpty() && !chosen.equals("system")) {
            remedy = "FLATSDL_SDL2=" + chosen + " names no SDL2 that loads: name one that does, or unset"
                    + " FLATSDL_SDL2 to use the SDL2 the flatsdl jar carries";
        } else if (missing != null && missing.contains("libSDL2")) {
            remedy = "SDL2 is not installed on this system: install it (Debian and Ubuntu: apt-get install"
                    + " libsdl2-2.0-0)" + (!chosen.isEmpty() ? ", or unset FLATSDL_SDL2 to use"
                    + " the SDL2 the flatsdl jar carries" : ", or use the flatsdl jar, which carries SDL2");
        } else if (missing != null) {
            remedy = missing + " is not on this system: install the package that provides it";
        } else {
            remedy = "the loader's text above says why";
        }
        UnsatisfiedLinkError error = new UnsatisfiedLinkError(library + " does not load (" + text + "): " + remedy);
        error.initCause(cause);
        return error;
    }

    /**
     * The machine an ELF file is built for, when that is not this process's
     * (os.arch), or null: not a file, not ELF, or this machine's.
     */
    static String foreignMachine(String file) {
        byte[] head = new byte[20];
        try (InputStream in = Files.newInputStream(Path.of(file))) {
            if (in.readNBytes(head, 0, head.length) < head.length) {
                return null;
            }
        } catch (IOException | RuntimeException e) {
            return null;
        }
        if (head[0] != 0x7f || head[1] != 'E' || head[2] != 'L' || head[3] != 'F') {
            return null;
        }
        // e_machine, in the byte order e_ident[EI_DATA] gives (1: little-endian).
        int number = head[5] == 1 ? (head[18] & 0xff) | (head[19] & 0xff) << 8
                : (head[18] & 0xff) << 8 | (head[19] & 0xff);
        String machine = switch (number) {
            case 0x03 -> "x86";
            case 0x28 -> "arm";
            case 0x3e -> "x86-64";
            case 0xb7 -> "aarch64";
            case 0xf3 -> "riscv";
            default -> "ELF machine " + number;
        };
        String arch = System.getProperty("os.arch", "");
        String own = switch (arch) {
            case "amd64", "x86_64" -> "x86-64";
            case "x86", "i386", "i486", "i586", "i686" -> "x86";
            case "riscv64" -> "riscv";
            default -> arch;
        };
        return machine.equals(own) ? null : machine;
    }

    private static void locate() {
        String given = System.getenv("FLATSDL_LIB_DIR");
        if (given != null && !given.isEmpty()) {
            folder = Path.of(given);
            lookedIn = "FLATSDL_LIB_DIR=" + given;
            return;
        }
        try {
            Path temporary = Files.createTempDirectory("flatsdl-");
            temporary.toFile().deleteOnExit();
            List<String> found = carried;
            for (String name : FILES) {
                try (InputStream in = Libraries.class.getClassLoader().getResourceAsStream(RESOURCES + name)) {
                    if (in == null) {
                        continue;
                    }
                    Path file = temporary.resolve(name);
                    Files.copy(in, file, StandardCopyOption.REPLACE_EXISTING);
                    file.toFile().deleteOnExit();
                    found.add(name);
                }
            }
            folder = temporary;
            java.security.CodeSource source = Libraries.class.getProtectionDomain().getCodeSource();
            fromJar = source != null && String.valueOf(source.getLocation()).endsWith(".jar");
            lookedIn = "the jar's " + RESOURCES + (found.isEmpty() ? ", which holds nothing for this platform" : "")
                    + ", extracted to " + temporary + "; FLATSDL_LIB_DIR is not set";
        } catch (IOException e) {
            throw new UncheckedIOException("flatsdl: cannot extract the libraries to a temporary folder", e);
        }
    }
}
