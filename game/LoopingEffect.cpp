// Looping effects of the levels.
#include "LoopingEffect.h"

#include "Music.h"
#include "ScreenFrame.h"
#include "engine/director.h"

void LoopingEffect::start() {
    if (MUSIC != 1 || playing_ != 0 || level_.isLeaving()) return;
    playing_ = 1;
    id_ = engine::Director::getInstance()->audio().playEffect(file_, true, 1.0f, 0.0f, 1.0f);
}

// Checks only the flag, not MUSIC, so a loop still ends after sound is switched off; a repeated
// call, such as the destructor's, does nothing.
void LoopingEffect::stop() {
    if (playing_ != 1) return;
    playing_ = 0;
    engine::Director::getInstance()->audio().stopEffect(id_);
}
