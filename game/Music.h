// The game's one sound setting and the button click every screen plays.
//
//   if (MUSIC == 1) engine::Director::getInstance()->audio().playEffect("Bell.mp3");
//   doctor::playClick();   // "Button Tap.wav" while sound is on
#pragma once

#include <cstdint>

// 1 while sound is on (the value at start), 0 while it is off. Only the
// in-level music button writes it.
extern int32_t MUSIC;

namespace doctor {

void playClick();
// Plays an effect once, only while sound is on.
void playSound(const char* file);

}  // namespace doctor
