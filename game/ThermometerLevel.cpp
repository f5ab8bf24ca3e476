// The thermometer of levels 4 and 6.
#include "ThermometerLevel.h"

#include <cstdio>

namespace {

constexpr float kAway = 10000;  // a layer point no hit test reaches

}  // namespace

// Works on the label alone. The sprites that the other methods use must be set by the level before
// a touch or a tick reaches them.
void ThermometerLevel::buildTimerLabel() {
    timerLabel = addChild(engine::Label::create("00:00", "Arial.ttf", 60), 22);
    timerLabel->setName("timerLabel");
    timerLabel->setColor({255, 255, 255});
    timerLabel->setPosition(design(130, 456));
    // Not design-scaled: the design scales are given as skew angles instead.
    timerLabel->setSkewX(designScaleX);
    timerLabel->setSkewY(designScaleY);
    timerLabel->setVisible(false);
}

bool ThermometerLevel::moveThermometer() {
    thermometerToolSprite->setVisible(false);
    thermometerSprite->setVisible(true);
    thermometerSprite->setPosition(fromTouch(1, 1));
    thermometerTipDot->setPosition(fromTouch(1, 1));
    // Until the markers meet, each move ends here with the thermometer left at the finger.
    if (!meets(thermometerTipDot, thermometerTargetDot)) return false;
    arrowSprite->setVisible(false);
    thermometerGlowSprite->setVisible(true);
    // Replaces the finger position set above, so the thermometer rests under the arm wherever in
    // the target the tip touched it.
    thermometerSprite->setPosition(screenPoint(607, 596));
    scheduleOnce(&ThermometerLevel::ShowFrame, 0.0f);
    thermometerEnabled = false;
    return true;
}

void ThermometerLevel::dropThermometer() {
    arrowSprite->setVisible(false);
    thermometerToolSprite->setVisible(true);
    thermometerSprite->setVisible(false);
    thermometerGlowSprite->setLocalZOrder(-1);
    thermometerToolSprite->runAction(hintPulse());
}

void ThermometerLevel::ShowFrame(float) {
    timerDotsSprite->setVisible(true);
    schedule(&ThermometerLevel::Timer, 0.5f);
}

void ThermometerLevel::Timer(float) {
    ++timerCount;
    // Counting from 0, ticks 1 to 9 give their own digit and the tenth gives 10 % 10 = 0, about 5
    // s after ShowFrame. The count is not reset here, so a second measuring would run from 10 to
    // 20.
    timerDigit = timerCount % 10;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", int(timerDigit));
    timerLabel->setString(text);
    if (timerDigit == 0) scheduleOnce(&ThermometerLevel::TimerStop, 0.0f);
}

void ThermometerLevel::TimerStop(float) {
    // Timer repeats until it is unscheduled; left running, it would ask for TimerStop again at
    // every tenth tick.
    unschedule(&ThermometerLevel::Timer);
    timerLabel->setVisible(false);
    timerLabel->setPosition(kAway, kAway);
    arrowSprite->setVisible(false);
    thermometerToolSprite->setVisible(true);
    for (engine::Sprite* s : {thermometerSprite, thermometerGlowSprite, timerDotsSprite}) s->setVisible(false);
    // Called last, so that what the level shows or hides for its next tool is not undone by the
    // resets above.
    afterMeasuring();
}
