// The audio front end: ids, trace records, and silence when things fail.
#include "engine/audio.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/trace.h"

namespace engine {

// Passes sound requests to a backend, writing a trace record first when there is a trace. The
// recording backend plays nothing: it notes what was asked and reports success. A backend signals
// failure by returning false from a play call, which is then reported once per file name.
bool RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    music = file;
    musicLoop = loop;
    musicPaused = false;
    return true;
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float, float, float) {
    ++effectsStarted;
    // Only looping effects are remembered by id; others just raise the count.
    if (loop) loops[id] = file;
    return true;
}

// A backend is set even when none is given, so the other methods call it unchecked. The trace may
// be null and is not owned, so it must outlive this object.
Audio::Audio(std::unique_ptr<AudioBackend> backend, Trace* trace)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>()), trace_(trace) {}

void Audio::reportMissing(const std::string& file) {
    if (!reported_.insert(file).second) return;
    log("cannot play sound: %s", file.c_str());
    if (trace_) trace_->emit("missing", {{"file", file}});
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    if (trace_) trace_->emit("music", {{"file", file}, {"loop", loop}});
    if (!backend_->playMusic(file, loop)) reportMissing(file);
}

void Audio::pauseBackgroundMusic() {
    if (trace_) trace_->emit("pause-music");
    backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    if (trace_) trace_->emit("resume-music");
    backend_->resumeMusic();
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Ids are unique for the process and never 0, even across directors.
    static unsigned nextId = 0;
    if (++nextId == 0) ++nextId;
    const unsigned id = nextId;
    if (trace_) trace_->emit("effect", {{"file", file}, {"loop", loop}, {"id", id}});
    // The caller gets an id even when the effect could not be played.
    if (!backend_->playEffect(id, file, loop, pitch, pan, gain)) reportMissing(file);
    return id;
}

void Audio::stopEffect(unsigned id) {
    if (trace_) trace_->emit("stop-effect", {{"id", id}});
    backend_->stopEffect(id);
}

void Audio::pauseAllEffects() {
    if (trace_) trace_->emit("pause-effects");
    backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    if (trace_) trace_->emit("resume-effects");
    backend_->resumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    // Records the value as asked: 1.5 is traced as 1.5, while the backend gets 1.
    if (trace_) trace_->emit("effects-volume", {{"value", volume}});
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(volume_);
}

}  // namespace engine
