// Level 4, vital signs and oxygen: the blood-pressure cuff on the arm while
// the meter rises, the heart scanner over the chest while the heartbeat runs,
// the thermometer under the arm for ten ticks, the needle, and the oxygen
// mask on the face. Each tool unlocks the next one.
//
//   auto scene = LevelScreen4::createScene();
//   // the cuff (108, 74) pulses; drag it so its band meets the arm (236, 389)
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "LevelFrame.h"
#include "Thermometer.h"

class LevelScreen4 : public LevelFrame, public ThermometerParts {
public:
    LevelScreen4() : LevelFrame({4, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();
    // The step the helping hand shows, from the table of hints.
    bool nextStep(HandStep& step) const override { return firstWaiting(kHints, *this, step); }

    // --- timed members (the elapsed time is ignored) ---
    void ShowBPAnim(float elapsed);
    void HideBPAnim(float elapsed);
    void ShowScannerAnim(float elapsed);
    void HideScanner(float elapsed);
    void HideSoi(float elapsed);
    void HideMask(float elapsed);
    // The thermometer's.
    void ShowFrame(float) { thermometer.ShowFrame(); }
    void Timer(float) { thermometer.Timer(); }
    void TimerStop(float) { thermometer.TimerStop(); }

    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* faceSprite = nullptr;

    engine::Sprite* bpToolSprite = nullptr;
    engine::Sprite* bpCuffSprite = nullptr;
    engine::Sprite* bpCuffAnimSprite = nullptr;
    engine::Sprite* bpTipDot = nullptr;
    engine::Sprite* bpTargetDot = nullptr;
    engine::Sprite* bpHint = nullptr;
    engine::Sprite* meterBackSprite = nullptr;
    engine::Sprite* meterBarSprite = nullptr;
    engine::Sprite* meterDialSprite = nullptr;

    engine::Sprite* scannerToolSprite = nullptr;
    engine::Sprite* scannerSprite = nullptr;
    engine::Sprite* scannerTipDot = nullptr;
    engine::Sprite* scannerHint = nullptr;
    engine::Sprite* heartbeatSprite = nullptr;

    engine::Sprite* needleToolSprite = nullptr;
    engine::Sprite* needleSprite = nullptr;
    engine::Sprite* needleTipDot = nullptr;
    engine::Sprite* needleTargetDot = nullptr;
    engine::Sprite* needleHint = nullptr;

    engine::Sprite* maskToolSprite = nullptr;
    engine::Sprite* maskSprite = nullptr;
    engine::Sprite* maskTipDot = nullptr;
    engine::Sprite* maskTargetDot = nullptr;
    engine::Sprite* maskHint = nullptr;

    // 0 none, 1 cuff, 2 scanner, 3 thermometer, 4 needle, 5 oxygen mask.
    int32_t selectedTool = 0;
    bool bpEnabled = false;
    bool scannerEnabled = false;
    bool needleEnabled = false;
    bool maskEnabled = false;

protected:
    void initFlags() override;
    void buildContent() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    friend class Thermometer<LevelScreen4>;
    // The measuring has ended: the next tool.
    void afterMeasuring();
    Thermometer<LevelScreen4> thermometer{*this, &LevelScreen4::afterMeasuring};

    static constexpr int32_t kThermometer = 3;
    static const ToolDrag<LevelScreen4> kTools[5];
    // The next step in each state the level can wait in (HandStep.h).
    static const HandHint<LevelScreen4> kHints[5];

    engine::ActionPtr cuffAnimation() const;
};
