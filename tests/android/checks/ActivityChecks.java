import android.content.ComponentCallbacks2;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.window.OnBackInvokedCallback;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import org.doctorgame.app.AppActivity;
import org.libsdl.app.SDLActivity;

/**
 * The app's Java on the desktop JVM, against the stand-ins:
 *   java ActivityChecks REFERENCE.txt     (-Dandroid.sdk=N runs it as API level N)
 * REFERENCE.txt lists SDL's activity API; the stand-in must agree with it, and
 * so must every method AppActivity declares that SDL's activity also has.
 * Prints each failure and exits 1 if there was one.
 */
public final class ActivityChecks {
    private static final List<String> failures = new ArrayList<>();

    // Declared in SDLActivity.java but members of SDLInputConnection.
    private static final List<String> OTHER_CLASSES = Arrays.asList("nativeCommitText", "nativeGenerateScancodeForUnichar");

    private static final Pattern METHOD =
            Pattern.compile("^(public|protected) ((?:static |final |native |synchronized )*)([\\w.<>\\[\\], ]+?) (\\w+)\\(([^)]*)\\)");

    static final class Declared {
        final boolean isPublic, isStatic;
        final String result;

        Declared(boolean isPublic, boolean isStatic, String result) {
            this.isPublic = isPublic;
            this.isStatic = isStatic;
            this.result = result;
        }

        public String toString() {
            return (isStatic ? "static " : "") + result;
        }
    }

    public static void main(String[] args) throws Exception {
        Map<String, List<Declared>> sdl = activityApi(args[0]);
        standInHasSdlsStaticMethods(sdl);
        appActivityAgreesWithSdl(sdl);
        backReachesTheGame();
        surfaceStaysInTheSafeArea();
        lowMemoryReachesTheGame();
        for (String f : failures) System.out.println("FAILED: " + f);
        System.out.println(failures.isEmpty() ? "all checks passed at API " + android.os.Build.VERSION.SDK_INT : "");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    // "name(Type,Type)" -> how SDL declares it, for the members of SDLActivity.java
    // (its helper classes there repeat some names, so a name can have several).
    static Map<String, List<Declared>> activityApi(String path) throws Exception {
        Map<String, List<Declared>> api = new HashMap<>();
        boolean inFile = false;
        for (String line : Files.readAllLines(Paths.get(path), StandardCharsets.UTF_8)) {
            if (line.startsWith("## ")) inFile = line.equals("## SDLActivity.java");
            if (!inFile) continue;
            Matcher m = METHOD.matcher(line);
            if (!m.find() || OTHER_CLASSES.contains(m.group(4))) continue;
            List<String> types = new ArrayList<>();
            for (String p : m.group(5).split(",")) {
                String[] words = p.trim().replace("final ", "").split("\\s+");
                if (words.length >= 2) types.add(words[words.length - 2]);
            }
            api.computeIfAbsent(m.group(4) + "(" + String.join(",", types) + ")", k -> new ArrayList<>())
                    .add(new Declared(m.group(1).equals("public"), m.group(2).contains("static"), m.group(3).trim()));
        }
        check(api.size() > 60, "the reference lists SDLActivity's methods (found " + api.size() + ")");
        return api;
    }

    static String key(Method m) {
        List<String> types = new ArrayList<>();
        for (Class<?> t : m.getParameterTypes()) types.add(t.getSimpleName());
        return m.getName() + "(" + String.join(",", types) + ")";
    }

    // A method SDL also declares must be declared as one of SDL's.
    static void agrees(Method m, List<Declared> sdl, String where) {
        boolean isStatic = Modifier.isStatic(m.getModifiers());
        boolean same = false;
        for (Declared d : sdl) same |= d.isStatic == isStatic && d.result.equals(m.getReturnType().getSimpleName());
        check(same, where + " declares " + (isStatic ? "static " : "") + m.getReturnType().getSimpleName() + " " + key(m)
                + ", SDL " + sdl);
    }

    static void standInHasSdlsStaticMethods(Map<String, List<Declared>> sdl) {
        Map<String, Method> standIn = new HashMap<>();
        for (Method m : SDLActivity.class.getDeclaredMethods()) standIn.put(key(m), m);
        for (Map.Entry<String, List<Declared>> e : sdl.entrySet()) {
            for (Declared d : e.getValue()) {
                if (!d.isPublic || !d.isStatic) continue;
                Method m = standIn.get(e.getKey());
                check(m != null && Modifier.isPublic(m.getModifiers()) && Modifier.isStatic(m.getModifiers()),
                        "the stand-in lacks SDL's public static " + e.getKey());
            }
        }
        for (Method m : SDLActivity.class.getDeclaredMethods()) {
            List<Declared> d = sdl.get(key(m));
            if (d != null) agrees(m, d, "the stand-in");
        }
    }

    static void appActivityAgreesWithSdl(Map<String, List<Declared>> sdl) {
        for (Method m : AppActivity.class.getDeclaredMethods()) {
            if (m.isSynthetic()) continue;
            List<Declared> d = sdl.get(key(m));
            if (d != null) agrees(m, d, "AppActivity");
        }
    }

    static void backReachesTheGame() {
        AppActivity activity = new AppActivity();
        SDLActivity.testCalls.clear();
        invokeOnCreate(activity);
        if (android.os.Build.VERSION.SDK_INT >= 33) {
            check(activity.backCallbacks.size() == 1, "one back callback is registered at API 33 and later");
            for (OnBackInvokedCallback c : activity.backCallbacks) c.onBackInvoked();
            check(SDLActivity.testCalls.equals(Arrays.asList("onNativeKeyDown 4", "onNativeKeyUp 4")),
                    "the back gesture reaches SDL as KEYCODE_BACK down and up, got " + SDLActivity.testCalls);
        } else {
            check(activity.backCallbacks.isEmpty(), "before API 33 Back comes as a key: no callback");
        }
    }

    static void surfaceStaysInTheSafeArea() throws Exception {
        AppActivity activity = new AppActivity();
        invokeOnCreate(activity);
        java.lang.reflect.Field f = SDLActivity.class.getDeclaredField("mLayout");
        f.setAccessible(true);
        View layout = (View) f.get(null);
        layout.dispatchApplyWindowInsets(new WindowInsets(new DisplayCutout(0, 96, 0, 0)));
        boolean applies = android.os.Build.VERSION.SDK_INT >= 28;
        check(layout.getPaddingTop() == (applies ? 96 : 0) && layout.getPaddingLeft() == 0,
                "a cut-out at the top pads the surface by its safe inset from API 28, got " + layout.getPaddingTop());
        layout.dispatchApplyWindowInsets(new WindowInsets(new DisplayCutout(40, 0, 24, 0)));
        check(!applies || (layout.getPaddingLeft() == 40 && layout.getPaddingRight() == 24 && layout.getPaddingTop() == 0),
                "side cut-outs pad the sides, and the top padding goes");
        layout.dispatchApplyWindowInsets(new WindowInsets(null));
        check(layout.getPaddingLeft() + layout.getPaddingTop() + layout.getPaddingRight() + layout.getPaddingBottom() == 0,
                "without a cut-out the surface takes the whole window");
    }

    static void lowMemoryReachesTheGame() {
        AppActivity activity = new AppActivity();
        invokeOnCreate(activity);
        int[][] levels = {
            {ComponentCallbacks2.TRIM_MEMORY_RUNNING_MODERATE, 0}, {ComponentCallbacks2.TRIM_MEMORY_RUNNING_LOW, 1},
            {ComponentCallbacks2.TRIM_MEMORY_RUNNING_CRITICAL, 1}, {ComponentCallbacks2.TRIM_MEMORY_UI_HIDDEN, 1},
            {ComponentCallbacks2.TRIM_MEMORY_BACKGROUND, 1}, {ComponentCallbacks2.TRIM_MEMORY_COMPLETE, 1},
        };
        for (int[] level : levels) {
            SDLActivity.testCalls.clear();
            activity.onTrimMemory(level[0]);
            check(SDLActivity.testCalls.size() == level[1] && (level[1] == 0
                            || SDLActivity.testCalls.get(0).equals("nativeLowMemory")),
                    "trim level " + level[0] + (level[1] == 1 ? " sends SDL's low-memory event" : " sends nothing")
                            + ", got " + SDLActivity.testCalls);
        }
    }

    static void invokeOnCreate(AppActivity activity) {
        try {
            Method onCreate = AppActivity.class.getDeclaredMethod("onCreate", android.os.Bundle.class);
            onCreate.setAccessible(true);
            onCreate.invoke(activity, (Object) null);
        } catch (ReflectiveOperationException e) {
            failures.add("onCreate: " + e);
        }
    }
}
