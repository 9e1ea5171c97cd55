package dev.flatsdl;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.lang.reflect.Parameter;
import java.math.BigDecimal;
import java.net.URI;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.IntStream;
import java.util.stream.Stream;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;
import javax.tools.SimpleJavaFileObject;
import javax.tools.ToolProvider;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;

/**
 * The edge table every binding answers. Java's rule: what Java's types can
 * hold goes to the call; an int argument is a Java int, so a value outside
 * C's int, a fraction or a string there, and a wrong kind of handle, are
 * refused by the compiler at that argument. The runner shows it: such a step
 * is compiled as a call and must fail at the named argument. A Uint32 is a
 * long, checked at run time. Those and the helpers' own checks throw
 * IllegalArgumentException naming the export and the argument.
 */
class EdgesTest extends Windowed {
    private static Map<String, Method> methods() {
        Map<String, Method> found = new HashMap<>();
        for (Method m : Flatsdl.class.getMethods()) {
            if (Modifier.isStatic(m.getModifiers())) {
                found.put(m.getName() + "/" + m.getParameterCount(), m);
            }
        }
        return found;
    }

    @TestFactory
    Stream<DynamicTest> everyCase() throws IOException {
        Map<String, Object> table = ProjectJson.object(ProjectJson.read("tests/edges.json"));
        Map<String, Method> methods = methods();
        List<Object> cases = ProjectJson.list(table.get("cases"));
        return IntStream.range(0, cases.size()).mapToObj(n -> {
            Map<String, Object> c = ProjectJson.object(cases.get(n));
            return DynamicTest.dynamicTest((String) c.get("what"), () -> {
                if (Boolean.TRUE.equals(c.get("alone"))) {
                    alone(n);
                } else {
                    run(c, methods);
                }
            });
        });
    }

    /**
     * A case marked alone, where a fault would take this JVM with it: in a
     * JVM of its own on SDL2's software renderer, which main() runs it in.
     */
    private static void alone(int number) throws Exception {
        String output = Child.run(EdgesTest.class,
                Map.of("FLATSDL_EDGE_CASE", String.valueOf(number), "SDL_RENDER_DRIVER", "software"),
                "-Dflatsdl.root=" + System.getProperty("flatsdl.root", "../../.."),
                // A crash's report goes to the temporary folder, not the tree.
                "-XX:ErrorFile=" + Path.of(System.getProperty("java.io.tmpdir"), "flatsdl-edge-%p.log"));
        assertTrue(output.startsWith("0 "), output);
    }

    /** The case FLATSDL_EDGE_CASE numbers, on a window and renderer of its own; it throws if it fails. */
    public static void main(String[] args) throws Exception {
        List<Object> cases = ProjectJson.list(ProjectJson.object(ProjectJson.read("tests/edges.json")).get("cases"));
        Map<String, Object> testCase = ProjectJson.object(cases.get(Integer.parseInt(System.getenv("FLATSDL_EDGE_CASE"))));
        open();
        run(testCase, methods());
        close();
    }

    private static final Object REFUSED = new Object();

    /** The description's names of an export's or helper's arguments (Java's may differ: char is a keyword). */
    private static List<String> described(String call) throws IOException {
        Map<String, Object> api = ProjectJson.object(ProjectJson.read("api/flatsdl.json"));
        for (String group : List.of("exports", "helpers")) {
            for (Object entry : ProjectJson.list(api.get(group))) {
                Map<String, Object> function = ProjectJson.object(entry);
                if (call.equals(function.get("name"))) {
                    return ProjectJson.list(function.get("args")).stream().map(a -> (String) ProjectJson.object(a).get("name")).toList();
                }
            }
        }
        throw new IllegalArgumentException("the description has no " + call);
    }

    /** A JSON argument as the Java value of the parameter, or REFUSED when no Java value of that type is it. */
    private static Object convert(Object value, Class<?> type, Map<String, Object> kept) {
        if (value instanceof String s && s.startsWith("@")) {
            Object own = switch (s) {
                case "@renderer" -> renderer;
                case "@window" -> window;
                case "@eve" -> eve;
                default -> {
                    if (!kept.containsKey(s.substring(1))) {
                        throw new IllegalArgumentException("no such value " + s);
                    }
                    yield kept.get(s.substring(1)); // what an earlier step kept under that name
                }
            };
            return type.isInstance(own) ? own : REFUSED;
        }
        if (value == null) {
            return type.isPrimitive() ? REFUSED : null;
        }
        if (value instanceof Map<?, ?> map && map.containsKey("rgba")) {
            if (type != byte[].class) {
                return REFUSED;
            }
            List<Object> values = ProjectJson.list(map.get("rgba"));
            byte[] bytes = new byte[values.size()];
            for (int i = 0; i < bytes.length; i++) {
                bytes[i] = (byte) ((BigDecimal) values.get(i)).intValue();
            }
            return bytes;
        }
        if (value instanceof Map<?, ?> text) {
            String string = (String) text.get("text");
            if (type == char.class) {
                // A character: one, or no Java value at all.
                return string.length() == 1 ? string.charAt(0) : REFUSED;
            }
            return type == String.class ? string : REFUSED;
        }
        if (value instanceof Boolean flag) {
            return type == boolean.class ? flag : REFUSED;
        }
        BigDecimal number = (BigDecimal) value;
        try {
            if (type == int.class) {
                return number.intValueExact();
            }
            if (type == long.class) {
                return number.longValueExact();
            }
        } catch (ArithmeticException e) {
            return REFUSED;
        }
        return type == double.class ? number.doubleValue() : REFUSED;
    }

    /** A JSON argument as Java source. */
    private static String literal(Object value) {
        if (value == null) {
            return "null";
        }
        if (value instanceof String s) {
            return s.substring(1);
        }
        if (value instanceof Boolean flag) {
            return flag.toString();
        }
        if (value instanceof Map<?, ?> map && map.containsKey("rgba")) {
            return "new byte[" + ProjectJson.list(map.get("rgba")).size() + "]";
        }
        if (value instanceof Map<?, ?> text) {
            return '"' + (String) text.get("text") + '"';
        }
        BigDecimal number = (BigDecimal) value;
        boolean whole = number.stripTrailingZeros().scale() <= 0;
        if (whole && (number.abs().compareTo(BigDecimal.valueOf(Integer.MAX_VALUE)) > 0)) {
            return number.toPlainString() + "L";
        }
        return whole ? number.toBigInteger().toString() : number.toPlainString();
    }

    private static void run(Map<String, Object> testCase, Map<String, Method> methods) throws Exception {
        // Each case starts from an empty queue.
        Flatsdl.drain(eve);
        Map<String, Object> kept = new HashMap<>();
        for (Object s : ProjectJson.list(testCase.get("steps"))) {
            Map<String, Object> step = ProjectJson.object(s);
            String name = (String) step.get("call");
            List<Object> args = ProjectJson.list(step.get("args"));
            Method method = methods.get(name + "/" + args.size());
            assertNotNull(method, name + " with " + args.size() + " arguments");
            Parameter[] params = method.getParameters();
            Object[] values = new Object[args.size()];
            int refusedAt = -1;
            for (int i = 0; i < values.length; i++) {
                values[i] = convert(args.get(i), params[i].getType(), kept);
                if (values[i] == REFUSED && refusedAt < 0) {
                    refusedAt = i;
                }
            }
            String wanted = (String) step.get("error");
            if (refusedAt >= 0) {
                assertNotNull(wanted, name + ": argument " + params[refusedAt].getName() + " has no Java value");
                assertEquals(wanted, described(name).get(refusedAt));
                refusedByCompiler(name, args, refusedAt);
                continue;
            }
            Object result;
            try {
                result = method.invoke(null, values);
            } catch (InvocationTargetException e) {
                // A helper's NULL is an SdlException with SDL2's text, where the table has null.
                if (e.getCause() instanceof SdlException && step.containsKey("result") && step.get("result") == null) {
                    continue;
                }
                assertNotNull(wanted, name + " threw " + e.getCause());
                IllegalArgumentException refusal = assertInstanceOf(IllegalArgumentException.class, e.getCause());
                assertTrue(refusal.getMessage().startsWith(name + ": " + wanted + " "), refusal.getMessage());
                assertTrue(refusal.getMessage().contains((String) step.getOrDefault("says", "")), refusal.getMessage());
                continue;
            }
            if (wanted != null) {
                fail(name + " took " + Arrays.toString(values) + ", which must be refused at " + wanted);
            }
            if (step.containsKey("as")) {
                kept.put((String) step.get("as"), result);
            }
            if (step.containsKey("result")) {
                expect(name, method, step.get("result"), result);
            }
            if (step.containsKey("one_of")) {
                assertTrue(ProjectJson.list(step.get("one_of")).contains(result), name + " gave " + result);
            }
        }
        if (testCase.containsKey("bytes")) {
            for (Map.Entry<String, Object> e : ProjectJson.object(testCase.get("bytes")).entrySet()) {
                byte[] got = Arrays.copyOf((byte[]) kept.get(e.getKey()), 4);
                byte[] want = new byte[4];
                for (int i = 0; i < 4; i++) {
                    want[i] = (byte) ((BigDecimal) ProjectJson.list(e.getValue()).get(i)).intValue();
                }
                assertArrayEquals(want, got, e.getKey());
            }
        }
    }

    private static void expect(String name, Method method, Object wanted, Object result) {
        if (wanted == null) {
            assertNull(result, name + " answers NULL with null");
        } else if (wanted instanceof Boolean flag) {
            assertEquals(flag, result, name);
        } else if (wanted instanceof BigDecimal number) {
            assertEquals(number.longValueExact(), ((Number) result).longValue(), name);
        } else {
            switch ((String) wanted) {
                case "void" -> assertEquals(void.class, method.getReturnType(), name);
                case "negative" -> assertTrue(((Number) result).doubleValue() < 0, name + " gave " + result);
                case "nonnegative" -> assertTrue(((Number) result).doubleValue() >= 0, name + " gave " + result);
                case "handle" -> assertInstanceOf(Handle.class, result, name);
                case "any" -> { }
                default -> fail("no such expectation " + wanted);
            }
        }
    }

    /** The call, written as source, must fail to compile, and first at the given argument. */
    private static void refusedByCompiler(String name, List<Object> args, int at) throws Exception {
        StringBuilder call = new StringBuilder("Flatsdl." + name + "(");
        int start = 0;
        int end = 0;
        String head = "package dev.flatsdl; class Edge { void call(Renderer renderer, Window window, Eve eve) { ";
        for (int i = 0; i < args.size(); i++) {
            if (i > 0) {
                call.append(", ");
            }
            if (i == at) {
                start = head.length() + call.length();
            }
            call.append(literal(args.get(i)));
            if (i == at) {
                end = head.length() + call.length();
            }
        }
        String source = head + call + "); } }";
        JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
        DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
        Path out = Files.createTempDirectory("flatsdl-edge");
        String classes = Path.of(Flatsdl.class.getProtectionDomain().getCodeSource().getLocation().toURI()).toString();
        JavaFileObject file = new SimpleJavaFileObject(URI.create("string:///dev/flatsdl/Edge.java"),
                JavaFileObject.Kind.SOURCE) {
            @Override
            public CharSequence getCharContent(boolean ignoreEncodingErrors) {
                return source;
            }
        };
        boolean compiled = compiler.getTask(null, null, diagnostics,
                new ArrayList<>(List.of("-classpath", classes, "-d", out.toString(), "-proc:none")), null,
                List.of(file)).call();
        assertTrue(!compiled, "the compiler took " + call + ")");
        Diagnostic<? extends JavaFileObject> first = diagnostics.getDiagnostics().stream()
                .filter(d -> d.getKind() == Diagnostic.Kind.ERROR).findFirst().orElseThrow();
        assertTrue(first.getStartPosition() >= start && first.getStartPosition() < end,
                "the compiler's refusal is not at the argument " + source.substring(start, end) + ": " + first);
    }
}
