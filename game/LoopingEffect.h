// A looping sound effect of a level, kept in two fields of the level's own
// (a flag, 1 while it plays, and the engine's id): it starts only while sound
// is on, it is not already playing and its level is not leaving, stops by
// its id, and stops itself when the level goes.
//
//   int32_t rubSoundPlaying = 0;
//   uint32_t rubSoundId = 0;
//   LoopingEffect rubSound{*this, "Mask.mp3", rubSoundPlaying, rubSoundId};   // after the two fields
//   rubSound.start();   ...   rubSound.stop();
#pragma once

#include <cstdint>

class ScreenFrame;

class LoopingEffect {
public:
    LoopingEffect(const ScreenFrame& level, const char* file, int32_t& playing, uint32_t& id)
        : level_(level), file_(file), playing_(playing), id_(id) {}
    ~LoopingEffect() { stop(); }
    LoopingEffect(const LoopingEffect&) = delete;
    LoopingEffect& operator=(const LoopingEffect&) = delete;

    void start();
    void stop();
    bool isPlaying() const { return playing_ == 1; }

private:
    const ScreenFrame& level_;
    const char* file_;
    int32_t& playing_;
    uint32_t& id_;
};
