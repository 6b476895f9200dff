package org.pillars;

/**
 * Forwards the advert SDK's callbacks to the game's listener object, the one whose name the game
 * passed to the SDK's setListener. The app's glue registers an instance as the SDK's listener.
 */
public final class AdCallbacks {
    private final String listener;

    public AdCallbacks(String listener) {
        if (listener == null || listener.isEmpty()) throw new IllegalArgumentException("listener name is empty");
        this.listener = listener;
    }

    /** The name of the scene object that receives the callbacks. */
    public String listener() {
        return listener;
    }

    /** A rewarded video is ready to show. */
    public void VideoAdsLoadSuccess() {
        HostMessages.send(listener, "VideoAdsLoadSuccess", "");
    }

    /** The player watched a rewarded video to its end: the game grants its skips. */
    public void VideoAdsCallBack() {
        HostMessages.send(listener, "VideoAdsCallBack", "");
    }

    /** No video can be offered now. */
    public void DisableADButton() {
        HostMessages.send(listener, "DisableADButton", "");
    }
}
