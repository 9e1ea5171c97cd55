# find_package(flatsdl CONFIG) for the Windows zip: flatsdl::glasspane,
# flatsdl::brushwork, flatsdl::inputwell and flatsdl::clockwork, each
# bringing SDL2 (the zip's own, as SDL2::SDL2 unless the project has one)
# and SDL_MAIN_HANDLED, since no SDL2main comes with the zip. MinGW links
# through lib/mingw/*.dll.a, MSVC through lib/msvc/*.lib; at run time the
# DLLs in bin/ must be beside the program or on PATH.
get_filename_component(_flatsdl_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(MSVC)
  set(_flatsdl_implib "${_flatsdl_prefix}/lib/msvc/%s.lib")
else()
  set(_flatsdl_implib "${_flatsdl_prefix}/lib/mingw/%s.dll.a")
endif()

function(_flatsdl_import target name implib)
  string(REPLACE "%s" "${name}" implib "${_flatsdl_implib}")
  add_library(${target} SHARED IMPORTED)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${_flatsdl_prefix}/bin/${name}.dll"
    IMPORTED_IMPLIB "${implib}")
endfunction()

if(NOT TARGET SDL2::SDL2)
  if(MSVC)
    _flatsdl_import(SDL2::SDL2 SDL2 "")
  else()
    add_library(SDL2::SDL2 SHARED IMPORTED)
    set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${_flatsdl_prefix}/bin/SDL2.dll"
      IMPORTED_IMPLIB "${_flatsdl_prefix}/lib/mingw/libSDL2.dll.a")
  endif()
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_flatsdl_prefix}/include/SDL2"
    INTERFACE_COMPILE_DEFINITIONS SDL_MAIN_HANDLED)
endif()
foreach(_flatsdl_name glasspane brushwork inputwell clockwork)
  if(NOT TARGET flatsdl::${_flatsdl_name})
    _flatsdl_import(flatsdl::${_flatsdl_name} ${_flatsdl_name} "")
    set_target_properties(flatsdl::${_flatsdl_name} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${_flatsdl_prefix}/include/flatsdl"
      INTERFACE_LINK_LIBRARIES SDL2::SDL2)
  endif()
endforeach()
set(flatsdl_FOUND TRUE)
