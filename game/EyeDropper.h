// The eye dropper a level can hold: taken from its bottle and held over an
// eye, it lets a drop fall for 3 s, goes back into the bottle and the bottle
// pulses for the second eye; after the second drop the level goes on.
//
// Its parts are the level's own members, under their names: the level
// derives from EyeDropperParts beside LevelFrame and builds the sprites in
// its own table. Its four timed members are the level's too, as they are
// scheduled by the level's member pointers:
//
//   class LevelScreen6 : public LevelFrame, public EyeDropperParts {
//       void ShowDrop(float) { eyeDropper.ShowDrop(); }
//       void HideDrop(float) { eyeDropper.HideDrop(); }
//       void ShowDrop2(float) { eyeDropper.ShowDrop2(); }
//       void HideDrop2(float) { eyeDropper.HideDrop2(); }
//       void eyeDropped(int eye);   // after each drop, the dropper put away
//       EyeDropper<LevelScreen6> eyeDropper{*this, &LevelScreen6::eyeDropped};
//       friend class EyeDropper<LevelScreen6>;   // it uses the frame's helpers
//   };
//   scheduleOnce(&LevelScreen6::ShowDrop, 0.5f);   // the dropper has met the first eye
#pragma once

#include "engine/sprite.h"

struct EyeDropperParts {
    // The bottle with its dropper; the bottle shows empty while the dropper
    // is out.
    engine::Sprite* dropperBottleSprite = nullptr;
    engine::Sprite* dropperSprite = nullptr;
    engine::Sprite* dropperTipDot = nullptr;
    // Each eye's ring, and the drop that falls into it.
    engine::Sprite* eyeHint1 = nullptr;
    engine::Sprite* eyeHint2 = nullptr;
    engine::Sprite* dropSprite1 = nullptr;
    engine::Sprite* dropSprite2 = nullptr;
    // The dropper may be taken for the first eye, then for the second.
    bool dropper1Enabled = false;
    bool dropper2Enabled = false;
};

template <class Level>
class EyeDropper {
public:
    EyeDropper(Level& level, void (Level::*dropped)(int eye)) : level_(level), dropped_(dropped) {}
    EyeDropper(const EyeDropper&) = delete;
    EyeDropper& operator=(const EyeDropper&) = delete;

    // --- what the level's timed members of the same names do ---
    void ShowDrop() { fall(level_.dropSprite1, &Level::HideDrop); }

    void HideDrop() {
        level_.dropSprite1->setVisible(false);
        putAway();
        level_.offerTool(level_.dropper2Enabled, level_.dropperBottleSprite);
        (level_.*dropped_)(1);
    }

    void ShowDrop2() { fall(level_.dropSprite2, &Level::HideDrop2); }

    void HideDrop2() {
        level_.dropSprite2->setVisible(false);
        putAway();
        (level_.*dropped_)(2);
    }

    // The dropper comes out of the bottle, over everything; the bottle shows
    // empty. The level's table of tools calls it when the bottle is picked up.
    void take() {
        level_.dropperSprite->setLocalZOrder(550);
        level_.dropperBottleSprite->setTexture("eye_dropper_empty_bottle.png");
    }

    // The dropper goes back into the bottle: after a drop, and when the
    // level's table of tools drops it before it met the eye.
    void putAway() {
        level_.dropperSprite->setVisible(false);
        level_.dropperBottleSprite->setTexture("eye_dropper_bottle.png");
    }

private:
    // A drop falls: shown, and the level's timed member `hide` asked for in 3 s.
    void fall(engine::Sprite* drop, void (Level::*hide)(float)) {
        drop->setVisible(true);
        level_.scheduleOnce(hide, 3.0f);
    }

    Level& level_;
    void (Level::*dropped_)(int eye);
};
