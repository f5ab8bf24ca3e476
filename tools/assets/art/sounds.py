"""Sounds synthesised with numpy: wav written directly, mp3 through lame.

Every sound is normalised to the same loudness (RMS of its audible part) so
no effect is much louder than another. Loops are rendered into a circular
buffer, or fade to silence at the seam, so they repeat without a click.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
TARGET_RMS = 0.12          # about -18 dBFS over the audible part
PEAK = 0.89


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env_ad(n, attack, decay):
    """Attack then exponential decay, in seconds."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def tone(freq, seconds, harmonics=((1, 1.0),), attack=0.01, decay=0.3, vibrato=0.0):
    t = t_axis(seconds)
    f = freq * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t)) if vibrato else freq
    phase = 2 * np.pi * np.cumsum(np.broadcast_to(f, t.shape)) / RATE
    out = sum(a * np.sin(h * phase) for h, a in harmonics)
    return out * env_ad(len(t), attack, decay)


def lowpass(x, cutoff):
    """One-pole low-pass, cheap and stable."""
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def normalise(x):
    audible = x[np.abs(x) > 0.02 * np.max(np.abs(x))]
    x = x * (TARGET_RMS / np.sqrt(np.mean(audible ** 2)))
    return np.tanh(x / PEAK) * PEAK        # soft limit, no hard clipping


def edge_fade(x, seconds=0.005):
    n = int(seconds * RATE)
    ramp = np.linspace(0, 1, n)
    x[:n] *= ramp
    x[-n:] *= ramp[::-1]
    return x


def mix_into(buf, sig, start, circular=False):
    i = int(start * RATE)
    if circular:
        idx = (np.arange(len(sig)) + i) % len(buf)
        np.add.at(buf, idx, sig)
    else:
        end = min(len(buf), i + len(sig))
        buf[i:end] += sig[:end - i]


# -- the sounds -----------------------------------------------------------------
def click():
    t = t_axis(0.05)
    f = 1400 - 9000 * t
    x = np.sin(2 * np.pi * np.cumsum(f) / RATE) * env_ad(len(t), 0.001, 0.012)
    return edge_fade(x, 0.002)


def wrong():
    out = np.zeros(int(0.42 * RATE))
    for k, f in enumerate((440.0, 330.0)):
        s = tone(f, 0.2, ((1, 1.0), (3, 0.35), (5, 0.15)), 0.005, 0.09)
        mix_into(out, s, k * 0.19)
    return edge_fade(out)


def bell():
    f = 1046.5
    partials = ((1, 1.0, 0.7), (2.0, 0.5, 0.45), (2.76, 0.35, 0.35), (5.4, 0.18, 0.15), (8.9, 0.08, 0.08))
    t = t_axis(1.6)
    x = sum(a * np.sin(2 * np.pi * f * h * t) * np.exp(-t / d) for h, a, d in partials)
    x *= np.clip(t / 0.002, 0, 1)
    return edge_fade(x)


def note_freq(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


BRASS = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1))


def fanfare():
    out = np.zeros(int(2.8 * RATE))
    run = (3, 7, 10, 15)          # C5 E5 G5 C6 above A4
    for k, n in enumerate(run):
        mix_into(out, tone(note_freq(n), 0.25, BRASS, 0.01, 0.12), k * 0.14)
    for n in (3, 7, 10, 15):
        mix_into(out, tone(note_freq(n), 2.2, BRASS, 0.02, 0.7, vibrato=0.004), 0.56)
    t = t_axis(2.8)
    sparkle = np.sin(2 * np.pi * 2093 * t) * np.exp(-((t - 0.6) % 0.15) / 0.03) * (t > 0.56) * np.exp(-t / 1.2)
    out += 0.15 * sparkle
    return edge_fade(out, 0.02)


def rub_loop():
    """Four soft strokes in 2 s; the envelope is zero at the seam."""
    rng = np.random.default_rng(7)
    seconds = 2.0
    n = int(seconds * RATE)
    noise = rng.standard_normal(n)
    band = lowpass(noise, 2500) - lowpass(noise, 500)
    t = np.arange(n) / RATE
    env = np.sin(np.pi * (t * 4 / seconds) % np.pi) ** 2     # 4 strokes, 0 at both ends
    return band * env


def cry_loop():
    """Two 'waah' cries with a breath between; silent at the seam."""
    seconds = 3.0
    out = np.zeros(int(seconds * RATE))
    for start, dur, f0 in ((0.15, 1.05, 430.0), (1.55, 1.25, 470.0)):
        t = t_axis(dur)
        contour = f0 * (1 + 0.25 * np.sin(np.pi * t / dur)) * (1 + 0.02 * np.sin(2 * np.pi * 7 * t))
        phase = 2 * np.pi * np.cumsum(contour) / RATE
        voice = sum(a * np.sin(h * phase) for h, a in ((1, 1.0), (2, 0.8), (3, 0.5), (4, 0.3), (5, 0.2)))
        env = np.sin(np.pi * t / dur) ** 0.6
        mix_into(out, voice * env, start)
    return out


def title_music():
    """24 s (12 bars at 120 bpm), rendered circularly so the loop is seamless."""
    beat = 0.5
    bars = 12
    seconds = bars * 4 * beat
    out = np.zeros(int(seconds * RATE))
    chords = [(3, 7, 10), (-2, 2, 5), (0, 3, 7), (-4, 0, 3)]      # C G Am F
    melody = [15, 12, 10, 12, 14, 15, 17, 15, 12, 10, 7, 10, 12, 10, 7, 5]
    pluck = ((1, 1.0), (2, 0.4), (3, 0.2))
    for bar in range(bars):
        root = chords[bar % 4]
        t0 = bar * 4 * beat
        for b in range(4):
            mix_into(out, 0.6 * tone(note_freq(root[0] - 24), 0.45, ((1, 1.0), (2, 0.3)), 0.005, 0.2),
                     t0 + b * beat, True)
            for n in root:
                mix_into(out, 0.16 * tone(note_freq(n - 12), 0.3, pluck, 0.005, 0.12),
                         t0 + b * beat + beat / 2, True)
        for k in range(8):
            n = melody[(bar * 8 + k) % len(melody)] + (0 if bar % 4 < 2 else 2 * (k % 2))
            if (bar + k) % 7 == 6:
                continue
            mix_into(out, 0.45 * tone(note_freq(n), 0.3, ((1, 1.0), (2, 0.25), (4, 0.1)), 0.008, 0.15),
                     t0 + k * beat / 2, True)
    rng = np.random.default_rng(3)
    hat = lowpass(rng.standard_normal(int(0.05 * RATE)), 6000) * env_ad(int(0.05 * RATE), 0.001, 0.015)
    kick_t = t_axis(0.15)
    kick = np.sin(2 * np.pi * np.cumsum(120 - 500 * kick_t) / RATE) * np.exp(-kick_t / 0.06)
    for b in range(bars * 4):
        mix_into(out, 0.25 * hat, b * beat + beat / 2, True)
        if b % 2 == 0:
            mix_into(out, 0.8 * kick, b * beat, True)
    return out


SOUNDS = [
    ("Button Tap.wav", click, "short click"),
    ("Wrong_tap.wav", wrong, "falling blip"),
    ("Bell.mp3", bell, "bell"),
    ("Level_Finish.mp3", fanfare, "fanfare"),
    ("Mask.mp3", rub_loop, "rubbing loop, silent at the seam"),
    ("babycry.mp3", cry_loop, "crying loop, silent at the seam"),
    ("news_intro.mp3", title_music, "title music loop, 24 s, seamless"),
]


def write_wav(path, x):
    pcm = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def write(out_dir, name, x):
    path = os.path.join(out_dir, name)
    if name.endswith(".wav"):
        write_wav(path, x)
        return
    kbps = "56" if name == "news_intro.mp3" else "48"
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        write_wav(src, x)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", kbps, "--noreplaygain", src, path], check=True)


def generate(out_dir):
    rows = []
    for name, fn, why in SOUNDS:
        x = normalise(fn())
        write(out_dir, name, x)
        rows.append((name, "sound", "%.2f s" % (len(x) / RATE), "", why))
    return rows
