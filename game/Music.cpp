// The sound switch and the shared click.
#include "Music.h"

#include "engine/director.h"

int32_t MUSIC = 1;

namespace doctor {

void playClick() { playSound("Button Tap.wav"); }

void playSound(const char* file) {
    if (MUSIC == 1) engine::Director::getInstance()->audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void startLoop(const char* file, int32_t& playing, uint32_t& id) {
    if (MUSIC != 1 || playing != 0) return;
    playing = 1;
    id = engine::Director::getInstance()->audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

void stopLoop(int32_t& playing, uint32_t id) {
    if (playing != 1) return;
    playing = 0;
    engine::Director::getInstance()->audio().stopEffect(id);
}

}  // namespace doctor
