package dev.flatsdl;

/**
 * What every handle knows of its life. A handle dies when a call releases it
 * (freeRender, freeEve, closeWin, free_surface), when the handle it belongs to
 * dies (a texture with its renderer, a renderer or the window's surface with
 * its window), and, for SDL2's own objects, when closeWin shuts SDL2 down. A
 * dead handle passed to any call is refused before the call with an
 * IllegalArgumentException naming the export and the argument, instead of
 * reaching SDL2 as freed memory.
 */
public abstract class Handle {
    // Bumped by closeWin: SDL2's objects made before it are freed memory.
    private static int generation;

    private final Handle owner;
    private final int born;
    private final boolean sdl;
    private boolean released;

    Handle(Handle owner, boolean sdl) {
        this.owner = owner;
        this.sdl = sdl;
        this.born = generation;
    }

    /** Whether the handle may still be passed to a call. */
    public final boolean isLive() {
        return !released && (!sdl || born == generation) && (owner == null || owner.isLive());
    }

    final void check(String export, String argument) {
        if (!isLive()) {
            throw new IllegalArgumentException(export + ": " + argument + " is a released "
                    + getClass().getSimpleName().toLowerCase()
                    + (released ? "" : owner != null && !owner.isLive()
                            ? " (released with its " + owner.getClass().getSimpleName().toLowerCase() + ")"
                            : " (closeWin shut SDL2 down)"));
        }
    }

    final boolean hasOwner() {
        return owner != null;
    }

    final void release() {
        released = true;
    }

    static void shutDown() {
        generation++;
    }
}
