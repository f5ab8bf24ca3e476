package org.doctorgame.app;

import android.content.Context;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Build;

/**
 * The device's sound for the game: asked for whenever the game's sound
 * starts (Host.requestAudioFocus), and the game told through
 * nativeFocusChanged when a call or another app takes it (the game pauses
 * its music and effects) or gives it back (they go on, if sound is on).
 * Nothing here touches the game: the native side queues each change for
 * the game's thread.
 */
final class SoundFocus implements AudioManager.OnAudioFocusChangeListener {
    private static SoundFocus instance;

    private final AudioManager audio;
    private AudioFocusRequest request;

    private SoundFocus(AudioManager audio) {
        this.audio = audio;
    }

    /** Registered by libmain.so when it loads. */
    static native void nativeFocusChanged(boolean gained);

    /** From the game's thread; the listener's calls come on the UI thread. */
    static synchronized void request(Context context) {
        if (instance == null) {
            Object service = context.getApplicationContext().getSystemService(Context.AUDIO_SERVICE);
            if (!(service instanceof AudioManager)) return;
            instance = new SoundFocus((AudioManager) service);
        }
        // Granted at once: no listener call follows, so the game is told here.
        if (instance.ask() == AudioManager.AUDIOFOCUS_REQUEST_GRANTED) nativeFocusChanged(true);
    }

    @SuppressWarnings("deprecation")
    private int ask() {
        if (Build.VERSION.SDK_INT >= 26) {
            if (request == null) {
                AudioAttributes attributes = new AudioAttributes.Builder()
                        .setUsage(AudioAttributes.USAGE_GAME)
                        .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                        .build();
                request = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                        .setAudioAttributes(attributes)
                        .setOnAudioFocusChangeListener(this)
                        .build();
            }
            return audio.requestAudioFocus(request);
        }
        return audio.requestAudioFocus(this, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
    }

    @Override
    public void onAudioFocusChange(int change) {
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                nativeFocusChanged(true);
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                nativeFocusChanged(false);
                break;
            default:
                break;
        }
    }
}
