package dev.flatsdl;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.math.BigDecimal;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;

/** The binding against api/flatsdl.json: every export, helper, constant and layout, as the description has them. */
class DescriptionTest {
    private final Map<String, Object> api = ProjectJson.object(ProjectJson.read("api/flatsdl.json"));

    DescriptionTest() throws Exception {
    }

    /** The Java type a C type of the description is in this binding. */
    private Class<?> javaType(String ctype) throws ClassNotFoundException {
        Map<String, Object> type = ProjectJson.object(ProjectJson.object(api.get("types")).get(ctype));
        return switch ((String) type.get("kind")) {
            case "void" -> void.class;
            case "bool" -> boolean.class;
            case "int" -> Boolean.TRUE.equals(type.get("signed")) ? int.class : long.class;
            case "double" -> double.class;
            case "string", "text" -> String.class;
            case "char" -> char.class;
            case "bytes" -> byte[].class;
            case "handle" -> Class.forName("dev.flatsdl." + type.get("handle"));
            default -> throw new AssertionError("no Java type for " + ctype);
        };
    }

    private static Method method(String name, int arity) {
        return Arrays.stream(Flatsdl.class.getMethods())
                .filter(m -> m.getName().equals(name) && m.getParameterCount() == arity
                        && Modifier.isStatic(m.getModifiers()))
                .findFirst().orElse(null);
    }

    private void signature(Map<String, Object> function, boolean helper) throws Exception {
        String name = (String) function.get("name");
        List<Object> args = ProjectJson.list(function.get("args"));
        int required = (int) args.stream().map(ProjectJson::object).filter(a -> !a.containsKey("default")).count();
        for (int arity = required; arity <= args.size(); arity++) {
            Method m = method(name, arity);
            assertNotNull(m, name + " with " + arity + " arguments");
            String result = (String) function.get("result");
            Class<?> wanted = helper && result.equals("pixels") ? byte[].class : javaType(result);
            assertEquals(wanted, m.getReturnType(), name + "'s result");
            for (int i = 0; i < arity; i++) {
                Map<String, Object> arg = ProjectJson.object(args.get(i));
                assertEquals(javaType((String) arg.get("type")), m.getParameterTypes()[i], name + "'s " + arg.get("name"));
                if (!helper) {
                    assertEquals(arg.get("name"), m.getParameters()[i].getName(), name + "'s argument " + i);
                }
            }
        }
    }

    @Test
    void everyExportAndHelperBySignature() {
        List<Executable> checks = new ArrayList<>();
        for (Object e : ProjectJson.list(api.get("exports"))) {
            checks.add(() -> signature(ProjectJson.object(e), false));
        }
        for (Object h : ProjectJson.list(api.get("helpers"))) {
            checks.add(() -> signature(ProjectJson.object(h), true));
        }
        assertAll(checks);
    }

    @Test
    void constantsLayoutsAndVersion() throws Exception {
        List<Executable> checks = new ArrayList<>();
        for (Object c : ProjectJson.list(api.get("constants"))) {
            Map<String, Object> constant = ProjectJson.object(c);
            checks.add(() -> assertEquals(((BigDecimal) constant.get("value")).intValueExact(),
                    Constants.class.getField((String) constant.get("name")).getInt(null), (String) constant.get("name")));
        }
        for (Map.Entry<String, Object> e : ProjectJson.object(api.get("SDL_Event")).entrySet()) {
            checks.add(() -> assertEquals(((BigDecimal) e.getValue()).intValueExact(),
                    Constants.class.getField("EVENT_" + e.getKey().toUpperCase()).getInt(null), e.getKey()));
        }
        String bits = System.getProperty("sun.arch.data.model", "64") + "-bit";
        Map<String, Object> layout = ProjectJson.object(ProjectJson.object(api.get("EveRecord")).get(bits));
        checks.add(() -> assertEquals(((BigDecimal) layout.get("size")).longValue(), Eve.SIZE, "the holder's size"));
        for (Object f : ProjectJson.list(layout.get("fields"))) {
            Map<String, Object> field = ProjectJson.object(f);
            String name = ((String) field.get("name")).toUpperCase();
            if (!name.equals("EVENT")) {
                checks.add(() -> assertEquals(((BigDecimal) field.get("offset")).longValue(),
                        Eve.class.getDeclaredField(name).getLong(null), "the holder's " + name));
            }
        }
        checks.add(() -> assertEquals(api.get("version"), Constants.VERSION));
        for (Object d : ProjectJson.list(api.get("data"))) {
            checks.add(() -> assertNotNull(method((String) ProjectJson.object(d).get("name"), 0), "the data symbol"));
        }
        assertAll(checks);
    }

    /** The holder's layout on each target the jars carry natives for, from its sizes of a pointer and a C
     *  long: 64-bit Windows has 4-byte longs, and the description's 64-bit layout all the same. */
    @Test
    void holderLayoutOnEveryTarget() {
        record Case(String target, Eve.Target sizes, String bits) {
        }
        Case[] cases = {
                new Case("linux-x86-64", new Eve.Target(8, 8), "64-bit"),
                new Case("linux-aarch64", new Eve.Target(8, 8), "64-bit"),
                new Case("windows-x86-64", new Eve.Target(8, 4), "64-bit"),
                new Case("linux-arm (armhf)", new Eve.Target(4, 4), "32-bit"),
        };
        List<Executable> checks = new ArrayList<>();
        for (Case c : cases) {
            Map<String, Object> layout = ProjectJson.object(ProjectJson.object(api.get("EveRecord")).get(c.bits()));
            List<Long> want = new ArrayList<>();
            for (String name : List.of("x", "y", "button")) {
                want.add(ProjectJson.list(layout.get("fields")).stream().map(ProjectJson::object).filter(f -> name.equals(f.get("name")))
                        .map(f -> ((BigDecimal) f.get("offset")).longValue()).findFirst().orElseThrow());
            }
            want.add(((BigDecimal) layout.get("size")).longValue());
            checks.add(() -> assertEquals(want, Arrays.stream(Eve.layout(c.sizes())).boxed().toList(), c.target()));
        }
        assertAll(checks);
    }

    /** A fresh process with FLATSDL_LIB_DIR set: the folder it names is the one used, and a missing
     *  library is named with the folder looked in. */
    @Test
    void flatsdlLibDirNamesTheLibrariesFolder() throws Exception {
        Path empty = Files.createTempDirectory("flatsdl-empty");
        Path lib = Path.of(System.getProperty("flatsdl.root", "../../.."), "lib").toAbsolutePath().normalize();
        String missing = "glasspane" + Libraries.SUFFIX + " is missing (looked in FLATSDL_LIB_DIR=" + empty + ")";
        Object[][] cases = {{empty, 1, missing}, {lib, 0, "ticks "}};
        for (Object[] c : cases) {
            String output = Child.run(LoadOnly.class, Map.of("FLATSDL_LIB_DIR", c[0].toString()));
            assertTrue(output.startsWith((Integer) c[1] + " ") && output.contains((String) c[2]), c[0] + ": " + output);
        }
    }
}
