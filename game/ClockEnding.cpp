// The clock at the end of a level.
#include "ClockEnding.h"

#include "LevelFrame.h"
#include "engine/action.h"

void ClockEnding::setUp() { hand_->setAnchorPoint({0.5f, 0}); }

void ClockEnding::show(bool on) {
    for (engine::Sprite* s : {face_, hand_, cover_, back_}) s->setVisible(on);
}

void ClockEnding::start(LevelFrame& level, std::function<void()> turned) {
    level.pauseTouchListeners();
    show(true);
    hand_->runAction(engine::Sequence::create(engine::RotateBy::create(5.0f, 360),
                                              engine::CallFunc::create(std::move(turned))));
    level.setHudEnabled(false);
}

void ClockEnding::finish(LevelFrame& level) {
    level.resumeTouchListeners();
    show(false);
    level.setHudEnabled(true);
    level.scheduleOnce(&LevelFrame::LevelCompleted, 1.0f);
}
