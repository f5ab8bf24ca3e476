// What levels 4 and 6 share: the thermometer. Dragged so its tip meets the
// target under the arm, it stays there glowing while dots run and a hidden
// label counts ticks of 0.5 s; the tick whose count ends in 0 ends the
// measuring and the level's next tool comes.
//
//   class LevelScreen4 : public ThermometerLevel {
//       void afterMeasuring() override { needleEnabled = true; ... }
//   };
//   // in touchMoved: if (moveThermometer()) selectedTool = 0;
#pragma once

#include <cstdint>

#include "LevelFrame.h"
#include "engine/label.h"

class ThermometerLevel : public LevelFrame {
public:
    using LevelFrame::LevelFrame;

    // --- timed members (the elapsed time is ignored) ---
    void ShowFrame(float elapsed);
    void Timer(float elapsed);
    void TimerStop(float elapsed);

    engine::Sprite* thermometerToolSprite = nullptr;
    engine::Sprite* thermometerSprite = nullptr;
    engine::Sprite* thermometerTipDot = nullptr;
    engine::Sprite* thermometerTargetDot = nullptr;
    engine::Sprite* thermometerGlowSprite = nullptr;
    engine::Sprite* timerDotsSprite = nullptr;
    engine::Sprite* arrowSprite = nullptr;
    // Written by every tick but never shown to the player.
    engine::Label* timerLabel = nullptr;
    int32_t timerCount = 0;
    int32_t timerDigit = 0;
    bool thermometerEnabled = false;

protected:
    // The hidden count, built between the level's other nodes.
    void buildTimerLabel();
    // The thermometer follows the finger; true once its tip met the target
    // and the measuring began.
    bool moveThermometer();
    // Released elsewhere: back to the tool row, pulsing. The glow keeps the
    // z-order -1 it gets here, also for a later good drop.
    void dropThermometer();
    // The measuring has ended: the level's next tool.
    virtual void afterMeasuring() = 0;
};
