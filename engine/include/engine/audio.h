// Audio: background music and sound effects. The front end gives every
// effect a fresh non-zero id, records each call in the trace and hands it to
// a backend; with no device or a missing file the game goes on silently.
//
//   unsigned id = audio.playEffect("Mask.mp3", true);
//   audio.stopEffect(id);
//   audio.setEffectsVolume(5.0f);   // clamped to 0..1 for the backend
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {

class Trace;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Each returns false when the file cannot be played (missing, broken, no device).
    virtual bool playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // Pausing holds the effects playing now and resuming lets them go on;
    // an effect started in between plays at once.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1

    // What a device does with effect `id`: whether it still sounds, and at
    // what volume (0..1). Nothing from a backend without a device.
    struct EffectState {
        bool playing;
        float volume;
    };
    virtual std::optional<EffectState> effectState(unsigned id) const { return std::nullopt; }
};

// Keeps the state a device would have, without making a sound: what music
// plays, which looping effects are on, whether anything is paused.
class RecordingAudioBackend : public AudioBackend {
public:
    bool playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override { musicPaused = true; }
    void resumeMusic() override { musicPaused = false; }
    bool playEffect(unsigned id, const std::string& file, bool loop, float, float, float) override;
    void stopEffect(unsigned id) override { loops.erase(id); }
    void pauseAllEffects() override { effectsPaused = true; }
    void resumeAllEffects() override { effectsPaused = false; }
    void setEffectsVolume(float v) override { volume = v; }

    std::string music;
    bool musicLoop = false;
    bool musicPaused = false;
    bool effectsPaused = false;
    float volume = 1;
    std::map<unsigned, std::string> loops;  // looping effects still playing
    int effectsStarted = 0;
};

class Audio {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend, Trace* trace = nullptr);

    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return volume_; }

    AudioBackend& backend() { return *backend_; }

private:
    void reportMissing(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    Trace* trace_;
    float volume_ = 1;
    std::set<std::string> reported_;
};

}  // namespace engine
