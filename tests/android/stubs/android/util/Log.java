package android.util;

import java.util.ArrayList;
import java.util.List;

// Test stub: keeps every line as "D/tag: message".
public final class Log {
    private static final List<String> lines = new ArrayList<>();

    public static synchronized int d(String tag, String msg) {
        lines.add("D/" + tag + ": " + msg);
        return 0;
    }

    public static synchronized String lines() {
        return String.join("\n", lines);
    }
}
