/*
 * A host that loads glasspane at run time, starts SDL2 through it and
 * unloads it again: the C runtime runs the shutdown registered at start-up
 * when the library goes, so SDL2 is down afterwards.
 *
 *   unload PATH-TO-glasspane
 */
#include <SDL.h>
#include <stdbool.h>
#include <stdio.h>

#include <string.h>

#ifdef _WIN32
#include <windows.h>
typedef HMODULE Library;
#define load(path) LoadLibraryA(path)
#define unload(library) FreeLibrary(library)
static void find(Library library, const char *name, void *function, size_t size)
{
    FARPROC address = GetProcAddress(library, name);
    memcpy(function, &address, size);
}
#else
#include <dlfcn.h>
typedef void *Library;
#define load(path) dlopen(path, RTLD_NOW | RTLD_LOCAL)
#define unload(library) dlclose(library)
static void find(Library library, const char *name, void *function, size_t size)
{
    void *address = dlsym(library, name);
    memcpy(function, &address, size);
}
#endif

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: unload PATH-TO-glasspane\n");
        return 2;
    }
    Library library = load(argv[1]);
    if (library == NULL) {
        fprintf(stderr, "cannot load %s\n", argv[1]);
        return 2;
    }
    bool (*start)(void) = NULL;
    find(library, "sdl_init", &start, sizeof start);
    if (start == NULL || !start()) {
        fprintf(stderr, "sdl_init failed\n");
        return 2;
    }
    const bool before = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    unload(library);
    const bool after = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    printf("video before unloading %d, after %d\n", before, after);
    return before && !after ? 0 : 1;
}
