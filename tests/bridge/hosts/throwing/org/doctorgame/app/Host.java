package org.doctorgame.app;

// A host whose method fails on every call.
public class Host {
    private static int calls = 0;

    public static void openURL(String text) {
        calls++;
        throw new IllegalStateException("host refused " + text);
    }

    public static String received() {
        return "calls=" + calls;
    }
}
