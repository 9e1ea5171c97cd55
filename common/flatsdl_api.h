/*
 * The export macro of the four flatsdl headers, defined once. Each header
 * marks its exports with its own NAME_API, which is FLATSDL_IMPORT unless
 * that library's build defines it (to export). A Windows host imports from
 * the DLL: an MSVC host needs dllimport to read data such as
 * sdl_initialized. Elsewhere a host needs nothing.
 */
#ifndef FLATSDL_API_H
#define FLATSDL_API_H

#ifdef _WIN32
#define FLATSDL_IMPORT __declspec(dllimport)
#else
#define FLATSDL_IMPORT
#endif

#endif /* FLATSDL_API_H */
