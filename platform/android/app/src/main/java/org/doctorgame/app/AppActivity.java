package org.doctorgame.app;

import android.os.Bundle;
import android.util.Log;

import org.libsdl.app.SDLActivity;

/**
 * The game's host: SDL's activity loads the libraries and runs the game;
 * this class adds the one static method the game calls, openURL.
 *
 * Pausing is left to SDL's activity: on pause it stops the game's thread,
 * which has just paused the music and the effects, and pauses the audio
 * device. Nothing here touches the sound or the lifecycle.
 */
public class AppActivity extends SDLActivity {
    private static final String TAG = "AppActivity";

    /** Sent when a level is completed: a break between levels. */
    static final String LEVEL_BREAK = "LoadingChartboost";

    private static volatile AppActivity current;

    @Override
    protected String[] getLibraries() {
        // Android before 6.0 does not load a library's dependencies from the
        // app itself, so each one is loaded in order.
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    /**
     * Called by the game on its own thread with the banner ad-unit
     * identifier (when the level select opens) or "LoadingChartboost" (when
     * a level is completed). The game waits for nothing, so this returns at
     * once and does the work on the UI thread.
     */
    public static void openURL(final String text) {
        if (text == null) return;
        Log.d(TAG, "openURL: " + text);
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            if (LEVEL_BREAK.equals(text)) {
                activity.onLevelBreak();
            } else {
                activity.onBannerSlot(text);
            }
        });
    }

    private void onBannerSlot(String adUnitId) {
        Log.d(TAG, "banner slot: " + adUnitId);
        // ---- AD NETWORK: load and place the banner for adUnitId here. ----
        // The players are children: use the network's child-directed
        // settings, and open nothing from a tap on the banner (a store page,
        // a web page) without a parent's gate first.
    }

    private void onLevelBreak() {
        Log.d(TAG, "level break: " + LEVEL_BREAK);
        // ---- AD NETWORK: a full-screen ad between levels would go here. ----
        // Show nothing to the child without a parent's gate. A full-screen
        // ad may take the GL context; the game reloads its textures when SDL
        // reports the reset.
    }
}
