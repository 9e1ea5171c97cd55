package dev.flatsdl;

import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;

/**
 * Where the libraries are: the folder FLATSDL_LIB_DIR names when it is set,
 * otherwise the copies this jar carries for the platform, extracted once per
 * process into a temporary folder (a library is loaded from a file, not from
 * inside a jar).
 */
final class Libraries {
    static final boolean WINDOWS = System.getProperty("os.name", "").startsWith("Windows");
    static final String SUFFIX = WINDOWS ? ".dll" : ".so";
    static final String PLATFORM = (WINDOWS ? "windows-" : "linux-")
            + System.getProperty("os.arch", "").replace("amd64", "x86-64").replace("x86_64", "x86-64");
    // What the jar carries for a platform; on Windows SDL2 itself too, which
    // is loaded first so that each library finds it already there.
    private static final String[] NAMES = WINDOWS
            ? new String[] {"SDL2", "glasspane", "brushwork", "inputwell", "clockwork"}
            : new String[] {"glasspane", "brushwork", "inputwell", "clockwork"};
    private static final String RESOURCES = "dev/flatsdl/" + PLATFORM + "/";

    private static Path folder;
    private static String lookedIn;

    private Libraries() {
    }

    /** The full path of one library, or an error naming the file and the folders looked in. */
    static synchronized Path path(String name) {
        if (folder == null) {
            locate();
        }
        Path file = folder.resolve(name + SUFFIX);
        if (!Files.isRegularFile(file)) {
            throw new UnsatisfiedLinkError(name + SUFFIX + " is missing (looked in " + lookedIn
                    + "): build the libraries first (bash scripts/build.sh), or set FLATSDL_LIB_DIR to the"
                    + " folder that holds them");
        }
        return file.toAbsolutePath();
    }

    /** The libraries to load, in order. */
    static String[] names() {
        return NAMES.clone();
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
            List<String> found = new ArrayList<>();
            for (String name : NAMES) {
                try (InputStream in = Libraries.class.getClassLoader().getResourceAsStream(RESOURCES + name + SUFFIX)) {
                    if (in == null) {
                        continue;
                    }
                    Path file = temporary.resolve(name + SUFFIX);
                    Files.copy(in, file, StandardCopyOption.REPLACE_EXISTING);
                    file.toFile().deleteOnExit();
                    found.add(name);
                }
            }
            folder = temporary;
            lookedIn = "the jar's " + RESOURCES + (found.isEmpty() ? ", which holds nothing for this platform" : "")
                    + ", extracted to " + temporary + "; FLATSDL_LIB_DIR is not set";
        } catch (IOException e) {
            throw new UncheckedIOException("flatsdl: cannot extract the libraries to a temporary folder", e);
        }
    }
}
