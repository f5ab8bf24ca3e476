// The clock at the end of a level.
#include "ClockEnding.h"

#include "LevelFrame.h"
#include "engine/action.h"

// Runs a level's closing clock through pictures stored in the level's own pointers, which this
// class holds by reference. Build must come first, since the other steps use those pointers
// unchecked. Start then rests touches and HUD, and finish undoes that and asks for the popup.
void ClockEnding::build(LevelFrame& level) {
    back_ = level.addSprite(names_.back, "clock_bg.png", level.design(384, 512), 29, 1, false);
    face_ = level.addSprite(names_.face, "watch_01.png", level.design(384, 512), 30, 1, false);
    hand_ = level.addSprite(names_.hand, "watch_02.png", level.design(386, 509), 31, 1, false);
    cover_ = level.addSprite(names_.cover, "watch_03.png", level.design(384, 512), 32, 1, false);
    hand_->setAnchorPoint({0.5f, 0});
}

void ClockEnding::show(bool on) {
    for (engine::Sprite* s : {face_, hand_, cover_, back_}) s->setVisible(on);
}

void ClockEnding::start(LevelFrame& level, std::function<void()> turned) {
    level.pauseTouchListeners();
    show(true);
    // `turned` runs only after the 5 s turn; a full 360 leaves the hand at its starting angle.
    hand_->runAction(engine::Sequence::create(engine::RotateBy::create(5.0f, 360),
                                              engine::CallFunc::create(std::move(turned))));
    level.setHudEnabled(false);
}

void ClockEnding::finish(LevelFrame& level) {
    level.resumeTouchListeners();
    show(false);
    level.setHudEnabled(true);
    level.popupLater();
}
