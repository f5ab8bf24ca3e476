package android.view;

// Test stub: insets with an optional display cut-out.
public final class WindowInsets {
    private final DisplayCutout cutout;

    public WindowInsets(DisplayCutout cutout) {
        this.cutout = cutout;
    }

    public DisplayCutout getDisplayCutout() {
        return cutout;
    }
}
