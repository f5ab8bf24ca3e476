package android.view;

// Test stub.
public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
}
