// The clock that ends a level: its four pictures (the level's own members,
// under the level's own names) shown over the level, the hand turning once
// in 5 s while the level's touches and HUD rest, then hidden again and the
// completion popup a second later.
//
//   ClockEnding clock{clockBackground, clockFace, clockHand, clockCover,   // after the four members
//                     {"clockBackground", "clockFace", "clockHand", "clockCover"}};
//   clock.build(*this);                               // after the level's table
//   clock.start(*this, [this] { flowerRemove(); });   // in clockMethod
//   clock.finish(*this);                              // in flowerRemove
#pragma once

#include <functional>

#include "engine/sprite.h"

class LevelFrame;

class ClockEnding {
public:
    // The pictures' node names.
    struct Names {
        const char* back;
        const char* face;
        const char* hand;
        const char* cover;
    };
    ClockEnding(engine::Sprite*& back, engine::Sprite*& face, engine::Sprite*& hand, engine::Sprite*& cover,
                Names names)
        : back_(back), face_(face), hand_(hand), cover_(cover), names_(names) {}
    ClockEnding(const ClockEnding&) = delete;
    ClockEnding& operator=(const ClockEnding&) = delete;

    // The four pictures, hidden, over everything the level built before
    // them; the hand turns about its foot.
    void build(LevelFrame& level);
    // Pauses the level's touches, shows the clock, turns the hand and calls
    // `turned` when it has gone round; the HUD is switched off meanwhile.
    void start(LevelFrame& level, std::function<void()> turned);
    // Touches and HUD back, the clock hidden, `LevelCompleted` after the frame's popup delay.
    void finish(LevelFrame& level);

private:
    void show(bool on);

    engine::Sprite*& back_;
    engine::Sprite*& face_;
    engine::Sprite*& hand_;
    engine::Sprite*& cover_;
    Names names_;
};
