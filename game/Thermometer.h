// The thermometer a level can hold. Dragged so its tip meets the target
// under the arm, it stays there glowing while dots run and a hidden label
// counts ticks of 0.5 s; the tick whose count ends in 0 ends the measuring
// and the level's next tool comes.
//
// Its parts are the level's own members, under their names: the level
// derives from ThermometerParts beside LevelFrame. Its three timed members
// are the level's too, as they are scheduled by the level's member pointers:
//
//   class LevelScreen4 : public LevelFrame, public ThermometerParts {
//       void ShowFrame(float) { thermometer.ShowFrame(); }
//       void Timer(float) { thermometer.Timer(); }
//       void TimerStop(float) { thermometer.TimerStop(); }
//       void afterMeasuring();   // the level's next tool
//       Thermometer<LevelScreen4> thermometer{*this, &LevelScreen4::afterMeasuring};
//       friend class Thermometer<LevelScreen4>;   // it uses the frame's helpers
//   };
//   thermometer.build(390, 75);                 // in buildContent: its tool's design point
//   if (thermometer.move()) selectedTool = 0;   // in touchMoved
//   thermometer.drop();                         // in touchEnded
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/action.h"
#include "engine/label.h"
#include "engine/sprite.h"

struct ThermometerParts {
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
};

template <class Level>
class Thermometer {
public:
    Thermometer(Level& level, void (Level::*measured)()) : level_(level), measured_(measured) {}
    Thermometer(const Thermometer&) = delete;
    Thermometer& operator=(const Thermometer&) = delete;

    // Its nodes, in this order between the level's own: the tool at a
    // design point of the tool row, the thermometer held and laid under the
    // arm, its tip marker waiting off-screen, the glow, the running dots, the
    // arrow bobbing with its point just over the hidden target (where the
    // thermometer is taken), the target and the hidden count.
    void build(float toolX, float toolY) {
        constexpr auto dsg = Level::dsg, raw = Level::raw;
        constexpr auto shown = Level::shown, hidden = Level::hidden;
        Level& l = level_;
        const typename Level::template SpriteRow<Level> rows[] = {
            {&Level::thermometerToolSprite, "thermometerToolSprite", "thrmometric_tool.png", toolX, toolY, dsg, 10, 1,
             shown, nullptr},
            {&Level::thermometerSprite, "thermometerSprite", "thrmometric.png", 607, 596, dsg, 20, 1, hidden, nullptr},
            {&Level::thermometerTipDot, "thermometerTipDot", "dott_sprite.png", kAway, kAway, raw, -1, 0.3f, shown,
             nullptr},
            {&Level::thermometerGlowSprite, "thermometerGlowSprite", "thrmometric_particle.png", 460, 673, dsg, 19, 1,
             hidden, nullptr},
            {&Level::timerDotsSprite, "timerDotsSprite", "point_01.png", 170, 456, dsg, 20, 1, hidden, nullptr},
            {&Level::arrowSprite, "arrowSprite", "arrow_down.png", kTargetX, kArrowY, dsg, 6, 1, hidden, nullptr},
            {&Level::thermometerTargetDot, "thermometerTargetDot", "dott_sprite.png", kTargetX, kTargetY, dsg, -1,
             0.3f, hidden, nullptr},
        };
        l.addRows(rows);
        l.timerDotsSprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::fromFormat("point_0%d.png", 1, 5, 0.2f, 2))));
        l.arrowSprite->runAction(l.shuttle(0.5f, kTargetX, kArrowY - 10, 0.5f, kTargetX, kArrowY));

        l.timerLabel = l.addChild(engine::Label::create("00:00", "Arial.ttf", 60), 22);
        l.timerLabel->setName("timerLabel");
        l.timerLabel->setColor({255, 255, 255});
        l.timerLabel->setPosition(l.design(130, 456));
        // Not design-scaled: the design scales are given as skew angles instead.
        l.timerLabel->setSkewX(l.designScaleX);
        l.timerLabel->setSkewY(l.designScaleY);
        l.timerLabel->setVisible(false);
    }

    // The thermometer follows the finger; true once its tip met the target
    // and the measuring began.
    bool move() {
        Level& l = level_;
        l.thermometerToolSprite->setVisible(false);
        l.thermometerSprite->setVisible(true);
        l.thermometerSprite->setPosition(l.fromTouch(1, 1));
        l.thermometerTipDot->setPosition(l.fromTouch(1, 1));
        if (!l.meets(l.thermometerTipDot, l.thermometerTargetDot)) return false;
        l.arrowSprite->setVisible(false);
        l.thermometerGlowSprite->setVisible(true);
        l.thermometerSprite->setPosition(l.screenPoint(607, 596));
        l.scheduleOnce(&Level::ShowFrame, 0.0f);
        l.thermometerEnabled = false;
        return true;
    }

    // Released elsewhere: back to the tool row, pulsing. The glow keeps the
    // z-order -1 it gets here, also for a later good drop.
    void drop() {
        Level& l = level_;
        l.arrowSprite->setVisible(false);
        l.thermometerToolSprite->setVisible(true);
        l.thermometerSprite->setVisible(false);
        l.thermometerGlowSprite->setLocalZOrder(-1);
        l.thermometerToolSprite->runAction(l.hintPulse());
    }

    // --- what the level's timed members of the same names do ---
    void ShowFrame() {
        level_.timerDotsSprite->setVisible(true);
        level_.schedule(&Level::Timer, 0.5f);
    }

    void Timer() {
        Level& l = level_;
        ++l.timerCount;
        l.timerDigit = l.timerCount % 10;
        char text[16];
        std::snprintf(text, sizeof text, "%02d", int(l.timerDigit));
        l.timerLabel->setString(text);
        if (l.timerDigit == 0) l.scheduleOnce(&Level::TimerStop, 0.0f);
    }

    void TimerStop() {
        Level& l = level_;
        l.unschedule(&Level::Timer);
        l.timerLabel->setVisible(false);
        l.timerLabel->setPosition(kAway, kAway);
        l.arrowSprite->setVisible(false);
        l.thermometerToolSprite->setVisible(true);
        for (engine::Sprite* s : {l.thermometerSprite, l.thermometerGlowSprite, l.timerDotsSprite}) s->setVisible(false);
        (l.*measured_)();
    }

private:
    // Where the tip marker waits, as every level's do, and where the count
    // goes when the measuring ends: no hit test reaches it.
    static constexpr float kAway = Level::kAway;
    // The target under the arm, and the arrow (arrow_down.png, 80 high)
    // over it: at the low end of its bob its point is 12 above the
    // target's centre, on the target's edge.
    static constexpr float kTargetX = 550, kTargetY = 608;
    static constexpr float kArrowY = kTargetY + 12 + 40 + 10;

    Level& level_;
    void (Level::*measured_)();
};
