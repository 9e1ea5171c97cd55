package dev.flatsdl;

import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;

/** A fresh JVM running a test class's main: for what one process can do only once (load, pick an encoding). */
final class Child {
    private Child() {
    }

    /** "EXIT-CODE OUTPUT" of MAIN run with this JVM, the binding's classes, JUnit's assertions, Gson and JNA when present. */
    static String run(Class<?> main, Map<String, String> environment, String... options) throws Exception {
        List<String> classPath = new ArrayList<>();
        for (String name : new String[] {"dev.flatsdl.Flatsdl", main.getName(), "com.sun.jna.Native",
            "org.junit.jupiter.api.Assertions", "org.opentest4j.AssertionFailedError", "com.google.gson.Gson"}) {
            try {
                classPath.add(Path.of(Class.forName(name).getProtectionDomain().getCodeSource().getLocation().toURI())
                        .toString());
            } catch (ClassNotFoundException absent) {
                // the FFM artifact has no JNA
            }
        }
        List<String> command = new ArrayList<>(List.of(Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "--enable-native-access=ALL-UNNAMED"));
        command.addAll(List.of(options));
        command.addAll(List.of("-cp", String.join(File.pathSeparator, classPath), main.getName()));
        ProcessBuilder child = new ProcessBuilder(command).redirectErrorStream(true);
        child.environment().putAll(environment);
        Process process = child.start();
        String output = new String(process.getInputStream().readAllBytes());
        assertTrue(process.waitFor(60, TimeUnit.SECONDS));
        return process.exitValue() + " " + output;
    }
}
