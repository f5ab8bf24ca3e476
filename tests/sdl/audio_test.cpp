// Effects, channels and music on SDL2_mixer (the dummy audio driver), and
// the silent fallback without a device.
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/sdl/sdl_mixer_audio.h"
#include "engine/testing/damaged_files.h"
#include "sdl_fixture.h"

namespace {

using engine::sdl::SdlMixerAudio;

// Members are built in declaration order, so `files` and `error` come before `audio`: open() takes
// a reference to both, and the backend goes on reading sounds through `files` later (a test adds
// to `files.made` after opening). For the same reason `audio` is destroyed first. It is null when
// opening fails, with the reason in `error`, so each test asserts it before use.
struct Mixer {
    explicit Mixer(int channels) : audio(SdlMixerAudio::open(files, channels, &error)) {}
    sdltest::TestFiles files;
    std::string error;
    std::unique_ptr<SdlMixerAudio> audio;
};

// With one channel, effect 102 evicts 101. A stop has to check which id holds the channel now;
// going by the channel 101 once had would silence 102.
TEST(Effects, StopByIdLeavesTheEffectThatReusedTheChannel) {
    Mixer m(1);
    ASSERT_TRUE(m.audio) << m.error;
    ASSERT_TRUE(m.audio->playEffect(101, "demo_loop.wav", true, 1, 0, 1));
    ASSERT_TRUE(m.audio->playEffect(102, "demo_tone.mp3", true, 1, 0, 1));  // takes the only channel
    EXPECT_FALSE(m.audio->isPlaying(101));
    m.audio->stopEffect(101);
    EXPECT_TRUE(m.audio->isPlaying(102));
    m.audio->stopEffect(102);
    EXPECT_FALSE(m.audio->isPlaying(102));
    m.audio->stopEffect(999);  // unknown ids are ignored
}

// Both channels are taken when effect 3 starts. The loop is the older effect, yet the one-shot has
// to be the one replaced.
TEST(Effects, AOneShotGivesWayBeforeALoop) {
    Mixer m(2);
    ASSERT_TRUE(m.audio) << m.error;
    m.audio->playEffect(1, "demo_loop.wav", true, 1, 0, 1);
    m.audio->playEffect(2, "demo_beep.wav", false, 1, 0, 1);
    // Read before effect 3 starts, because effect 2 gives up its channel then.
    const int beepChannel = m.audio->channelOf(2);
    m.audio->playEffect(3, "demo_tone.mp3", false, 1, 0, 1);
    EXPECT_TRUE(m.audio->isPlaying(1));
    EXPECT_EQ(m.audio->channelOf(3), beepChannel);
    // Effect 2 has already lost its channel, so this stop must leave its successor, 3, playing.
    m.audio->stopEffect(2);
    EXPECT_TRUE(m.audio->isPlaying(3));
    EXPECT_TRUE(m.audio->isPlaying(1));
}

// SDL_mixer's full channel volume is 128, so 0.5 gives 64; 5.0 is held to 1 and gives 128, and
// -1.0 is held to 0.
TEST(Effects, VolumeReachesPlayingAndLaterEffectsAndIsClamped) {
    sdltest::SdlScene s(64, 64, true);
    engine::Audio& audio = s.director().audio();
    // The cast gives null if the scene runs on another backend, such as the silent one, which has
    // no channels to ask.
    auto* mixer = dynamic_cast<SdlMixerAudio*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);
    const unsigned first = audio.playEffect("demo_loop.wav", true);
    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(mixer->channelVolume(mixer->channelOf(first)), 64);
    // Started after the change, so it has to pick up the volume already set and not begin at full.
    const unsigned later = audio.playEffect("demo_loop.wav", true);
    EXPECT_EQ(mixer->channelVolume(mixer->channelOf(later)), 64);
    audio.setEffectsVolume(5.0f);
    EXPECT_EQ(mixer->channelVolume(mixer->channelOf(first)), 128);
    audio.setEffectsVolume(-1.0f);
    EXPECT_EQ(mixer->channelVolume(mixer->channelOf(later)), 0);
    EXPECT_NE(first, later);
}

TEST(Effects, PauseAndResumeAll) {
    Mixer m(4);
    ASSERT_TRUE(m.audio) << m.error;
    m.audio->playEffect(1, "demo_loop.wav", true, 1, 0, 1);
    m.audio->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(m.audio->channelOf(1)), 1);
    m.audio->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(m.audio->channelOf(1)), 0);
    EXPECT_TRUE(m.audio->isPlaying(1));
}

// A pause holds what plays at that moment. An effect started while it lasts
// is heard at once, also on a channel taken from a held effect, and not
// held back to come out at a later resume.
TEST(Effects, AnEffectStartedDuringAPausePlaysAtOnce) {
    // Four channels leave a free one for the new effect; with a single channel it has to evict the
    // held loop and must not inherit its pause.
    struct Case {
        const char* name;
        int channels;
    };
    for (const Case& c : {Case{"on a free channel", 4}, Case{"on the channel of a held effect", 1}}) {
        SCOPED_TRACE(c.name);
        Mixer m(c.channels);
        ASSERT_TRUE(m.audio) << m.error;
        m.audio->playEffect(1, "demo_loop.wav", true, 1, 0, 1);
        m.audio->pauseAllEffects();
        ASSERT_TRUE(m.audio->playEffect(2, "demo_beep.wav", false, 1, 0, 1));
        // Mix_Paused(-1) counts the paused channels instead of asking about one, so a missing
        // channel has to be ruled out first.
        ASSERT_GE(m.audio->channelOf(2), 0);
        EXPECT_EQ(Mix_Paused(m.audio->channelOf(2)), 0);
        EXPECT_TRUE(m.audio->isPlaying(2));
        // With one channel the loop was evicted, so there is nothing held left to ask about.
        if (c.channels > 1) EXPECT_EQ(Mix_Paused(m.audio->channelOf(1)), 1) << "the held loop stays held";
    }
}

TEST(Music, PlaysPausesAndResumesMp3AndWav) {
    Mixer m(2);
    ASSERT_TRUE(m.audio) << m.error;
    for (const char* file : {"demo_music.mp3", "demo_loop.wav"}) {
        // Looped, so a short file cannot run out between the checks. The second file also starts
        // while the first is still playing.
        ASSERT_TRUE(m.audio->playMusic(file, true)) << file;
        EXPECT_TRUE(m.audio->isMusicPlaying()) << file;
        m.audio->pauseMusic();
        EXPECT_TRUE(m.audio->isMusicPaused()) << file;
        m.audio->resumeMusic();
        EXPECT_FALSE(m.audio->isMusicPaused()) << file;
    }
}

TEST(Music, EachFileIsOpenedOnceAndABrokenOneFailsEveryTime) {
    // Passes reads on to the test files and counts them by name, failed ones included. It is
    // declared before `audio`, which reads through it, and so outlives it.
    struct Counting : engine::FileSource {
        std::optional<std::string> read(const std::string& name) override {
            ++reads[name];
            return files.read(name);
        }
        sdltest::TestFiles files;
        std::map<std::string, int> reads;
    } files;
    std::string error;
    auto audio = SdlMixerAudio::open(files, 2, &error);
    ASSERT_TRUE(audio) << error;
    // The MP3 comes back after another file has played, so its count of 1 below shows that it was
    // kept and not read again.
    for (const char* file : {"demo_music.mp3", "demo_loop.wav", "demo_music.mp3"}) {
        ASSERT_TRUE(audio->playMusic(file, false)) << file;
        EXPECT_TRUE(audio->isMusicPlaying()) << file;
    }
    EXPECT_EQ(files.reads["demo_music.mp3"], 1);
    // A failure is not remembered: two tries make two reads. A failed start also leaves no music
    // on, though the MP3 was started just before.
    EXPECT_FALSE(audio->playMusic("corrupt.wav", true));
    EXPECT_FALSE(audio->playMusic("corrupt.wav", true));
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(files.reads["corrupt.wav"], 2);
}

// The log line comes once a file, not once a call, while each call still returns a fresh nonzero
// id, so callers need not treat a failed sound apart.
TEST(Sounds, MissingOrCorruptFilesAreLoggedOnceAndStillGetIds) {
    sdltest::SdlScene s(64, 64, true);
    engine::Audio& audio = s.director().audio();
    for (const char* file : {"no_such.wav", "corrupt.wav"}) {
        const unsigned a = audio.playEffect(file);
        const unsigned b = audio.playEffect(file);
        EXPECT_NE(a, 0u);
        EXPECT_NE(a, b);
        EXPECT_EQ(s.logCount(std::string("cannot play sound: ") + file), 1) << file;
    }
    audio.playBackgroundMusic("no_such.mp3", true);
    EXPECT_EQ(s.logCount("cannot play sound: no_such.mp3"), 1);
}

// A sound is opened as the kind its name gives (MP3 or WAV) or not at all:
// the mixer left to choose by content loops the desktop's MIDI synthesizer
// for ever on a MIDI file, and leaks the stream of a WAV cut short.
TEST(Sounds, OnlyTheKindTheNameGivesIsOpened) {
    const std::string wav = *sdltest::TestFiles().read("demo_beep.wav");
    const std::string mp3 = *sdltest::TestFiles().read("demo_tone.mp3");
    // Three ways to be refused: bytes of another kind than the name gives, a file cut to 11 bytes
    // (one short of the 12-byte RIFF/WAVE header), and a name that gives neither kind, even around
    // a good WAV.
    const std::pair<const char*, std::string> refused[] = {
        {"midi_as.mp3", engine::testing::midiFile()},
        {"midi_as.wav", engine::testing::midiFile()},
        {"tune.mid", engine::testing::midiFile()},
        {"wav_as.mp3", wav},
        {"mp3_as.wav", mp3},
        {"cut_short.wav", wav.substr(0, 11)},
        {"cut_short.mp3", mp3.substr(0, 11)},
        {"no_kind", wav},
    };
    for (const auto& [name, bytes] : refused) {
        // A new mixer for each case, so no sound or music of an earlier one can affect the checks.
        Mixer m(2);
        ASSERT_TRUE(m.audio) << m.error;
        m.files.made[name] = bytes;
        EXPECT_FALSE(m.audio->playMusic(name, true)) << name;
        EXPECT_FALSE(m.audio->isMusicPlaying()) << name;
        EXPECT_FALSE(m.audio->playEffect(1, name, false, 1, 0, 1)) << name;
    }
    // The same WAV and MP3 contents open under fitting names, so the refusals above come from the
    // mismatch and not from the data.
    Mixer m(2);
    ASSERT_TRUE(m.audio) << m.error;
    m.files.made["LOUD.WAV"] = wav;
    EXPECT_TRUE(m.audio->playEffect(1, "LOUD.WAV", false, 1, 0, 1)) << "a name's kind in any case";
    EXPECT_TRUE(m.audio->playEffect(2, "demo_tone.mp3", false, 1, 0, 1));
    EXPECT_TRUE(m.audio->playMusic("demo_beep.wav", false));
}

TEST(NoDevice, OneLogLineAndTheSilentBackend) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    engine::setLogToStderr(false);
    const int sink = engine::addLogSink([&](const std::string& l) { lines.push_back(l); });
    sdltest::TestFiles files;
    auto backend = engine::sdl::openAudio(files);
    // The sink, the log setting and the driver are put back before the first assertion: a failed
    // ASSERT returns at once, and later tests would be left without a device, while the sink would
    // refer to a `lines` that is gone.
    engine::removeLogSink(sink);
    engine::setLogToStderr(true);
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<engine::RecordingAudioBackend*>(backend.get()), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // rfind from position 0 can match only at the start, so this tests the line's prefix.
    EXPECT_EQ(lines[0].rfind("no audio device", 0), 0u) << lines[0];
    // The silent backend reports success, so a game plays on without a device and needs no special
    // case.
    EXPECT_TRUE(backend->playEffect(1, "demo_beep.wav", false, 1, 0, 1));
}

}  // namespace
