package org.doctorgame.app;

/**
 * The class the game's bridge calls: a static openURL(String) with the
 * signature (Ljava/lang/String;)V, and a static requestAudioFocus(). It cannot be the activity's: SDL's
 * activity has a static openURL(String) of its own that returns int (SDL
 * calls it for SDL_OpenURL), and a void method of that name would not compile
 * beside it.
 */
public final class Host {
    private Host() {}

    /**
     * Called by the game on its own thread with the banner ad-unit identifier
     * (when the level select opens) or "LoadingChartboost" (when a level is
     * completed). Hands the text to the running activity and returns at once.
     */
    public static void openURL(String text) {
        AppActivity.takeText(text);
    }

    /**
     * Called by the game on its own thread whenever its sound starts (at
     * start, back in front, switched on): asks for the device's sound.
     */
    public static void requestAudioFocus() {
        AppActivity.requestSoundFocus();
    }
}
