package dev.flatsdl;

/**
 * SDL2 refused what a helper asked; the message carries SDL2's own text (for drain, the reason:
 * eveType answered no empty queue).
 */
public final class SdlException extends RuntimeException {
    private final String sdlError;

    SdlException(String export, String sdlError) {
        super(export + ": " + sdlError);
        this.sdlError = sdlError;
    }

    /** SDL_GetError()'s text at the time of the failure, or drain's reason. */
    public String sdlError() {
        return sdlError;
    }
}
