// Level 5, new-born baby care: the scene's nodes, the baby's cry and the
// treatment flow from the first hand tool to the pad.
#include "LevelScreen5.h"

#include "Music.h"
#include "Screen.h"
#include "engine/director.h"
#include "engine/particles.h"

#include <utility>

namespace {

using engine::Vec2;

// Tray places, where a tool goes back to after a drop beside its ring and
// after the cut.
const Vec2 kHandTool1Tray{147, 218};
const Vec2 kHandTool2Tray{282, 214};
const Vec2 kScissorsTray{389, 205};

const Vec2 kEyeLashUp{392.984833f, 751.599915f};
const Vec2 kEyeLashDown{392.984833f, 757.599915f};
const Vec2 kStepSparkle{381, 594};

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen5::createScene() { return doctor::makeScene<LevelScreen5>("LevelScreen5"); }

// --- build ---

void LevelScreen5::initFlags() {
    selectedTool = 0;
    handTool1Enabled = true;
    handTool2Enabled = scissorsEnabled = bandageEnabled = padToolEnabled = false;
    handTool1Done = handTool2Done = scissorsDone = bandageDone = 0;
    crySoundPlaying = 0;
}

void LevelScreen5::buildContent() {
    using L5 = LevelScreen5;
    static const SpriteRow<LevelScreen5> rows[] = {
        {&L5::backgroundSprite, "backgroundSprite", "L5_bg.png", 384, 512, dsg, 0, 1, shown, nullptr},
        {&L5::handSprite, "handSprite", "L5hand.png", 194, 632, dsg, 1, 1, shown, nullptr},
        {&L5::babySprite, "babySprite", "baby_01.png", 387, 638, dsg, 12, 1, shown, &L5::babyAnimation},
        {&L5::cryFaceSprite, "cryFaceSprite", "baby_022.png", 392.984833f, 755.599915f, dsg, 14, 1, shown, nullptr},
        {&L5::eyeLashSprite, "eyeLashSprite", "L4_02_eye_lesh.png", kEyeLashDown.x, kEyeLashDown.y, dsg, 15, 1,
         shown, &L5::eyeLashBobbing},
        {&L5::navelFullSprite, "navelFullSprite", "nabhi_full.png", 589.661743f, 512.998413f, dsg, 14, 1, shown,
         nullptr},
        {&L5::navelSprite, "navelSprite", "nabhi.png", 401.970062f, 588.873718f, dsg, 13, 1, shown, nullptr},
        {&L5::toolTraySprite, "toolTraySprite", "L2_penal.png", 384, 148, dsg, 13, 1, shown, nullptr},
        {&L5::handTool1Hint, "handTool1Hint", "hint2.png", 398.974976f, 589.872131f, dsg, 15, 1, hidden, &L5::turning},
        {&L5::scissorsHint, "scissorsHint", "hint2.png", 457.878265f, 587.875427f, dsg, 15, 1, hidden, &L5::turning},
        {&L5::handTool2Hint, "handTool2Hint", "hint2.png", 512.788025f, 570.903259f, dsg, 15, 1, hidden, &L5::turning},
        {&L5::handTool1Sprite, "handTool1Sprite", "L5_hand_sci_01_desk.png", kHandTool1Tray.x, kHandTool1Tray.y, dsg,
         15, 1, shown, &L5::hintPulse},
        {&L5::handTool1PlacedSprite, "handTool1PlacedSprite", "L5_hand_sci.png", 345, 544, dsg, 15, 1, hidden, nullptr},
        {&L5::handTool2Sprite, "handTool2Sprite", "L5_hand_sci_02_desk.png", kHandTool2Tray.x, kHandTool2Tray.y, dsg,
         15, 1, shown, nullptr},
        {&L5::handTool2PlacedSprite, "handTool2PlacedSprite", "L5_hand_sic_02.png", 541, 520, dsg, 15, 1, hidden,
         nullptr},
        {&L5::scissorsSprite, "scissorsSprite", "L4_02_scissor_desk03.png", kScissorsTray.x, kScissorsTray.y, dsg,
         15, 1, shown, nullptr},
        {&L5::scissorsOpenSprite, "scissorsOpenSprite", "L4_02_scissor_open.png", 415, 552, dsg, 15, 1, hidden,
         nullptr},
        {&L5::scissorsClosedSprite, "scissorsClosedSprite", "L4_02_scissor_desk03.png", 420, 548, dsg, 15, 1, hidden,
         nullptr},
        {&L5::bandageToolSprite, "bandageToolSprite", "L5_bandage_desk_04.png", 492, 204, dsg, 15, 1, shown, nullptr},
        {&L5::bandageSprite, "bandageSprite", "L5_bandage_desk_04.png", 393, 590, dsg, 13, 1, hidden, nullptr},
        {&L5::padToolSprite, "padToolSprite", "pad_tool.png", 610, 209, dsg, 15, 1, shown, nullptr},
        {&L5::bandageHint, "bandageHint", "hint2.png", 387.993011f, 591.868835f, dsg, 15, 1, hidden, &L5::turning},
        {&L5::pad01Sprite, "pad01Sprite", "L4_02_baby_pad_01.png", 369, 609, dsg, 3, 1, hidden, nullptr},
        {&L5::pad02Sprite, "pad02Sprite", "L4_02_baby_pad_02.png", 366, 611, dsg, 3, 1, hidden, nullptr},
        {&L5::pad04Sprite, "pad04Sprite", "L4_02_baby_pad_04.png", 366, 611, dsg, 3, 1, hidden, nullptr},
        {&L5::pad09Sprite, "pad09Sprite", "L4_02_baby_pad_09.png", 363, 611, dsg, 3, 1, hidden, nullptr},
        {&L5::pad01bSprite, "pad01bSprite", "L4_02_baby_pad_01_1.png", 363, 611, dsg, 14, 1, hidden, nullptr},
        {&L5::pad03Sprite, "pad03Sprite", "L4_02_baby_pad_03.png", 363, 611, dsg, 14, 1, hidden, nullptr},
        {&L5::pad05Sprite, "pad05Sprite", "L4_02_baby_pad_05.png", 363, 611, dsg, 14, 1, hidden, nullptr},
        {&L5::pad08Sprite, "pad08Sprite", "L4_02_baby_pad_08.png", 363, 611, dsg, 14, 1, hidden, nullptr},
        {&L5::pad06Sprite, "pad06Sprite", "L4_02_baby_pad_06.png", 363, 611, dsg, 14, 1, hidden, nullptr},
        {&L5::pad07Sprite, "pad07Sprite", "L4_02_baby_pad_07.png", 363, 611, dsg, 14, 1, hidden, nullptr},
        // The pad targets stay visible at scale 0: they neither show nor can be
        // hit until their pad step comes.
        {&L5::padHint1, "padHint1", "hint2.png", 400, 344, dsg, 10, 0, shown, nullptr},
        {&L5::padHint2, "padHint2", "hint2.png", 150, 610, dsg, 10, 0, shown, nullptr},
        {&L5::padHint3, "padHint3", "hint2.png", 617, 610, dsg, 10, 0, shown, nullptr},
    };
    addRows(rows);
}

engine::ActionPtr LevelScreen5::babyAnimation() const {
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("baby_0%d.png", 1, 2, 0.8f, 2)));
}

engine::ActionPtr LevelScreen5::eyeLashBobbing() const {
    return shuttle(0.3f, kEyeLashUp.x, kEyeLashUp.y, 0.3f, kEyeLashDown.x, kEyeLashDown.y);
}

engine::ActionPtr LevelScreen5::turning() const {
    return engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360));
}

void LevelScreen5::afterHud() {
    // With sound off the cry never starts, not even when sound comes on later.
    // It starts with the scene's first frame, so a scene that is built but
    // never shown stays silent.
    if (MUSIC == 1 && crySoundPlaying == 0) scheduleOnce(&LevelScreen5::startCry, 0);
}

void LevelScreen5::startCry(float) {
    crySound.start();
    // A callback of one pointer fits inside std::function, so calling it every
    // frame copies nothing to the heap; the key is the member's, as unschedule
    // looks it up.
    if (crySoundPlaying == 1) {
        schedule(keyOf(&LevelScreen5::stopCryWhenLeft), 0, [this](float elapsed) { stopCryWhenLeft(elapsed); });
    }
}

void LevelScreen5::stopCryWhenLeft(float) {
    if (engine::Director::getInstance()->runningScene() != scene()) stopCry();
}

void LevelScreen5::stopCry() {
    crySound.stop();
    unschedule(&LevelScreen5::stopCryWhenLeft);
}

engine::ActionPtr LevelScreen5::hintPulse() const {
    // The products are formed in double precision and stored as floats.
    const float bigX = float(1.1 * double(designScaleX));
    const float bigY = float(1.1 * double(designScaleY));
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, bigX, bigY), engine::ScaleTo::create(0.3f, designScaleX, designScaleY)));
}

// --- touches ---

using L = LevelScreen5;
// A hand tool or the scissors shows in its place on the cord once it meets its
// ring; the bandage on the tray stays while a second one follows the finger.
const ToolDrag<L> LevelScreen5::kTools[4] = {
    ToolDrag<L>(1, &L::handTool1Enabled, &L::handTool1Sprite, &L::handTool1Hint)
        .held(&L::handTool1Sprite).to(&L::handTool1Hint).placing(&L::handTool1PlacedSprite)
        .marksDone(&L::handTool1Done).then(&L::Tool2True, 0.5f)
        .backTo(kHandTool1Tray.x, kHandTool1Tray.y).designPoints(),
    ToolDrag<L>(2, &L::handTool2Enabled, &L::handTool2Sprite, &L::handTool2Hint)
        .held(&L::handTool2Sprite).to(&L::handTool2Hint).placing(&L::handTool2PlacedSprite)
        .marksDone(&L::handTool2Done).then(&L::Tool3True, 0.5f)
        .backTo(kHandTool2Tray.x, kHandTool2Tray.y).designPoints(),
    ToolDrag<L>(3, &L::scissorsEnabled, &L::scissorsSprite, &L::scissorsHint)
        .held(&L::scissorsSprite).to(&L::scissorsHint).placing(&L::scissorsOpenSprite)
        .marksDone(&L::scissorsDone).then(&L::NabhiMove, 1.0f)
        .backTo(kScissorsTray.x, kScissorsTray.y).designPoints(),
    ToolDrag<L>(4, &L::bandageEnabled, &L::bandageToolSprite, &L::bandageHint)
        .held(&L::bandageSprite).toolStays().to(&L::bandageHint)
        .landsAt(390, 590).marksDone(&L::bandageDone).then(&L::Tool5True, 0.5f).designPoints(),
};

// The pad's rings are hit only once their step has grown them.
const HandHint<L> LevelScreen5::kHints[8] = {
    HandHint<L>::dragOf("hand-tool1", kTools[0]),
    HandHint<L>::dragOf("hand-tool2", kTools[1]),
    HandHint<L>::dragOf("scissors", kTools[2]),
    HandHint<L>::dragOf("bandage", kTools[3]),
    HandHint<L>::tap("pad", &L::padToolEnabled, &L::padToolSprite),
    HandHint<L>::tap("pad-step1", nullptr, &L::padHint1).whileIn(&L::padStage, 1, 1),
    HandHint<L>::tap("pad-step2", nullptr, &L::padHint2).whileIn(&L::padStage, 2, 2),
    HandHint<L>::tap("pad-step3", nullptr, &L::padHint3).whileIn(&L::padStage, 3, 3),
};

// Every test runs on the same point.
void LevelScreen5::touchBegan() {
    pickUpTool(kTools);
    if (padToolEnabled && touched(padToolSprite)) startPads();
    if (touched(padHint1) && padStage == 1) padStep1();
    if (touched(padHint2) && padStage == 2) padStep2();
    if (touched(padHint3) && padStage == 3) padStep3();
}

// A drop happens as soon as the tool meets its ring.
void LevelScreen5::touchMoved() { dragTool(kTools); }

// A tool still in the finger missed its ring.
void LevelScreen5::touchEnded() { dropTool(kTools); }

void LevelScreen5::startPads() {
    clickedSound();
    padToolSprite->stopAllActions();
    pad01Sprite->setVisible(true);
    pad01bSprite->setVisible(true);
    padHint1->setScale(1.0f);
    padStage = 1;
    padToolEnabled = false;
}

void LevelScreen5::padStep1() {
    pad02Sprite->setVisible(true);
    pad03Sprite->setVisible(true);
    pad01Sprite->setVisible(false);
    padStage = 2;
    padHint1->setScale(0);
    padHint2->setScale(1.0f);
}

void LevelScreen5::padStep2() {
    for (engine::Sprite* s : {pad02Sprite, pad03Sprite, pad01Sprite}) s->setVisible(false);
    for (engine::Sprite* s : {pad04Sprite, pad05Sprite, pad06Sprite}) s->setVisible(true);
    padStage = 3;
    padHint2->setScale(0);
    padHint3->setScale(1.0f);
}

void LevelScreen5::padStep3() {
    pad04Sprite->setVisible(false);
    pad05Sprite->setVisible(false);
    for (engine::Sprite* s : {pad09Sprite, pad08Sprite, pad07Sprite}) s->setVisible(true);
    padHint3->setScale(0);
    auto* stars = addChild(engine::ParticleSystem::create("Clean Stars.plist"), 30);
    stars->setPosition(design(384, 512));
    scheduleOnce(&LevelFrame::LevelCompleted, 2.0f);
}

// --- timed steps ---

void LevelScreen5::Tool2True(float) {
    offerTool(handTool2Enabled, handTool2Sprite);
}

void LevelScreen5::Tool3True(float) {
    offerTool(scissorsEnabled, scissorsSprite);
}

void LevelScreen5::NabhiMove(float) {
    navelFullSprite->runAction(engine::MoveTo::create(0.5f, design(590, -500)));
    scheduleOnce(&LevelScreen5::ToolsMove, 1.0f);
    scissorsOpenSprite->setVisible(false);
    scissorsClosedSprite->setVisible(true);
}

void LevelScreen5::ToolsMove(float) {
    // The tools go back to the tray from where they were dropped, and stay
    // still and locked there.
    const std::pair<engine::Sprite*, Vec2> back[] = {
        {handTool1Sprite, kHandTool1Tray}, {handTool2Sprite, kHandTool2Tray}, {scissorsSprite, kScissorsTray}};
    for (const auto& [tool, tray] : back) {
        tool->setVisible(true);
        tool->runAction(engine::MoveTo::create(0.5f, design(tray.x, tray.y)));
    }
    for (engine::Sprite* s : {handTool1PlacedSprite, handTool2PlacedSprite, scissorsOpenSprite, scissorsClosedSprite}) {
        s->setVisible(false);
    }
    navelSprite->runAction(engine::MoveTo::create(0.5f, design(400, -500)));
    scheduleOnce(&LevelScreen5::Tool4True, 0.5f);
}

void LevelScreen5::Tool4True(float) {
    stepSparkle(kStepSparkle.x, kStepSparkle.y);
    offerTool(bandageEnabled, bandageToolSprite);
}

void LevelScreen5::Tool5True(float) {
    stepSparkle(kStepSparkle.x, kStepSparkle.y);
    stopCry();
    cryFaceSprite->setVisible(false);
    eyeLashSprite->setVisible(false);
    offerTool(padToolEnabled, padToolSprite);
}
