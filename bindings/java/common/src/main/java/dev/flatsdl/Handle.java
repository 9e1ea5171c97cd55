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
    // Bumped by every release: a handle found live since the last one is
    // live still, so a call checks one field against it, not the owners.
    private static long releases;

    private final Handle owner;
    private final int born;
    private final boolean sdl;
    private boolean released;
    private long liveSince = -1;

    Handle(Handle owner, boolean sdl) {
        this.owner = owner;
        this.sdl = sdl;
        this.born = generation;
    }

    /** Whether the handle may still be passed to a call. */
    public final boolean isLive() {
        for (Handle h = this; h != null; h = h.owner) {
            if (h.released || h.sdl && h.born != generation) {
                return false;
            }
        }
        return true;
    }

    final void check(String export, String argument) {
        if (liveSince != releases) {
            checkOwners(export, argument);
        }
    }

    private void checkOwners(String export, String argument) {
        if (isLive()) {
            liveSince = releases;
        } else {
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
        releases++;
    }

    static void shutDown() {
        generation++;
        releases++;
    }
}
