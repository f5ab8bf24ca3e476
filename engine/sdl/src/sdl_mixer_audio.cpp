// Music and effect channels on SDL2_mixer, with the null fallback.
#include "engine/sdl/sdl_mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/log.h"

namespace engine::sdl {
namespace {

// The kinds of sound the game ships. Each file is opened as the kind its
// name gives, and only when its first bytes are that kind's: the mixer
// would otherwise pick a decoder by content (a MIDI file in place of the
// music set the desktop's synthesizer looping on it for ever, a WAV cut to
// a few bytes leaked its stream).
enum class SoundKind { None, Wav, Mp3 };

bool endsWith(const std::string& s, const char* end) {
    const size_t n = std::strlen(end);
    return s.size() >= n && SDL_strcasecmp(s.c_str() + s.size() - n, end) == 0;
}

// Twelve bytes are what the mixer reads to tell kinds apart; the MP3 check
// is the mixer's own, so an MP3 effect reaches its MP3 decoder and no other.
SoundKind kindOf(const std::string& file, const std::string& bytes) {
    if (bytes.size() < 12) return SoundKind::None;
    if (endsWith(file, ".wav")) {
        return bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0 ? SoundKind::Wav
                                                                                     : SoundKind::None;
    }
    if (endsWith(file, ".mp3")) {
        const auto b0 = uint8_t(bytes[0]), b1 = uint8_t(bytes[1]);
        return bytes.compare(0, 3, "ID3") == 0 || (b0 == 0xff && (b1 & 0xe6) == 0xe2) ? SoundKind::Mp3
                                                                                        : SoundKind::None;
    }
    return SoundKind::None;
}

}  // namespace

// Plays music and sound effects through SDL2_mixer, loading files from a FileSource and keeping
// what it loaded until destruction. A running effect is recorded twice: channels_ holds its id,
// gain and start number per mixer channel, and effectChannel_ leads from the id to the channel.
// Stopping and querying trust an entry only when both agree. Instances come from open, which
// brings up the audio subsystem and the device first and returns null with an error text if either
// fails; openAudio then falls back to a RecordingAudioBackend.
std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(FileSource& files, int channels, std::string* error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // At least one channel, since freeChannel answers with an index into channels_ even when
    // everything is busy.
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(files, std::max(1, channels)));
}

SdlMixerAudio::SdlMixerAudio(FileSource& files, int channels) : files_(files), channels_(size_t(channels)) {
    Mix_AllocateChannels(channels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
}

// Playback stops before the chunks and music it reads are freed, and both are freed before the
// device closes.
SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, t] : music_) Mix_FreeMusic(t.music);
    for (auto& [name, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto bytes = files_.read(file); bytes && kindOf(file, *bytes) != SoundKind::None) {
        // Chunks are decoded whole, so the bytes need not outlive the call.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()))) c = Mix_LoadWAV_RW(rw, 1);
    }
    chunks_[file] = c;
    return c;
}

int SdlMixerAudio::freeChannel() {
    for (int ch = 0; ch < int(channels_.size()); ++ch) {
        if (!Mix_Playing(ch)) return ch;
    }
    // All busy: take the oldest one-shot effect, or the oldest loop if all loop.
    int oldest = 0;
    bool oldestLoops = true;
    for (int ch = 0; ch < int(channels_.size()); ++ch) {
        const Channel& c = channels_[size_t(ch)];
        const Channel& o = channels_[size_t(oldest)];
        // With a loop started 5th, a one-shot 7th and a one-shot 6th, the first one-shot displaces
        // the loop whatever its age, then the older one-shot displaces it: channel 2 is returned.
        if ((oldestLoops && !c.loop) || (c.loop == oldestLoops && c.started < o.started)) {
            oldest = ch;
            oldestLoops = c.loop;
        }
    }
    return oldest;
}

// False means the file could not be loaded. A chunk that loads but cannot be started is logged and
// still returns true, with no channel recorded for the id.
bool SdlMixerAudio::playEffect(unsigned id, const std::string& file, bool loop, float, float pan, float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return false;
    const int ch = freeChannel();
    Channel& slot = channels_[size_t(ch)];
    // The slot may still name a finished effect, or one about to be cut off; its id must stop
    // leading to this channel.
    if (slot.id) effectChannel_.erase(slot.id);
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        log("cannot play effect %s: %s", file.c_str(), Mix_GetError());
        slot = Channel{};
        return true;
    }
    slot = Channel{id, std::clamp(gain, 0.0f, 1.0f), loop, ++starts_};
    effectChannel_[id] = ch;
    // Volume and gain multiply: 0.5 and 0.5 give 32 of SDL2_mixer's 128.
    Mix_Volume(ch, int(std::lround(volume_ * slot.gain * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan 0 leaves both at
    // 255.
    Mix_SetPanning(ch, Uint8(std::lround(255 * std::min(1.0f, 1 - p))), Uint8(std::lround(255 * std::min(1.0f, 1 + p))));
    return true;
}

void SdlMixerAudio::stopEffect(unsigned id) {
    auto it = effectChannel_.find(id);
    if (it == effectChannel_.end()) return;
    const int ch = it->second;
    effectChannel_.erase(it);
    if (channels_[size_t(ch)].id != id) return;
    Mix_HaltChannel(ch);
    channels_[size_t(ch)] = Channel{};
}

// A new channel is never paused: a pause that nothing resumes (the title
// built with sound off) must not keep later effects silent, only to let
// them all out at the next resume.
void SdlMixerAudio::pauseAllEffects() { Mix_Pause(-1); }

void SdlMixerAudio::resumeAllEffects() { Mix_Resume(-1); }

// Each channel's own gain is kept in its slot, so changing the common volume preserves the balance
// between running effects.
void SdlMixerAudio::setEffectsVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int ch = 0; ch < int(channels_.size()); ++ch) {
        Mix_Volume(ch, int(std::lround(volume_ * channels_[size_t(ch)].gain * MIX_MAX_VOLUME)));
    }
}

// The current music stops even if the new file turns out to be unreadable.
bool SdlMixerAudio::playMusic(const std::string& file, bool loop) {
    Mix_HaltMusic();
    Mix_Music* m = music(file);
    if (!m) return false;
    // A single play is 1 here, whereas Mix_PlayChannel counts repeats and takes 0.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log("cannot play music %s: %s", file.c_str(), Mix_GetError());
    return true;
}

Mix_Music* SdlMixerAudio::music(const std::string& file) {
    // The title starts its music each time it is built: open each file once.
    if (auto it = music_.find(file); it != music_.end()) return it->second.music;
    auto bytes = files_.read(file);
    if (!bytes) return nullptr;
    const SoundKind kind = kindOf(file, *bytes);
    if (kind == SoundKind::None) return nullptr;
    Track& t = music_[file];  // map nodes stay put: the stream's bytes with them
    t.bytes = std::move(*bytes);
    if (SDL_RWops* rw = SDL_RWFromConstMem(t.bytes.data(), int(t.bytes.size()))) {
        t.music = Mix_LoadMUSType_RW(rw, kind == SoundKind::Wav ? MUS_WAV : MUS_MP3, 1);
    }
    if (t.music) return t.music;
    music_.erase(file);
    return nullptr;
}

void SdlMixerAudio::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudio::resumeMusic() { Mix_ResumeMusic(); }

bool SdlMixerAudio::isPlaying(unsigned id) const {
    const int ch = channelOf(id);
    return ch >= 0 && Mix_Playing(ch);
}

// Gives -1 for an unknown id. A finished effect keeps its channel until another takes the slot, so
// callers must ask Mix_Playing as well.
int SdlMixerAudio::channelOf(unsigned id) const {
    auto it = effectChannel_.find(id);
    if (it == effectChannel_.end() || channels_[size_t(it->second)].id != id) return -1;
    return it->second;
}

bool SdlMixerAudio::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

bool SdlMixerAudio::isMusicPaused() const { return Mix_PausedMusic() != 0; }

int SdlMixerAudio::channelVolume(int channel) const { return Mix_Volume(channel, -1); }

// An unknown id still yields a state: not playing, volume 0.
std::optional<AudioBackend::EffectState> SdlMixerAudio::effectState(unsigned id) const {
    const int ch = channelOf(id);
    return EffectState{isPlaying(id), ch < 0 ? 0.0f : float(channelVolume(ch)) / float(MIX_MAX_VOLUME)};
}

std::unique_ptr<AudioBackend> openAudio(FileSource& files, int channels) {
    std::string error;
    if (auto mixer = SdlMixerAudio::open(files, channels, &error)) return mixer;
    log("no audio device (%s): sound is off", error.c_str());
    return std::make_unique<RecordingAudioBackend>();
}

}  // namespace engine::sdl
