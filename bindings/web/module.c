/* The web module's own translation unit: everything in it comes from the
 * four libraries and SDL2, linked in by bindings/web/CMakeLists.txt. */
typedef int flatsdl_web_module;
