package org.doctorgame.app;

// A host without the static method the game looks for.
public class Host {
    public static String received() {
        return "";
    }
}
