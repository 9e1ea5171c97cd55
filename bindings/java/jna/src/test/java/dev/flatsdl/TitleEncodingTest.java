package dev.flatsdl;

import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sun.jna.Function;
import com.sun.jna.NativeLibrary;
import com.sun.jna.Pointer;
import java.util.HexFormat;
import java.util.Map;
import org.junit.jupiter.api.Test;

/**
 * JNA encodes a String with the platform's encoding (jna.encoding, else
 * file.encoding): under LANG=C a title's "é" would reach SDL2 as "?". The
 * binding passes UTF-8 bytes itself; a process whose encodings are ASCII
 * shows it, reading the title back from SDL2.
 */
class TitleEncodingTest {
    static final String TITLE = "é ü 窓";

    /** Opens a window titled TITLE and prints SDL_GetWindowTitle's bytes in hex. */
    public static void main(String[] args) {
        Window window = Flatsdl.createWin(TITLE, 0, 0, 8, 8, 0);
        Function title = NativeLibrary.getInstance(Libraries.path("glasspane").toString()).getFunction("SDL_GetWindowTitle");
        Pointer text = (Pointer) title.invoke(Pointer.class, new Object[] {window.raw});
        System.out.println("title " + HexFormat.of().formatHex(text.getByteArray(0, (int) text.indexOf(0, (byte) 0))));
        Flatsdl.closeWin(window);
    }

    @Test
    void titlesReachSdlAsUtf8WhateverThePlatformsEncoding() throws Exception {
        Map<String, String> ascii = Map.of("LANG", "C", "LC_ALL", "C");
        String output = Child.run(TitleEncodingTest.class, ascii, "-Dfile.encoding=US-ASCII", "-Dsun.jnu.encoding=US-ASCII");
        assertTrue(output.startsWith("0 "), output);
        String utf8 = HexFormat.of().formatHex(TITLE.getBytes(java.nio.charset.StandardCharsets.UTF_8));
        assertTrue(output.contains("title " + utf8 + "\n"), output);
    }
}
