package org.doctorgame.app;

import android.content.ComponentCallbacks2;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;

import org.libsdl.app.SDLActivity;

/**
 * The game's host: SDL's activity loads the libraries and runs the game;
 * this class takes the texts the game sends through Host.openURL, hands the
 * back gesture to the game and keeps the game's surface out of the display's
 * cut-outs.
 *
 * Pausing is left to SDL's activity: on pause it stops the game's thread,
 * which has just paused the music and the effects, and pauses the audio
 * device. The device's sound is asked for when the game's sound starts
 * (SoundFocus), and memory running low reaches the game as SDL's low-memory
 * event, as onLowMemory does in SDL's activity.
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
        // SDL's activity shows an error and stops when its libraries failed to load.
        if (mBrokenLibraries) return;
        if (Build.VERSION.SDK_INT >= 33) BackToGame.install(this);
        if (Build.VERSION.SDK_INT >= 28 && mLayout != null) SafeArea.install(mLayout);
    }

    @Override
    public void onTrimMemory(int level) {
        super.onTrimMemory(level);
        // The screen gives back the pictures it does not show. Android 14
        // and later send only UI_HIDDEN and BACKGROUND.
        if (level >= ComponentCallbacks2.TRIM_MEMORY_RUNNING_LOW && !mBrokenLibraries) nativeLowMemory();
    }

    /** From the game's thread (Host.requestAudioFocus). */
    static void requestSoundFocus() {
        final AppActivity activity = current;
        if (activity != null) SoundFocus.request(activity);
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    /**
     * A text from the game (Host.openURL), on the game's thread. The game
     * waits for nothing, so this returns at once and does the work on the
     * UI thread of the running activity, if there is one.
     */
    static void takeText(final String text) {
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
        // No ad network is built in: the game is for children. README.md,
        // "A release with an ad network", lists what one would need here.
    }

    private void onLevelBreak() {
        Log.d(TAG, "level break: " + LEVEL_BREAK);
        // No ad network is built in (see onBannerSlot). A full-screen ad may
        // take the GL context; the game reloads its textures when SDL
        // reports the reset.
    }
}
