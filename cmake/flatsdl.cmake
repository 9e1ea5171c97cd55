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
function(flatsdl_library name)
  string(TOUPPER "${name}" upper)
  set(file "${name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  set(identity "../../${FLATSDL_LIB_IDENTITY_FOLDER}/${file}")

  if(EMSCRIPTEN)
    # The web has no shared libraries: each is an archive, and all four are
    # linked with SDL2 into one WebAssembly module (bindings/web).
    add_library(${name} STATIC "${name}/${name}.cpp" "${name}/${name}.h")
  else()
    add_library(${name} SHARED "${name}/${name}.cpp" "${name}/${name}.h")
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    IMPORT_PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "$<1:${PROJECT_SOURCE_DIR}/${FLATSDL_LIB_FOLDER}>"
    RUNTIME_OUTPUT_DIRECTORY "$<1:${PROJECT_SOURCE_DIR}/${FLATSDL_LIB_FOLDER}>"
    NO_SONAME ON
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    # The import library goes beside its DLL.
    set_target_properties(${name} PROPERTIES
      ARCHIVE_OUTPUT_DIRECTORY "$<1:${PROJECT_SOURCE_DIR}/${FLATSDL_LIB_FOLDER}>")
  endif()
  target_compile_features(${name} PRIVATE cxx_std_17)
  target_include_directories(${name} PUBLIC
    "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/${name}>" "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/common>"
    "$<INSTALL_INTERFACE:include/flatsdl>")
  if(WIN32)
    target_compile_definitions(${name} PRIVATE "${upper}_API=__declspec(dllexport)")
  else()
    target_compile_definitions(${name} PRIVATE "${upper}_API=__attribute__((visibility(\"default\")))")
  endif()
  # printf stays printf: GCC would turn printf("%s\n", s) into puts(s).
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti -fno-builtin-printf)
  if(NOT WIN32 AND NOT EMSCRIPTEN)
    # Calls into SDL2 go straight through the GOT, one jump fewer each (a
    # DLL calls through its import table anyway; WebAssembly has no PLT).
    target_compile_options(${name} PRIVATE -fno-plt)
  endif()
  target_link_libraries(${name} PUBLIC SDL2::SDL2 PRIVATE flatsdl_flags)
  if(MINGW)
    # The C++ compiler driver would bring libgcc's and libstdc++'s DLLs along;
    # no code here needs them, so a DLL imports SDL2.dll and the C runtime only.
    target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++ "LINKER:--no-undefined")
  endif()
  if(APPLE)
    target_link_options(${name} PRIVATE "LINKER:-install_name,${identity}")
  elseif(NOT WIN32 AND NOT EMSCRIPTEN)
    # --as-needed drops the C++ runtime that the compiler driver adds but no
    # code here uses; --no-undefined catches a missing SDL2 symbol at link
    # time; the version script (generated from the header) names the
    # library's exports and keeps everything else local, so a stray
    # default-visibility function never reaches the dynamic symbol table.
    set(map "${PROJECT_SOURCE_DIR}/cmake/exports/${name}.map")
    target_link_options(${name} PRIVATE
      "LINKER:-soname,${identity}" "LINKER:--as-needed" "LINKER:--no-undefined"
      "LINKER:--version-script=${map}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${map}")
  endif()

  if(FLATSDL_HOSTS AND NOT CMAKE_CROSSCOMPILING)
    flatsdl_install_library(${name} "${file}")
  endif()
endfunction()

# flatsdl_install_library(NAME FILE): what `cmake --install` lays out for one
# library under the prefix P: P/lib/FILE (its identity ../../lib/FILE holds
# there too), its header in P/include/flatsdl/, P/lib/pkgconfig/NAME.pc, and
# its target in the flatsdl CMake package.
function(flatsdl_install_library name file)
  install(TARGETS ${name} EXPORT flatsdlTargets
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
  # belongs to the web build (scripts/web.sh), not to this install.
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/bindings/" DESTINATION share/flatsdl
    PATTERN "__pycache__" EXCLUDE PATTERN "node_modules" EXCLUDE PATTERN "test" EXCLUDE
    PATTERN "test_*" EXCLUDE
    PATTERN "*_test.*" EXCLUDE PATTERN "*.png" EXCLUDE PATTERN "CMakeLists.txt" EXCLUDE
    PATTERN "*.pyx" EXCLUDE PATTERN "web" EXCLUDE)
endfunction()
