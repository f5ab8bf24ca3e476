package org.doctorgame.app;

import java.util.ArrayList;
import java.util.List;

// A host that keeps every text the game sends.
public class Host {
    private static final List<String> received = new ArrayList<>();

    public static void openURL(String text) {
        received.add(text);
    }

    public static String received() {
        return String.join("\n", received);
    }
}
