# Build settings shared by the libraries, the tests, the examples and the
# benchmarks: strict warnings as errors, and the sanitizers when asked for.
add_library(flatsdl_flags INTERFACE)
target_compile_options(flatsdl_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)
if(FLATSDL_SANITIZE)
  target_compile_options(flatsdl_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(flatsdl_flags INTERFACE -fsanitize=address,undefined)
endif()

# The deliverables go to lib/. The instrumented build puts its own copies in
# lib-sanitize/ and records that folder instead, so neither build overwrites
# the other's libraries and each test binary loads the build it was made with.
if(FLATSDL_SANITIZE)
  set(FLATSDL_LIB_FOLDER lib-sanitize)
else()
  set(FLATSDL_LIB_FOLDER lib)
endif()

# flatsdl_library(NAME): the shared library NAME from NAME/NAME.cpp, with its
# header NAME/NAME.h. Every library is made the same way:
#  - NAME.so (no "lib" prefix) in <source>/lib, whatever the build folder;
#  - its recorded identity is ../../lib/NAME.so (soname, or install name on
#    macOS), so a host two folders below the root finds it from there;
#  - hidden visibility, and NAME_API in the header marks the exports;
#  - C++17 without exceptions or RTTI, linked to SDL2 and the C runtime only.
function(flatsdl_library name)
  string(TOUPPER "${name}" upper)
  set(file "${name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  set(identity "../../${FLATSDL_LIB_FOLDER}/${file}")

  add_library(${name} SHARED "${name}/${name}.cpp" "${name}/${name}.h")
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "$<1:${PROJECT_SOURCE_DIR}/${FLATSDL_LIB_FOLDER}>"
    RUNTIME_OUTPUT_DIRECTORY "$<1:${PROJECT_SOURCE_DIR}/${FLATSDL_LIB_FOLDER}>"
    NO_SONAME ON
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_features(${name} PRIVATE cxx_std_17)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/${name}")
  if(WIN32)
    target_compile_definitions(${name} PRIVATE "${upper}_API=__declspec(dllexport)")
  else()
    target_compile_definitions(${name} PRIVATE "${upper}_API=__attribute__((visibility(\"default\")))")
  endif()
  # printf stays printf: GCC would turn printf("%s\n", s) into puts(s).
  # -fno-plt: calls into SDL2 go straight through the GOT, one jump fewer each.
  # -fno-tree-slp-vectorize: a rectangle's four ints are stored as they are,
  # not first packed into a vector register (seven instructions for four).
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti -fno-builtin-printf -fno-plt -fno-tree-slp-vectorize)
  target_link_libraries(${name} PUBLIC SDL2::SDL2 PRIVATE flatsdl_flags)
  if(APPLE)
    target_link_options(${name} PRIVATE "LINKER:-install_name,${identity}")
  elseif(NOT WIN32)
    # --as-needed drops the C++ runtime that the compiler driver adds but no
    # code here uses; --no-undefined catches a missing SDL2 symbol at link
    # time; the version script hides the linker's section markers.
    target_link_options(${name} PRIVATE
      "LINKER:-soname,${identity}" "LINKER:--as-needed" "LINKER:--no-undefined"
      "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/exports.map")
  endif()
endfunction()
