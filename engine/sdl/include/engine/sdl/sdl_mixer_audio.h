// Audio on SDL2_mixer: music on the music stream, effects on mixer channels.
// Each effect keeps the engine's id; a channel remembers which id it plays,
// so stopping an id whose channel has since been given to another effect
// leaves that other effect alone.
//
//   std::unique_ptr<engine::AudioBackend> audio = engine::sdl::openAudio(files);  // never null
//   // no device: one log line and a silent recording backend
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "engine/audio.h"
#include "engine/resources.h"

namespace engine::sdl {

class SdlMixerAudio : public AudioBackend {
public:
    // Opens the default device; null (and the reason in `error`) when there is none.
    [[nodiscard]] static std::unique_ptr<SdlMixerAudio> open(FileSource& files, int channels = 16,
                                                             std::string* error = nullptr);
    ~SdlMixerAudio() override;

    bool playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    std::optional<EffectState> effectState(unsigned id) const override;

    // For tests and diagnostics.
    bool isPlaying(unsigned id) const;
    int channelOf(unsigned id) const;   // -1 when not on a channel
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    int channelVolume(int channel) const;  // 0..128

private:
    SdlMixerAudio(FileSource& files, int channels);
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* music(const std::string& file);  // null: missing or broken
    int freeChannel();

    struct Channel {
        unsigned id = 0;
        float gain = 1;
        bool loop = false;
        uint64_t started = 0;
    };

    FileSource& files_;
    std::map<std::string, Mix_Chunk*> chunks_;
    struct Track {
        std::string bytes;  // SDL_mixer streams the music from these
        Mix_Music* music = nullptr;
    };
    std::map<std::string, Track> music_;  // opened so far, by file
    std::vector<Channel> channels_;
    std::map<unsigned, int> effectChannel_;
    float volume_ = 1;
    uint64_t starts_ = 0;
};

// The mixer when a device opens, else the silent recording backend (and one
// log line saying why).
std::unique_ptr<AudioBackend> openAudio(FileSource& files, int channels = 16);

}  // namespace engine::sdl
