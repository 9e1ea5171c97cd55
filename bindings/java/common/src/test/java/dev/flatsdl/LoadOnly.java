package dev.flatsdl;

/** Loads the libraries and reads the clock; prints why when they cannot be loaded. */
final class LoadOnly {
    private LoadOnly() {
    }

    public static void main(String[] args) {
        try {
            System.out.println("ticks " + Flatsdl.getTicks());
        } catch (Throwable e) {
            Throwable cause = e;
            while (cause.getCause() != null) {
                cause = cause.getCause();
            }
            System.out.println(cause.getMessage());
            System.exit(1);
        }
    }
}
