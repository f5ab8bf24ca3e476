package android.content;

import android.media.AudioManager;

// Test stub: the audio service is a stand-in AudioManager that grants every
// request; tests set what the next one answers.
public class Context {
    public static final String AUDIO_SERVICE = "audio";

    public static AudioManager testAudio = new AudioManager();

    public Context getApplicationContext() {
        return this;
    }

    public Object getSystemService(String name) {
        return AUDIO_SERVICE.equals(name) ? testAudio : null;
    }
}
