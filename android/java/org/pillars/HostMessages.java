package org.pillars;

/** Messages from the Java side to a named scene object of the game, delivered between frames. */
public final class HostMessages {
    private HostMessages() {}

    /**
     * Queues a call of {@code method} with {@code argument} on the scene object named {@code object}.
     * Safe from any thread; the game runs it on its main thread before its next frame.
     */
    public static native void send(String object, String method, String argument);
}
