# Build settings shared by the libraries, the tests, the examples and the
# benchmarks: strict warnings as errors, and the sanitizers when asked for.
add_library(flatsdl_flags INTERFACE)
target_compile_options(flatsdl_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)
# Debug information and __FILE__ name the sources relative to the source
# tree (./glasspane/glasspane.cpp, ./build), so that what is built carries
# nothing of the folder it was built in and two clones at different paths
# build the same bytes. A build folder outside the tree is mapped on its own
# (the last map that matches wins).
target_compile_options(flatsdl_flags INTERFACE "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
file(RELATIVE_PATH binary_from_source "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
if(binary_from_source MATCHES "^\\.\\./")
  target_compile_options(flatsdl_flags INTERFACE "-ffile-prefix-map=${PROJECT_BINARY_DIR}=./build")
endif()
# An SDL2 from a prefix of its own (the cross builds' SDL2, built once into a
# cache folder of this machine) is named by its place in that prefix: SDL2/include/SDL2/SDL.h.
get_filename_component(sdl2_prefix "${SDL2_DIR}/../../.." ABSOLUTE)
if(SDL2_DIR AND NOT sdl2_prefix MATCHES "^/usr(/|$)")
  target_compile_options(flatsdl_flags INTERFACE "-ffile-prefix-map=${sdl2_prefix}=SDL2")
endif()
if(FLATSDL_SANITIZE)
  target_compile_options(flatsdl_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(flatsdl_flags INTERFACE -fsanitize=address,undefined)
endif()
if(FLATSDL_FUZZ)
  # Coverage for libFuzzer in the libraries; its main goes into the harness.
  target_compile_options(flatsdl_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()

# The deliverables go to lib/. Other builds of the same tree (instrumented,
# or by a second compiler) put their own copies in a folder of their own and
# record that folder instead, so no build overwrites another's libraries and
# each test binary loads the build it was made with.
if(FLATSDL_SANITIZE)
  set(default_folder lib-sanitize)
else()
  set(default_folder lib)
endif()
set(FLATSDL_LIB_FOLDER "${default_folder}" CACHE STRING
  "Folder below the source root that receives the libraries")
# A package's libraries are built into a folder of their own but record
# lib/, where the package puts them.
set(FLATSDL_LIB_IDENTITY_FOLDER "${FLATSDL_LIB_FOLDER}" CACHE STRING
  "Folder the libraries' recorded identity ../../FOLDER/NAME.so names")

# flatsdl_library(NAME): the shared library NAME from NAME/NAME.cpp, with its
# header NAME/NAME.h. Every library is made the same way:
#  - NAME.so (no "lib" prefix) in <source>/lib, whatever the build folder
#    (on Windows NAME.dll with its import library NAME.dll.a; for the web an
#    archive, linked with SDL2 into one module by bindings/web);
#  - its recorded identity is ../../lib/NAME.so (soname, or install name on
#    macOS), so a host two folders below the root finds it from there;
#  - hidden visibility, and NAME_API in the header marks the exports;
#  - C++17 without exceptions or RTTI, linked to SDL2 and the C runtime only.
# What `cmake --install` lays out is a second link of the same source, whose
# identity is its plain file name (see flatsdl_install_library).
function(flatsdl_library name)
  set(file "${name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  if(EMSCRIPTEN)
    # The web has no shared libraries: each is an archive, and all four are
    # linked with SDL2 into one WebAssembly module (bindings/web).
    add_library(${name} STATIC "${name}/${name}.cpp" "${name}/${name}.h")
  else()
    add_library(${name} SHARED "${name}/${name}.cpp" "${name}/${name}.h")
  endif()
  flatsdl_library_settings(${name} ${name} "${PROJECT_SOURCE_DIR}/${FLATSDL_LIB_FOLDER}"
    "../../${FLATSDL_LIB_IDENTITY_FOLDER}/${file}")

  if(FLATSDL_INSTALL AND NOT EMSCRIPTEN)
    flatsdl_install_library(${name} "${file}")
  endif()
endfunction()

# flatsdl_library_settings(TARGET NAME FOLDER IDENTITY): how library NAME's
# target is compiled and linked, into FOLDER. IDENTITY is the soname (or
# install name) it records; empty leaves the linker's own, the file name.
function(flatsdl_library_settings target name folder identity)
  string(TOUPPER "${name}" upper)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${name}"
    PREFIX ""
    IMPORT_PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "$<1:${folder}>"
    RUNTIME_OUTPUT_DIRECTORY "$<1:${folder}>"
    # C++17 exactly, not whatever newer standard the compiler defaults to.
    CXX_STANDARD 17
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(identity)
    set_target_properties(${target} PROPERTIES NO_SONAME ON)
  endif()
  if(WIN32)
    # The import library goes beside its DLL.
    set_target_properties(${target} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY "$<1:${folder}>")
  endif()
  target_compile_features(${target} PRIVATE cxx_std_17)
  target_include_directories(${target} PUBLIC
    "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/${name}>" "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/common>"
    "$<INSTALL_INTERFACE:include/flatsdl>")
  if(WIN32)
    target_compile_definitions(${target} PRIVATE "${upper}_API=__declspec(dllexport)")
  else()
    target_compile_definitions(${target} PRIVATE "${upper}_API=__attribute__((visibility(\"default\")))")
  endif()
  # printf stays printf: GCC would turn printf("%s\n", s) into puts(s).
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti -fno-builtin-printf)
  if(NOT WIN32 AND NOT EMSCRIPTEN)
    # Calls into SDL2 go straight through the GOT, one jump fewer each (a
    # DLL calls through its import table anyway; WebAssembly has no PLT).
    target_compile_options(${target} PRIVATE -fno-plt)
  endif()
  target_link_libraries(${target} PUBLIC SDL2::SDL2 PRIVATE flatsdl_flags)
  if(MINGW)
    # The C++ compiler driver would bring libgcc's and libstdc++'s DLLs along;
    # no code here needs them, so a DLL imports SDL2.dll and the C runtime only.
    # No link time in the PE header, and the linker's default image base
    # rather than one hashed from the output's full path: the same sources
    # give the same DLL in any folder (Windows relocates DLLs in any case).
    target_link_options(${target} PRIVATE -static-libgcc -static-libstdc++ "LINKER:--no-undefined"
      "LINKER:--no-insert-timestamp" "LINKER:--disable-auto-image-base")
  endif()
  if(APPLE AND identity)
    target_link_options(${target} PRIVATE "LINKER:-install_name,${identity}")
  elseif(NOT WIN32 AND NOT EMSCRIPTEN)
    # --as-needed drops the C++ runtime that the compiler driver adds but no
    # code here uses; --no-undefined catches a missing SDL2 symbol at link
    # time; the version script (generated from the header) names the
    # library's exports and keeps everything else local, so a stray
    # default-visibility function never reaches the dynamic symbol table.
    # In the fuzz build Clang's sanitizer and coverage runtimes come with the
    # harness, so the libraries leave those symbols to it.
    set(map "${PROJECT_SOURCE_DIR}/cmake/exports/${name}.map")
    set(no_undefined "LINKER:--no-undefined")
    if(FLATSDL_FUZZ)
      set(no_undefined)
    endif()
    # -static-libgcc: on 32-bit ARM the 64-bit arithmetic of the drawing
    # guards calls libgcc's helpers, which go into the library rather than
    # making it need libgcc_s.so.1 beside SDL2 and the C runtime.
    target_link_options(${target} PRIVATE -static-libgcc
      "LINKER:--as-needed" ${no_undefined} "LINKER:--version-script=${map}")
    if(identity)
      target_link_options(${target} PRIVATE "LINKER:-soname,${identity}")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
  endif()
endfunction()

# flatsdl_install_library(NAME FILE): what `cmake --install` lays out for one
# library under the prefix P: P/lib/FILE, its header in P/include/flatsdl/,
# P/lib/pkgconfig/NAME.pc, and its target in the flatsdl CMake package.
# The installed FILE records its plain file name as its identity, so a
# program linked against it finds it through its own RUNPATH (which CMake
# sets for an imported library in the build tree and pkg-config's Libs
# give), from any folder; the build's lib/ keeps ../../lib/FILE for hosts
# that ship in that two-folder layout.
function(flatsdl_install_library name file)
  add_library(${name}_installed SHARED "${name}/${name}.cpp" "${name}/${name}.h")
  flatsdl_library_settings(${name}_installed ${name} "${PROJECT_BINARY_DIR}/installed-lib" "")
  set_target_properties(${name}_installed PROPERTIES EXPORT_NAME ${name})
  install(TARGETS ${name}_installed EXPORT flatsdlTargets
    LIBRARY DESTINATION lib RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
  install(FILES "${PROJECT_SOURCE_DIR}/${name}/${name}.h" DESTINATION include/flatsdl)
  set(FLATSDL_PC_NAME "${name}")
  set(FLATSDL_PC_FILE "${file}")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/flatsdl.pc.in"
    "${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc" DESTINATION lib/pkgconfig)
endfunction()

# The CMake package, the shared export header and the bindings, once for
# all four libraries.
function(flatsdl_install_package)
  install(FILES "${PROJECT_SOURCE_DIR}/common/flatsdl_api.h" DESTINATION include/flatsdl)
  include(CMakePackageConfigHelpers)
  install(EXPORT flatsdlTargets NAMESPACE flatsdl:: DESTINATION lib/cmake/flatsdl)
  configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/flatsdlConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/flatsdlConfig.cmake" INSTALL_DESTINATION lib/cmake/flatsdl)
  write_basic_package_version_file("${PROJECT_BINARY_DIR}/flatsdlConfigVersion.cmake"
    COMPATIBILITY SameMinorVersion)
  install(FILES "${PROJECT_BINARY_DIR}/flatsdlConfig.cmake"
    "${PROJECT_BINARY_DIR}/flatsdlConfigVersion.cmake" DESTINATION lib/cmake/flatsdl)
  # Each binding finds the libraries from its own folder: ../../lib in the
  # source tree, ../../../lib from P/share/flatsdl/<host>. The web binding
  # belongs to the web build (scripts/web.sh), not to this install, and
  # Maven's and cargo's build folders (target) to no install.
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/bindings/" DESTINATION share/flatsdl
    PATTERN "__pycache__" EXCLUDE PATTERN "node_modules" EXCLUDE PATTERN "test" EXCLUDE PATTERN "CMakeLists.txt" EXCLUDE
    PATTERN "target" EXCLUDE
    PATTERN "*.pyx" EXCLUDE PATTERN "web" EXCLUDE)
endfunction()
