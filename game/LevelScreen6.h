// Level 6, red eyes and skin spots: a drop into each eye fades the red eyes,
// the thermometer measures for five seconds, cream goes on nine spots, the
// tissue wipes them away and the ice pack cools the forehead. Each tool
// unlocks the next.
//
//   auto scene = LevelScreen6::createScene();
//   // the dropper bottle (104, 77) pulses; drag it until the dropper's tip
//   // (55 left of and 95 below the finger) meets the first eye's ring
#pragma once

#include <cstdint>
#include <memory>

#include "EyeDropper.h"
#include "LevelFrame.h"
#include "Thermometer.h"
#include "LoopingEffect.h"

class LevelScreen6 : public LevelFrame, public EyeDropperParts, public ThermometerParts {
public:
    LevelScreen6() : LevelFrame({6, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();
    // The step the helping hand shows, from the table of hints.
    bool nextStep(HandStep& step) const override { return firstWaiting(kHints, *this, step); }

    // --- timed members (the elapsed time is ignored) ---
    // The eye dropper's.
    void ShowDrop(float) { eyeDropper.ShowDrop(); }
    void HideDrop(float) { eyeDropper.HideDrop(); }
    void ShowDrop2(float) { eyeDropper.ShowDrop2(); }
    void HideDrop2(float) { eyeDropper.HideDrop2(); }
    void ThermometerTrue(float elapsed);
    void Dirt1Particle(float elapsed);
    void HideIcePack(float elapsed);
    // The thermometer's.
    void ShowFrame(float) { thermometer.ShowFrame(); }
    void Timer(float) { thermometer.Timer(); }
    void TimerStop(float) { thermometer.TimerStop(); }

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* redEyesSprite = nullptr;

    engine::Sprite* creamToolSprite = nullptr;
    engine::Sprite* creamSprite = nullptr;
    engine::Sprite* creamTipDot = nullptr;
    engine::Sprite* creamSpotSprite1 = nullptr;
    engine::Sprite* creamSpotSprite2 = nullptr;
    engine::Sprite* creamSpotSprite3 = nullptr;
    engine::Sprite* creamSpotSprite4 = nullptr;
    engine::Sprite* creamSpotSprite5 = nullptr;
    engine::Sprite* creamSpotSprite6 = nullptr;
    engine::Sprite* creamSpotSprite7 = nullptr;
    engine::Sprite* creamSpotSprite8 = nullptr;
    engine::Sprite* creamSpotSprite9 = nullptr;
    engine::Sprite* spotSprite1 = nullptr;
    engine::Sprite* spotSprite2 = nullptr;
    engine::Sprite* spotSprite3 = nullptr;
    engine::Sprite* spotSprite4 = nullptr;
    engine::Sprite* spotSprite5 = nullptr;
    engine::Sprite* spotSprite6 = nullptr;
    engine::Sprite* spotSprite7 = nullptr;
    engine::Sprite* spotSprite8 = nullptr;
    engine::Sprite* spotSprite9 = nullptr;

    engine::Sprite* tissueBoxSprite = nullptr;
    engine::Sprite* tissuePaperSprite = nullptr;

    engine::Sprite* icePackToolSprite = nullptr;
    engine::Sprite* icePackSprite = nullptr;
    engine::Sprite* icePackHint = nullptr;

    // 0 none, 1 dropper for the first eye, 2 dropper for the second eye,
    // 3 thermometer, 4 cream, 5 tissue, 6 ice pack.
    int32_t selectedTool = 0;
    bool creamEnabled = false;
    bool tissueEnabled = false;
    bool icePackEnabled = false;

    int32_t eye1Done = 0;
    int32_t eye2Done = 0;
    int32_t thermometerDone = 0;
    int32_t icePackDone = 0;
    int32_t spotCreamed1 = 0, spotCreamed2 = 0, spotCreamed3 = 0, spotCreamed4 = 0, spotCreamed5 = 0,
            spotCreamed6 = 0, spotCreamed7 = 0, spotCreamed8 = 0, spotCreamed9 = 0;
    int32_t spotWiped1 = 0, spotWiped2 = 0, spotWiped3 = 0, spotWiped4 = 0, spotWiped5 = 0, spotWiped6 = 0,
            spotWiped7 = 0, spotWiped8 = 0, spotWiped9 = 0;

    uint32_t scrubSoundId = 0;
    int32_t scrubSoundPlaying = 0;
    LoopingEffect scrubSound{"Mask.mp3", scrubSoundPlaying, scrubSoundId};

protected:
    void initFlags() override;
    void buildContent() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    friend class EyeDropper<LevelScreen6>;
    friend class Thermometer<LevelScreen6>;
    // After each drop: the red eyes fade after the second.
    void eyeDropped(int eye);
    EyeDropper<LevelScreen6> eyeDropper{*this, &LevelScreen6::eyeDropped};
    // The measuring has ended: the next tool.
    void afterMeasuring();
    Thermometer<LevelScreen6> thermometer{*this, &LevelScreen6::afterMeasuring};

    struct Spot;
    static const Spot kSpots[9];
    static constexpr int32_t kThermometer = 3, kCream = 4, kTissue = 5;
    static const ToolDrag<LevelScreen6> kTools[6];
    // The next step in each state the level can wait in (HandStep.h).
    static const HandHint<LevelScreen6> kHints[22];

    engine::ActionPtr fallingDrop1() const;
    engine::ActionPtr fallingDrop2() const;
    engine::ActionPtr fallingDrop(float x) const;

    void takeDropper();
    void putDropperAway();
    void dragThermometer();
    void dabCream();
    void wipeSpots();
    void dropCream();
    void dropTissue();

    // True when every skin spot's step (creamed, or wiped) is done.
    bool everySpot(int32_t LevelScreen6::*Spot::*step) const;
};
