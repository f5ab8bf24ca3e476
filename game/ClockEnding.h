// The clock that ends a level: its four pictures (built in the level's own
// table under the level's own names) shown over the level, the hand turning
// once in 5 s while the level's touches and HUD rest, then hidden again and
// the completion popup a second later.
//
//   ClockEnding clock{clockBackground, clockFace, clockHand, clockCover};   // after the four members
//   clock.setUp();                                    // once they are built
//   clock.start(*this, [this] { flowerRemove(); });   // in clockMethod
//   clock.finish(*this);                              // in flowerRemove
#pragma once

#include <functional>

#include "engine/sprite.h"

class LevelFrame;

class ClockEnding {
public:
    ClockEnding(engine::Sprite*& back, engine::Sprite*& face, engine::Sprite*& hand, engine::Sprite*& cover)
        : back_(back), face_(face), hand_(hand), cover_(cover) {}
    ClockEnding(const ClockEnding&) = delete;
    ClockEnding& operator=(const ClockEnding&) = delete;

    // The hand turns about its foot.
    void setUp();
    // Pauses the level's touches, shows the clock, turns the hand and calls
    // `turned` when it has gone round; the HUD is switched off meanwhile.
    void start(LevelFrame& level, std::function<void()> turned);
    // Touches and HUD back, the clock hidden, `LevelCompleted` in 1 s.
    void finish(LevelFrame& level);

private:
    void show(bool on);

    engine::Sprite*& back_;
    engine::Sprite*& face_;
    engine::Sprite*& hand_;
    engine::Sprite*& cover_;
};
