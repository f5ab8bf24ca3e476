package org.libsdl.app;

import android.app.Activity;
import android.content.Context;
import android.os.Bundle;
import android.util.DisplayMetrics;
import android.view.KeyEvent;
import android.view.Surface;
import android.view.View;
import android.view.ViewGroup;
import android.view.inputmethod.InputConnection;

import java.util.ArrayList;
import java.util.List;

// Test stand-in for SDL 2.32.10's activity: every public static method with
// SDL's names, parameter and result types (so a clash with one of them fails
// to compile, as it would against SDL), and the members the app's activity
// overrides or reads. Native methods are plain here; the ones the app calls
// record the call in testCalls for the tests to read.
public class SDLActivity extends Activity {
    public static final List<String> testCalls = new ArrayList<>();

    public static boolean mBrokenLibraries = true;
    protected static SDLActivity mSingleton;
    protected static ViewGroup mLayout;

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        mBrokenLibraries = false;
        mSingleton = this;
        mLayout = new ViewGroup();
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
    }

    @Override
    public void onBackPressed() {
        super.onBackPressed();
    }

    public void superOnBackPressed() {
        super.onBackPressed();
    }

    public static void debugSource(int sources, String prefix) {}
    public static void initialize() {}
    public static int getCurrentOrientation() { return 0; }
    public static void manualBackButton() { testCalls.add("manualBackButton"); }
    public static void handleNativeState() {}
    public static String nativeGetVersion() { return null; }
    public static int nativeSetupJNI() { return 0; }
    public static int nativeRunMain(String library, String function, Object arguments) { return 0; }
    public static void nativeLowMemory() { testCalls.add("nativeLowMemory"); }
    public static void nativeSendQuit() {}
    public static void nativeQuit() {}
    public static void nativePause() {}
    public static void nativeResume() {}
    public static void nativeFocusChanged(boolean hasFocus) {}
    public static void onNativeDropFile(String filename) {}
    public static void nativeSetScreenResolution(int surfaceWidth, int surfaceHeight, int deviceWidth, int deviceHeight, float rate) {}
    public static void onNativeResize() {}
    public static void onNativeKeyDown(int keycode) { testCalls.add("onNativeKeyDown" + " " + keycode); }
    public static void onNativeKeyUp(int keycode) { testCalls.add("onNativeKeyUp" + " " + keycode); }
    public static boolean onNativeSoftReturnKey() { return false; }
    public static void onNativeKeyboardFocusLost() {}
    public static void onNativeMouse(int button, int action, float x, float y, boolean relative) {}
    public static void onNativeTouch(int touchDevId, int pointerFingerId, int action, float x, float y, float p) {}
    public static void onNativeAccel(float x, float y, float z) {}
    public static void onNativeClipboardChanged() {}
    public static void onNativeSurfaceCreated() {}
    public static void onNativeSurfaceChanged() {}
    public static void onNativeSurfaceDestroyed() {}
    public static String nativeGetHint(String name) { return null; }
    public static boolean nativeGetHintBoolean(String name, boolean default_value) { return false; }
    public static void nativeSetenv(String name, String value) {}
    public static void onNativeOrientationChanged(int orientation) {}
    public static void nativeAddTouch(int touchId, String name) {}
    public static void nativePermissionResult(int requestCode, boolean result) {}
    public static void onNativeLocaleChanged() {}
    public static boolean setActivityTitle(String title) { return false; }
    public static void setWindowStyle(boolean fullscreen) {}
    public static void setOrientation(int w, int h, boolean resizable, String hint) {}
    public static void minimizeWindow() {}
    public static boolean shouldMinimizeOnFocusLoss() { return false; }
    public static boolean isScreenKeyboardShown() { return false; }
    public static boolean supportsRelativeMouse() { return false; }
    public static boolean setRelativeMouseEnabled(boolean enabled) { return false; }
    public static boolean sendMessage(int command, int param) { return false; }
    public static Context getContext() { return null; }
    public static boolean isAndroidTV() { return false; }
    public static double getDiagonal() { return 0; }
    public static boolean isTablet() { return false; }
    public static boolean isChromebook() { return false; }
    public static boolean isDeXMode() { return false; }
    public static DisplayMetrics getDisplayDPI() { return null; }
    public static boolean getManifestEnvironmentVariables() { return false; }
    public static View getContentView() { return null; }
    public static boolean showTextInput(int x, int y, int w, int h) { return false; }
    public static boolean isTextInputEvent(KeyEvent event) { return false; }
    public static boolean handleKeyEvent(View v, int keyCode, KeyEvent event, InputConnection ic) { return false; }
    public static Surface getNativeSurface() { return null; }
    public static void initTouch() {}
    public static boolean clipboardHasText() { return false; }
    public static String clipboardGetText() { return null; }
    public static void clipboardSetText(String string) {}
    public static int createCustomCursor(int[] colors, int width, int height, int hotSpotX, int hotSpotY) { return 0; }
    public static void destroyCustomCursor(int cursorID) {}
    public static boolean setCustomCursor(int cursorID) { return false; }
    public static boolean setSystemCursor(int cursorID) { return false; }
    public static void requestPermission(String permission, int requestCode) {}
    public static int openURL(String url) { return 0; }
    public static int showToast(String message, int duration, int gravity, int xOffset, int yOffset) { return 0; }
}
