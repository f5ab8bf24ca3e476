package android.app;

import android.os.Bundle;

// Test stub: the UI thread is the caller's thread.
public class Activity {
    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    public final void runOnUiThread(Runnable action) {
        action.run();
    }
}
