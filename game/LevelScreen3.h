// Level 3, cleaning and first aid: the cotton rubs five dirt spots away, the
// dropper puts a drop into each eye, the ice bag lies on the forehead, the
// bone scanner shows the arm bone and the bandage goes on the arm; then a
// clock turns once and the level is complete. Each tool unlocks the next.
//
//   auto scene = LevelScreen3::createScene();
//   // the cotton (106, 79) pulses; rub its tip (5 right, 45 above the
//   // finger) over each dirt spot until the spot is gone
#pragma once

#include <cstdint>
#include <memory>

#include "ClockEnding.h"
#include "EyeDropper.h"
#include "LevelFrame.h"
#include "LoopingEffect.h"

class LevelScreen3 : public LevelFrame, public EyeDropperParts {
public:
    LevelScreen3() : LevelFrame({3, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();
    // The step the helping hand shows, from the table of hints.
    bool nextStep(HandStep& step) const override { return firstWaiting(kHints, *this, step); }

    // --- timed members (the elapsed time is ignored) ---
    void Dirt1Partivle(float elapsed);
    void Dirt2Partivle(float elapsed);
    void Dirt3Partivle(float elapsed);
    void Dirt4Partivle(float elapsed);
    void Dirt5Partivle(float elapsed);
    // The eye dropper's.
    void ShowDrop(float) { eyeDropper.ShowDrop(); }
    void HideDrop(float) { eyeDropper.HideDrop(); }
    void ShowDrop2(float) { eyeDropper.ShowDrop2(); }
    void HideDrop2(float) { eyeDropper.HideDrop2(); }
    void BoneScannerTrue(float elapsed);
    void HideBoneScanner(float elapsed);
    void clockMethod(float elapsed);
    // Called directly and by a call-back action.
    void ShowBoneScanner();
    void flowerRemove();

    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* iceFaceSprite = nullptr;
    engine::Sprite* stillFaceSprite = nullptr;

    engine::Sprite* cottonSprite = nullptr;
    engine::Sprite* cottonTipDot = nullptr;
    engine::Sprite* dirtSprite1 = nullptr;
    engine::Sprite* dirtSprite2 = nullptr;
    engine::Sprite* dirtSprite3 = nullptr;
    engine::Sprite* dirtSprite4 = nullptr;
    engine::Sprite* dirtSprite5 = nullptr;
    engine::Sprite* dirtHint1 = nullptr;
    engine::Sprite* dirtHint2 = nullptr;
    engine::Sprite* dirtHint3 = nullptr;
    engine::Sprite* dirtHint4 = nullptr;
    engine::Sprite* dirtHint5 = nullptr;
    int32_t dirtCleaned1 = 0;
    int32_t dirtCleaned2 = 0;
    int32_t dirtCleaned3 = 0;
    int32_t dirtCleaned4 = 0;
    int32_t dirtCleaned5 = 0;

    engine::Sprite* iceBagSprite = nullptr;
    engine::Sprite* arrowSprite = nullptr;
    int32_t iceDone = 0;

    engine::Sprite* boneScannerToolSprite = nullptr;
    engine::Sprite* boneTargetDot = nullptr;
    engine::Sprite* boneHint = nullptr;
    engine::Sprite* boneScannerSprite = nullptr;
    engine::Sprite* boneImageSprite = nullptr;

    engine::Sprite* bandageToolSprite = nullptr;
    engine::Sprite* bandageSprite = nullptr;
    engine::Sprite* bandageHint = nullptr;

    engine::Sprite* clockBackSprite = nullptr;
    engine::Sprite* clockFaceSprite = nullptr;
    engine::Sprite* clockHandSprite = nullptr;
    engine::Sprite* clockCapSprite = nullptr;
    ClockEnding clock{clockBackSprite, clockFaceSprite, clockHandSprite, clockCapSprite,
                      {"clockBackSprite", "clockFaceSprite", "clockHandSprite", "clockCapSprite"}};

    // 0 none, 1 cotton, 2 dropper for the first eye, 3 dropper for the
    // second eye, 4 ice bag, 5 bone scanner, 6 bandage.
    int32_t selectedTool = 0;
    bool cottonEnabled = false;
    bool iceBagEnabled = false;
    bool boneScannerEnabled = false;
    bool bandageEnabled = false;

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
    friend class EyeDropper<LevelScreen3>;
    // After each drop: the plain face back, and the ice bag after the second.
    void eyeDropped(int eye);
    EyeDropper<LevelScreen3> eyeDropper{*this, &LevelScreen3::eyeDropped};

    struct DirtSpot;
    static const DirtSpot kDirtSpots[5];

    static constexpr int32_t kCotton = 1, kIceBag = 4;
    static const ToolDrag<LevelScreen3> kTools[6];
    // The next step in each state the level can wait in (HandStep.h).
    static const HandHint<LevelScreen3> kHints[10];

    engine::ActionPtr iceFaceAnimation() const;
    engine::ActionPtr fallingDrop1() const;
    engine::ActionPtr fallingDrop2() const;
    engine::ActionPtr arrowBobbing() const;

    void showDirtHints();
    void takeDropper();
    void putDropperAway();
    void rubCotton();
    void dragIceBag();
    void dropCotton();
    void dropIceBag();
};
