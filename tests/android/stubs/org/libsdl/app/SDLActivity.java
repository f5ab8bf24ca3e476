package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

// Test stub with the members of SDL's activity that AppActivity overrides.
public class SDLActivity extends Activity {
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
    }
}
