// The sound switch and the shared click.
#include "Music.h"

#include "engine/director.h"

int32_t MUSIC = 1;

namespace doctor {

void playClick() { playSound("Button Tap.wav"); }

void playSound(const char* file) {
    if (MUSIC == 1) engine::Director::getInstance()->audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace doctor
