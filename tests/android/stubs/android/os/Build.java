package android.os;

// Test stub: the API level comes from -Dandroid.sdk (default 36), so tests can
// run the app's code as an older system would.
public class Build {
    public static class VERSION {
        public static final int SDK_INT = Integer.getInteger("android.sdk", 36);
    }
}
