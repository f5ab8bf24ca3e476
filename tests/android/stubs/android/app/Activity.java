package android.app;

import android.content.ComponentCallbacks2;
import android.content.Context;
import android.os.Bundle;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import java.util.ArrayList;
import java.util.List;

// Test stub: the UI thread is the caller's thread; the back dispatcher keeps
// what is registered so tests can invoke it as the system would.
public class Activity extends Context implements ComponentCallbacks2 {
    public final List<OnBackInvokedCallback> backCallbacks = new ArrayList<>();

    private final OnBackInvokedDispatcher dispatcher = new OnBackInvokedDispatcher() {
        @Override
        public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) {
            backCallbacks.add(callback);
        }

        @Override
        public void unregisterOnBackInvokedCallback(OnBackInvokedCallback callback) {
            backCallbacks.remove(callback);
        }
    };

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    public void onBackPressed() {}

    @Override
    public void onTrimMemory(int level) {}

    public final void runOnUiThread(Runnable action) {
        action.run();
    }

    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() {
        return dispatcher;
    }
}
