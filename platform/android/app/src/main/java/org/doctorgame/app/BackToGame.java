package org.doctorgame.app;

import android.annotation.TargetApi;
import android.app.Activity;
import android.view.KeyEvent;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import org.libsdl.app.SDLActivity;

/**
 * Android 13 and later (API 33): the back button and the back gesture reach
 * the app as an OnBackInvokedCallback, not as a key (the manifest opts in,
 * and from target 36 it is the only way). The callback hands the game the
 * key SDL would have sent for KEYCODE_BACK, so the game sees one Back on
 * every version. The game itself asks for the system's Back when it has no
 * use for it (on the title), through SDL_AndroidBackButton.
 *
 * A class of its own, so AppActivity never names API 33 types on older systems.
 */
@TargetApi(33)
final class BackToGame implements OnBackInvokedCallback {
    private BackToGame() {}

    static void install(Activity activity) {
        activity.getOnBackInvokedDispatcher()
                .registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT, new BackToGame());
    }

    @Override
    public void onBackInvoked() {
        SDLActivity.onNativeKeyDown(KeyEvent.KEYCODE_BACK);
        SDLActivity.onNativeKeyUp(KeyEvent.KEYCODE_BACK);
    }
}
