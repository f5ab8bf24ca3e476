// Level 5, new-born baby care: two hand tools clamp the cord, the scissors
// cut it, the cord and the navel piece slide away, the bandage goes on the
// navel and stops the cry, and three taps put the pad on.
#pragma once

#include <cstdint>
#include <memory>

#include "LevelFrame.h"
#include "LoopingEffect.h"

class LevelScreen5 : public LevelFrame {
public:
    LevelScreen5() : LevelFrame({5, 10}) {}
    // A scene that goes without another frame (the program ends) stops it too.
    ~LevelScreen5() override { stopCry(); }
    static std::unique_ptr<engine::Scene> createScene();
    // The step the helping hand shows, from the table of hints.
    bool nextStep(HandStep& step) const override { return firstWaiting(kHints, *this, step); }

    // The pulse of the next tool, its products formed in double precision;
    // the frame's tool table pulses a dropped tool with it.
    engine::ActionPtr hintPulse() const override;

    // --- one-shot timers of the treatment ---
    void Tool2True(float elapsed);
    void Tool3True(float elapsed);
    void NabhiMove(float elapsed);
    void ToolsMove(float elapsed);
    void Tool4True(float elapsed);
    void Tool5True(float elapsed);
    // The looping cry belongs to this scene: it starts on the scene's first
    // frame and, checked every frame, stops as soon as another scene has
    // replaced this one (home, restart, next).
    void startCry(float elapsed);
    void stopCryWhenLeft(float elapsed);

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* handSprite = nullptr;
    engine::Sprite* babySprite = nullptr;
    engine::Sprite* cryFaceSprite = nullptr;
    engine::Sprite* eyeLashSprite = nullptr;
    engine::Sprite* navelFullSprite = nullptr;
    engine::Sprite* navelSprite = nullptr;
    engine::Sprite* toolTraySprite = nullptr;
    engine::Sprite* handTool1Sprite = nullptr;
    engine::Sprite* handTool2Sprite = nullptr;
    engine::Sprite* handTool1PlacedSprite = nullptr;
    engine::Sprite* handTool2PlacedSprite = nullptr;
    engine::Sprite* scissorsSprite = nullptr;
    engine::Sprite* scissorsOpenSprite = nullptr;
    engine::Sprite* scissorsClosedSprite = nullptr;
    engine::Sprite* bandageToolSprite = nullptr;
    engine::Sprite* bandageSprite = nullptr;
    engine::Sprite* padToolSprite = nullptr;
    engine::Sprite* handTool1Hint = nullptr;
    engine::Sprite* scissorsHint = nullptr;
    engine::Sprite* handTool2Hint = nullptr;
    engine::Sprite* bandageHint = nullptr;
    engine::Sprite* padHint1 = nullptr;
    engine::Sprite* padHint2 = nullptr;
    engine::Sprite* padHint3 = nullptr;
    engine::Sprite* pad01Sprite = nullptr;
    engine::Sprite* pad01bSprite = nullptr;
    engine::Sprite* pad02Sprite = nullptr;
    engine::Sprite* pad03Sprite = nullptr;
    engine::Sprite* pad04Sprite = nullptr;
    engine::Sprite* pad05Sprite = nullptr;
    engine::Sprite* pad06Sprite = nullptr;
    engine::Sprite* pad07Sprite = nullptr;
    engine::Sprite* pad08Sprite = nullptr;
    engine::Sprite* pad09Sprite = nullptr;

    // The tool in the finger: 0 none, 1 hand tool 1, 2 hand tool 2,
    // 3 scissors, 4 bandage.
    int32_t selectedTool = 0;
    bool handTool1Enabled = false;
    bool handTool2Enabled = false;
    bool scissorsEnabled = false;
    bool bandageEnabled = false;
    bool padToolEnabled = false;
    int32_t handTool1Done = 0;
    int32_t handTool2Done = 0;
    int32_t scissorsDone = 0;
    int32_t bandageDone = 0;
    // 0 until the pad tool is touched, then 1, 2, 3 through the pad taps.
    int32_t padStage = 0;
    uint32_t crySoundId = 0;
    int32_t crySoundPlaying = 0;
    LoopingEffect crySound{"babycry.mp3", crySoundPlaying, crySoundId};

protected:
    void initFlags() override;
    void buildContent() override;
    void afterHud() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    static const ToolDrag<LevelScreen5> kTools[4];
    // The next step in each state the level can wait in (HandStep.h).
    static const HandHint<LevelScreen5> kHints[8];

    engine::ActionPtr babyAnimation() const;
    engine::ActionPtr eyeLashBobbing() const;
    // The hint rings turn once every 3 s.
    engine::ActionPtr turning() const;
    void stopCry();

    // --- the pad taps ---
    void startPads();
    void padStep1();
    void padStep2();
    void padStep3();
};
