package com.korvo.ad;

import android.app.Activity;
import java.util.ArrayList;
import java.util.List;
import org.pillars.AdCallbacks;

/**
 * Desktop stand-in of the advert SDK: records every call with its arguments, throws when asked to,
 * and answers a video request from a thread of its own, as the real service does.
 */
public final class ADManager {
    private static final ADManager INSTANCE = new ADManager();
    private static final List<String> calls = new ArrayList<>();
    private static String failing = "";
    private AdCallbacks callbacks;

    public static ADManager getInstance() {
        return INSTANCE;
    }

    /** The calls recorded since the last take, as "method(arg,arg)", and forgets them. */
    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    /** Makes every later call of {@code method} throw, until set to "". */
    public static synchronized void failOn(String method) {
        failing = method;
    }

    private static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) line.append(i == 0 ? "" : ",").append(args[i]);
        calls.add(line.append(')').toString());
        if (method.equals(failing)) throw new IllegalStateException(method + " failed on purpose");
    }

    public void init(Activity activity) {
        record("init", activity);
    }

    public void setListener(Activity activity, String listener) {
        record("setListener", activity, listener);
        callbacks = new AdCallbacks(listener);
    }

    public void video(Activity activity) throws InterruptedException {
        record("video", activity);
        if (callbacks == null) return;
        Thread player = new Thread(() -> {
            callbacks.VideoAdsLoadSuccess();
            callbacks.VideoAdsCallBack();
        });
        player.start();
        player.join();
    }

    public void Insvideo(Activity activity) {
        record("Insvideo", activity);
    }

    public void BannerAds(Activity activity) {
        record("BannerAds", activity);
    }

    public void onPause(Activity activity) {
        record("onPause", activity);
    }

    public void onResume(Activity activity) {
        record("onResume", activity);
    }
}
