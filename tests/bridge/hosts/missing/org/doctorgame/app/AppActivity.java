package org.doctorgame.app;

// A host without the static method the game looks for.
public class AppActivity {
    public static String received() {
        return "";
    }
}
