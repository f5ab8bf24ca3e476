// Level 2, the check-up: the stethoscope on the chest, the injection given in
// the arm and pressed in with three taps, blood drawn with three taps, the
// blood cells collected under the microscope with a four-arrow pad, cream
// rubbed on the belly, the sonography view panned with the same pad, and the
// heart scanner on the belly; then the completion popup.
//
//   auto scene = LevelScreen2::createScene();
//   // the stethoscope (105, 78) pulses; drag it so that its chest piece,
//   // under the finger, meets the ring on the chest (440, 452)
#pragma once

#include <cstdint>
#include <memory>

#include "LevelFrame.h"
#include "LoopingEffect.h"

class LevelScreen2 : public LevelFrame {
public:
    LevelScreen2() : LevelFrame({2, 90}) {}
    static std::unique_ptr<engine::Scene> createScene();
    // The step the helping hand shows, from the table of hints.
    bool nextStep(HandStep& step) const override { return firstWaiting(kHints, *this, step); }

    // --- timed members (the elapsed time is ignored) ---
    void HideStethoscop(float elapsed);
    void InjectMove(float elapsed);
    void InjectDownMove(float elapsed);
    void BloodPopupShow(float elapsed);
    void Cell01Cmplt(float elapsed);
    void Cell11Cmplt(float elapsed);
    void Cell02Cmplt(float elapsed);
    void Cell22Cmplt(float elapsed);
    void Cell03Cmplt(float elapsed);
    void Cell33Cmplt(float elapsed);
    void Cell04Cmplt(float elapsed);
    void Cell44Cmplt(float elapsed);
    void Cell01Hide(float elapsed);
    void Cell11Hide(float elapsed);
    void Cell02Hide(float elapsed);
    void Cell22Hide(float elapsed);
    void Cell03Hide(float elapsed);
    void Cell33Hide(float elapsed);
    void Cell04Hide(float elapsed);
    void Cell44Hide(float elapsed);
    void CellAllCmplt(float elapsed);
    void BloodPopupHide(float elapsed);
    void ShowCream(float elapsed);
    void MoveCream(float elapsed);
    void ShowCreamHand(float elapsed);
    void CreamPart2Show(float elapsed);
    void CreamPart3Show(float elapsed);
    void CreamPart4Show(float elapsed);
    void SonographyTrue(float elapsed);
    void SonographPopupShow(float elapsed);
    void UpIncrese(float elapsed);
    void DownIncrese(float elapsed);
    void RightIncrese(float elapsed);
    void LeftIncrese(float elapsed);
    void SonographCmplt(float elapsed);
    void SonographPopupHide(float elapsed);
    void ShowScannerAnim(float elapsed);
    void HideScanner(float elapsed);

    // --- nodes ---
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* stethoscopeToolSprite = nullptr;
    engine::Sprite* stethoscopeHint = nullptr;
    engine::Sprite* heartSprite = nullptr;
    engine::Sprite* stethoscopeSprite = nullptr;
    engine::Sprite* stethoscopeTipDot = nullptr;
    engine::Sprite* injectionToolSprite = nullptr;
    engine::Sprite* injectionHint = nullptr;
    engine::Sprite* injectionSprite = nullptr;
    engine::Sprite* injectionTipDot = nullptr;
    engine::Sprite* bloodSyringeSprite = nullptr;
    engine::Sprite* bloodPlateSprite = nullptr;
    engine::Sprite* bloodSampleSprite = nullptr;
    engine::Sprite* bloodScannerSprite = nullptr;
    engine::Sprite* cellViewBackground = nullptr;
    engine::Sprite* cell01Sprite = nullptr;
    engine::Sprite* cell11Sprite = nullptr;
    engine::Sprite* cell02Sprite = nullptr;
    engine::Sprite* cell22Sprite = nullptr;
    engine::Sprite* cell03Sprite = nullptr;
    engine::Sprite* cell33Sprite = nullptr;
    engine::Sprite* cell04Sprite = nullptr;
    engine::Sprite* cell44Sprite = nullptr;
    engine::Sprite* viewFrame = nullptr;
    engine::Sprite* padCentreSprite = nullptr;
    engine::Sprite* arrowUpSprite = nullptr;
    engine::Sprite* arrowDownSprite = nullptr;
    engine::Sprite* arrowRightSprite = nullptr;
    engine::Sprite* arrowLeftSprite = nullptr;
    engine::Sprite* creamToolSprite = nullptr;
    engine::Sprite* creamLayer1 = nullptr;
    engine::Sprite* creamLayer2 = nullptr;
    engine::Sprite* creamLayer3 = nullptr;
    engine::Sprite* creamLayer4 = nullptr;
    engine::Sprite* creamHandSprite = nullptr;
    engine::Sprite* creamTipDot = nullptr;
    engine::Sprite* sonographyToolSprite = nullptr;
    engine::Sprite* sonographySprite = nullptr;
    engine::Sprite* sonographyTipDot = nullptr;
    engine::Sprite* sonographyArrow = nullptr;
    engine::Sprite* sonographyViewBackground = nullptr;
    engine::Sprite* doneButtonSprite = nullptr;
    engine::Sprite* scannerToolSprite = nullptr;
    engine::Sprite* scannerSprite = nullptr;
    engine::Sprite* scannerTipDot = nullptr;
    engine::Sprite* scannerHint = nullptr;
    engine::Sprite* heartbeatSprite = nullptr;

    // --- flags and counters ---
    // 0 none, 1 stethoscope, 2 injection, 7 cream rubbing, 8 sonography
    // probe, 11 heart scanner.
    int32_t selectedTool = 0;
    bool stethoscopeEnabled = false;
    bool injectionEnabled = false;
    bool injectionTapEnabled = false;
    int32_t injectionTaps = 0;
    bool bloodDrawEnabled = false;
    int32_t bloodDrawTaps = 0;
    bool cellViewActive = false;
    // The next press (1 to 3) of each pad arrow; 4 means used up. Shared by
    // the blood-cell view and the sonography view.
    int32_t upStep = 0;
    int32_t downStep = 0;
    int32_t rightStep = 0;
    int32_t leftStep = 0;
    int32_t cell01Done = 0;
    int32_t cell02Done = 0;
    int32_t cell03Done = 0;
    int32_t cell04Done = 0;
    bool creamEnabled = false;
    bool creamRubEnabled = false;
    int32_t rubSoundPlaying = 0;
    uint32_t rubSoundId = 0;
    LoopingEffect rubSound{"Mask.mp3", rubSoundPlaying, rubSoundId};
    bool sonographyEnabled = false;
    bool sonographyViewActive = false;
    int32_t upViewed = 0;
    int32_t downViewed = 0;
    int32_t rightViewed = 0;
    int32_t leftViewed = 0;
    bool doneButtonEnabled = false;
    bool scannerEnabled = false;

protected:
    void initFlags() override;
    void buildContent() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    struct PadArrow;
    struct CellPress;
    struct ScanArrow;
    static const PadArrow kPad[4];
    static const CellPress kCellPresses[4][3];
    static const ScanArrow kScanArrows[4];
    static constexpr int32_t kRubbingCream = 7;
    static const ToolDrag<LevelScreen2> kTools[4];
    // The next step in each state the level can wait in (HandStep.h).
    static const HandHint<LevelScreen2> kHints[17];

    engine::ActionPtr pressBounce() const;
    engine::ActionPtr heartPulse() const;
    engine::ActionPtr cellPulse() const;
    engine::ActionPtr cellPulseLate() const;
    engine::ActionPtr handBobbing() const;
    engine::ActionPtr arrowBobbing() const;

    void moveTo(engine::Node* n, float x, float y, float duration = 0.5f);

    void listenToHeart();
    void readyInjection();
    void tapInjection();
    void tapBloodSyringe();
    void pressCellArrows();
    void squeezeCream();
    void grabCream();
    void pressScanArrows();
    void pressDone();
    void rubCream();
    void releaseCream();

    void shrinkCell(engine::Sprite* cell, void (LevelScreen2::*hide)(float));
    void parkCell(engine::Sprite* cell, int32_t* done);
    // Ends every earlier step: only the tools the flow enables next react.
    void disableTreatmentSteps();
    void showPad(bool on);
};
