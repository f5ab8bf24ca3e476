package android.media;

// Test stub: answers every request with `answer` and keeps the listener of
// the last one, so tests can change the focus as the system would.
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;
    public static final int AUDIOFOCUS_REQUEST_FAILED = 0;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;

    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }

    public int answer = AUDIOFOCUS_REQUEST_GRANTED;
    public int requests;
    public OnAudioFocusChangeListener listener;

    public int requestAudioFocus(AudioFocusRequest focusRequest) {
        ++requests;
        listener = focusRequest.listener;
        return answer;
    }

    @Deprecated
    public int requestAudioFocus(OnAudioFocusChangeListener l, int streamType, int durationHint) {
        ++requests;
        listener = l;
        return answer;
    }
}
