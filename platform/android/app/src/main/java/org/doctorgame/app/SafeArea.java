package org.doctorgame.app;

import android.annotation.TargetApi;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

/**
 * Keeps the game's surface out of the display's cut-outs (API 28 and
 * later). The app is drawn edge to edge, under the hidden system bars and
 * the cut-outs; padding SDL's layout by the cut-out's safe insets lays the
 * surface out inside the safe area, so SDL reports that size to the game and
 * the game draws nothing where the camera is. The bands stay the window's
 * black. The system bars are left out: SDL hides them (sticky immersive),
 * and when they are swiped in they only pass over the game.
 */
@TargetApi(28)
final class SafeArea implements View.OnApplyWindowInsetsListener {
    private SafeArea() {}

    static void install(View layout) {
        layout.setOnApplyWindowInsetsListener(new SafeArea());
    }

    @Override
    public WindowInsets onApplyWindowInsets(View v, WindowInsets insets) {
        DisplayCutout cutout = insets.getDisplayCutout();
        if (cutout == null) {
            v.setPadding(0, 0, 0, 0);
        } else {
            v.setPadding(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(), cutout.getSafeInsetRight(),
                    cutout.getSafeInsetBottom());
        }
        return insets;
    }
}
