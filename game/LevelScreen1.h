// Level 1: pest and germ treatment. The tweezer takes two pests to a hand,
// the magnifier finds the germs and turns into a spray, lotion and cream are
// rubbed on by move counts, two bandages are chosen, then a clock turns and
// the completion popup follows.
//
//   auto scene = LevelScreen1::createScene();
//   engine::Director::getInstance()->replaceScene(std::move(scene), 0.5f);
#pragma once

#include <memory>

#include "ClockEnding.h"
#include "LevelFrame.h"
#include "LoopingEffect.h"

class LevelScreen1 : public LevelFrame {
public:
    LevelScreen1() : LevelFrame({1, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();
    // The step the helping hand shows, from the table of hints.
    bool nextStep(HandStep& step) const override { return firstWaiting(kHints, *this, step); }

    // --- nodes ---
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* tweezerSprite = nullptr;
    engine::Sprite* biteSprite1 = nullptr;
    engine::Sprite* biteSprite2 = nullptr;
    engine::Sprite* woundSprite1 = nullptr;
    engine::Sprite* woundSprite2 = nullptr;
    engine::Sprite* pestSprite1 = nullptr;
    engine::Sprite* pestSprite2 = nullptr;
    engine::Sprite* hintSprite1 = nullptr;
    engine::Sprite* hintSprite2 = nullptr;
    engine::Sprite* handSprite = nullptr;
    engine::Sprite* handTargetDot = nullptr;
    engine::Sprite* magnifierSprite = nullptr;
    engine::Sprite* sprayPuffSprite = nullptr;
    engine::Sprite* sprayNozzleDot = nullptr;
    engine::Sprite* magnifiedView = nullptr;
    engine::Sprite* magnifiedFrame = nullptr;
    engine::Sprite* germSprite1 = nullptr;
    engine::Sprite* germSprite2 = nullptr;
    engine::Sprite* germSprite3 = nullptr;
    engine::Sprite* germSprite4 = nullptr;
    engine::Sprite* lotionBottleSprite = nullptr;
    engine::Sprite* lotionSprite = nullptr;
    engine::Sprite* lotionCream1 = nullptr;
    engine::Sprite* lotionCream2 = nullptr;
    engine::Sprite* spotSprite1 = nullptr;
    engine::Sprite* spotSprite2 = nullptr;
    engine::Sprite* hintSprite3 = nullptr;
    engine::Sprite* hintSprite4 = nullptr;
    engine::Sprite* creamJarSprite = nullptr;
    engine::Sprite* creamCottonSprite = nullptr;
    engine::Sprite* bandageToolSprite = nullptr;
    engine::Sprite* bandageSprite1 = nullptr;
    engine::Sprite* bandageSprite2 = nullptr;
    engine::Sprite* bandagePopupBackground = nullptr;
    engine::Sprite* bandageChoice1 = nullptr;
    engine::Sprite* bandageChoice2 = nullptr;
    engine::Sprite* bandageChoice3 = nullptr;
    engine::Sprite* bandageChoice4 = nullptr;
    engine::Sprite* clockBackground = nullptr;
    engine::Sprite* clockFace = nullptr;
    engine::Sprite* clockHand = nullptr;
    engine::Sprite* clockCover = nullptr;
    ClockEnding clock{clockBackground, clockFace, clockHand, clockCover,
                      {"clockBackground", "clockFace", "clockHand", "clockCover"}};

    // --- flags and counters ---
    // 0 none, 1 tweezer, 2 magnifier or spray, 3 lotion, 4 cream.
    int selectedTool = 0;
    bool tweezerEnabled = false;
    bool magnifierEnabled = false;
    bool lotionEnabled = false;
    bool creamEnabled = false;
    bool bandage1Enabled = false;
    bool bandage1Choosing = false;
    bool bandage2Enabled = false;
    bool bandage2Choosing = false;
    int pest1Removed = 0;
    int pest2Removed = 0;
    int sprayMode = 0;
    int germDead1 = 0;
    int germDead2 = 0;
    int germDead3 = 0;
    int germDead4 = 0;
    int lotionDone1 = 0;
    int lotionDone2 = 0;
    int creamDone1 = 0;
    int creamDone2 = 0;
    int creamDone3 = 0;
    int creamDone4 = 0;
    int32_t rubSoundPlaying = 0;
    uint32_t rubSoundId = 0;
    LoopingEffect rubSound{"Mask.mp3", rubSoundPlaying, rubSoundId};

    // --- effects ---
    void loadparticals();
    void loadSprey();
    void CreamParticle1();
    void CreamParticle2();
    void CreamParticle3();
    void CreamParticle4();
    void BandagePopupShow();
    void BandagePopupHide();
    void Bandage1Particl();
    void Bandage2Particl();
    void flowerRemove();

    // --- timed members (the elapsed time is ignored) ---
    void DeadLice_01(float);
    void DeadLice_02(float);
    void DeadLice_03(float);
    void DeadLice_04(float);
    void LiceOut_01(float);
    void LiceOut_02(float);
    void LiceOut_03(float);
    void LiceOut_04(float);
    void HideLice_01(float);
    void HideLice_02(float);
    void HideLice_03(float);
    void HideLice_04(float);
    void clockMethod(float);

protected:
    void initFlags() override;
    void buildContent() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    engine::ActionPtr toolPulse() const { return hintPulse(); }
    engine::ActionPtr hintRingPulse() const { return pulse(0.5f, 0.9f); }
    engine::ActionPtr bandageToolPulse() const { return pulseBetween(0.3f, 0.9f, 0.8f); }
    // The touch moved by a design offset at the build's design scale.
    engine::Vec2 touchOffset(float x, float y) const;

    static const ToolDrag<LevelScreen1> kTools[4];
    // The next step in each state the level can wait in (HandStep.h).
    static const HandHint<LevelScreen1> kHints[18];
    // What picking up each tool shows, beside the frame's click.
    void tweezerTaken();
    void magnifierTaken();
    void lotionTaken();
    void creamTaken();
    // Opens the bandage choice (1 or 2) or applies one of its four designs.
    void bandageTouch(int wound);

    void moveTweezer();
    void moveSpray();
    void moveLotion();
    void moveCream();
    void openMagnifiedView();

    void releaseTweezer();
    void releaseSpray();
    void releaseLotion();
    void releaseCream();

    // The three timed stages of a sprayed germ (0..3).
    void germHit(int germ);
    void germTurns(int germ);
    void germShrinks(int germ);
    void germLeaves(int germ);

};
