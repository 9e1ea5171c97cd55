package dev.flatsdl;

import com.google.gson.Gson;
import com.google.gson.GsonBuilder;
import com.google.gson.ToNumberPolicy;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;

/** The project's JSON files (the description, the edge table) through Gson: objects as maps, arrays as
 *  lists, numbers as BigDecimal, so an int and a fraction stay apart. */
final class ProjectJson {
    private static final Gson GSON = new GsonBuilder().setObjectToNumberStrategy(ToNumberPolicy.BIG_DECIMAL).create();

    private ProjectJson() {
    }

    /** A file of the project, from the root the build names. */
    static Object read(String relative) throws IOException {
        Path root = Path.of(System.getProperty("flatsdl.root", "../../.."));
        return GSON.fromJson(Files.readString(root.resolve(relative), StandardCharsets.UTF_8), Object.class);
    }

    @SuppressWarnings("unchecked")
    static Map<String, Object> object(Object value) {
        return (Map<String, Object>) value;
    }

    @SuppressWarnings("unchecked")
    static List<Object> list(Object value) {
        return (List<Object>) value;
    }
}
