package android.window;

// Test stub.
public interface OnBackInvokedCallback {
    void onBackInvoked();
}
