// Level 3, cleaning and first aid: the scene's nodes, the six tasks and the
// timed steps between them.
#include "LevelScreen3.h"

#include "Music.h"
#include "Rub.h"
#include "Screen.h"
#include "engine/director.h"

namespace {

constexpr float kRaw = 10000;  // off-screen tip markers wait at this raw layer point
constexpr float kFaceX = 388.991425f;
constexpr float kFaceY = 651.770447f;
constexpr float kDrop1X = 345.063538f;
constexpr float kDrop2X = 435.063538f;
constexpr float kDropTopY = 676.729431f;
constexpr float kDropBottomY = 659.757324f;
// The cotton rubs a dirt spot away, 3 of opacity a move.
constexpr Rub kCottonRub{255, -3, 84, 85, 0};

}  // namespace

// Dirt spot N: its sprite, hint ring, cleaned flag and the sparkle due once
// it is nearly rubbed away.
struct LevelScreen3::DirtSpot {
    engine::Sprite* LevelScreen3::*sprite;
    engine::Sprite* LevelScreen3::*hint;
    int32_t LevelScreen3::*cleaned;
    void (LevelScreen3::*sparkle)(float);
};

const LevelScreen3::DirtSpot LevelScreen3::kDirtSpots[5] = {
    {&LevelScreen3::dirtSprite1, &LevelScreen3::dirtHint1, &LevelScreen3::dirtCleaned1, &LevelScreen3::Dirt1Partivle},
    {&LevelScreen3::dirtSprite2, &LevelScreen3::dirtHint2, &LevelScreen3::dirtCleaned2, &LevelScreen3::Dirt2Partivle},
    {&LevelScreen3::dirtSprite3, &LevelScreen3::dirtHint3, &LevelScreen3::dirtCleaned3, &LevelScreen3::Dirt3Partivle},
    {&LevelScreen3::dirtSprite4, &LevelScreen3::dirtHint4, &LevelScreen3::dirtCleaned4, &LevelScreen3::Dirt4Partivle},
    {&LevelScreen3::dirtSprite5, &LevelScreen3::dirtHint5, &LevelScreen3::dirtCleaned5, &LevelScreen3::Dirt5Partivle},
};

std::unique_ptr<engine::Scene> LevelScreen3::createScene() { return doctor::makeScene<LevelScreen3>("LevelScreen3"); }

// A rub that the system cancelled never gets its release, so its loop would
// outlive the level.
void LevelScreen3::initFlags() {
    selectedTool = 0;
    cottonEnabled = true;
    dropper1Enabled = false;
    dropper2Enabled = false;
    iceBagEnabled = false;
    boneScannerEnabled = false;
    bandageEnabled = false;
    for (const DirtSpot& spot : kDirtSpots) this->*spot.cleaned = 0;
    iceDone = 0;
    scrubSoundPlaying = 0;
}

// --- building ---

void LevelScreen3::buildContent() {
    using L = LevelScreen3;
    static const SpriteRow<LevelScreen3> rows[] = {
        {&L::bodySprite, "bodySprite", "all_level_body.png", 384, 512, dsg, 0, 1, shown, nullptr},
        {&L::faceSprite, "faceSprite", "face_expression_01.png", kFaceX, kFaceY, dsg, 1, 1, shown, &L::faceAnimation},
        {&L::iceFaceSprite, "iceFaceSprite", "Ice_face_expression_01.png", kFaceX, kFaceY, dsg, 1, 1, hidden,
         &L::iceFaceAnimation},
        {&L::stillFaceSprite, "stillFaceSprite", "face_expression_01.png", kFaceX, kFaceY, dsg, 1, 1, hidden, nullptr},
        {&L::cottonSprite, "cottonSprite", "cotten.png", 106, 79, dsg, 5, 1, shown, &L::hintPulse},
        {&L::cottonTipDot, "cottonTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.7f, shown, nullptr},
        {&L::dirtSprite1, "dirtSprite1", "dirty_part_01.png", 368, 530, dsg, 5, 1, shown, nullptr},
        {&L::dirtSprite2, "dirtSprite2", "dirty_part_02.png", 247, 320, dsg, 5, 1, shown, nullptr},
        {&L::dirtSprite3, "dirtSprite3", "dirty_part_03.png", 388, 619, dsg, 5, 1, shown, nullptr},
        {&L::dirtSprite4, "dirtSprite4", "dirty_part_01.png", 545, 327, dsg, 5, 1, shown, nullptr},
        {&L::dirtSprite5, "dirtSprite5", "dirty_part_02.png", 394, 364, dsg, 5, 1, shown, nullptr},
        {&L::dirtHint1, "dirtHint1", "hint.png", 368, 530, dsg, 6, 1, hidden, &L::hintPulse},
        {&L::dirtHint2, "dirtHint2", "hint.png", 247, 320, dsg, 6, 1, hidden, &L::hintPulse},
        {&L::dirtHint3, "dirtHint3", "hint.png", 388, 619, dsg, 6, 1, hidden, &L::hintPulse},
        {&L::dirtHint4, "dirtHint4", "hint.png", 545, 327, dsg, 6, 1, hidden, &L::hintPulse},
        {&L::dirtHint5, "dirtHint5", "hint.png", 394, 364, dsg, 6, 1, hidden, &L::hintPulse},
        {&L::dropperBottleSprite, "dropperBottleSprite", "eye_dropper_bottle.png", 214, 75, dsg, 5, 1, shown, nullptr},
        {&L::dropperSprite, "dropperSprite", "eye_dropper.png", 214, 75, dsg, 5, 1, hidden, nullptr},
        {&L::eyeHint1, "eyeHint1", "hint.png", 350, 662, dsg, 6, 1, hidden, &L::hintPulse},
        {&L::eyeHint2, "eyeHint2", "hint.png", 428, 662, dsg, 6, 1, hidden, &L::hintPulse},
        {&L::dropperTipDot, "dropperTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.3f, shown, nullptr},
        {&L::dropSprite1, "dropSprite1", "eye_drop.png", kDrop1X, kDropTopY, dsg, 6, 1, hidden, &L::fallingDrop1},
        {&L::dropSprite2, "dropSprite2", "eye_drop.png", kDrop2X, kDropTopY, dsg, 6, 1, hidden, &L::fallingDrop2},
        {&L::iceBagSprite, "iceBagSprite", "ice_bag.png", 357, 72, dsg, 5, 1, shown, nullptr},
        {&L::arrowSprite, "arrowSprite", "arrow_down.png", 390, 760, dsg, 6, 1, hidden, &L::arrowBobbing},
        {&L::boneScannerToolSprite, "boneScannerToolSprite", "bone_scaneer_tool.png", 527, 74, dsg, 5, 1, shown, nullptr},
        {&L::boneTargetDot, "boneTargetDot", "dott_sprite.png", 237, 392, dsg, 5, 0.7f, hidden, nullptr},
        {&L::boneHint, "boneHint", "hint.png", 237, 392, dsg, 6, 1, hidden, &L::hintPulse},
        {&L::boneScannerSprite, "boneScannerSprite", "bone_scaneer.png", 253, 415, dsg, 9, 1, hidden, nullptr},
        {&L::boneImageSprite, "boneImageSprite", "bone_scaneer_bone.png", 250, 435, dsg, 10, 1, clear, nullptr},
        {&L::bandageToolSprite, "bandageToolSprite", "L3_bandage_tool.png", 679, 74, dsg, 5, 1, shown, nullptr},
        {&L::bandageSprite, "bandageSprite", "L3_bandage.png", 679, 74, dsg, 10, 1, hidden, nullptr},
        {&L::bandageHint, "bandageHint", "hint.png", 237, 399, dsg, 6, 1, hidden, &L::hintPulse},
    };
    addRows(rows);
    clock.build(*this);
}

engine::ActionPtr LevelScreen3::iceFaceAnimation() const {
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("Ice_face_expression_0%d.png", 1, 2, 0.3f, 2)));
}

// Falls from the dropper to the eye and starts again at once.
engine::ActionPtr LevelScreen3::fallingDrop1() const {
    return shuttle(0.5f, kDrop1X, kDropBottomY, 0.0f, kDrop1X, kDropTopY);
}

engine::ActionPtr LevelScreen3::fallingDrop2() const {
    return shuttle(0.5f, kDrop2X, kDropBottomY, 0.0f, kDrop2X, kDropTopY);
}

engine::ActionPtr LevelScreen3::arrowBobbing() const { return shuttle(0.5f, 390, 750, 0.5f, 390, 760); }

// --- touches ---

using L = LevelScreen3;
const ToolDrag<L> LevelScreen3::kTools[6] = {
    // The cotton rubs and the ice bag lies down in their own steps.
    ToolDrag<L>(kCotton, &L::cottonEnabled, &L::cottonSprite).pickingUp(&L::showDirtHints),
    ToolDrag<L>(2, &L::dropper1Enabled, &L::dropperBottleSprite, &L::eyeHint1).pickingUp(&L::takeDropper)
        .held(&L::dropperSprite, -30, -50).toolStays().tip(&L::dropperTipDot, -55, -95).to(&L::eyeHint1)
        .landsAt(371, 732).then(&L::ShowDrop, 0.5f).dropping(&L::putDropperAway),
    ToolDrag<L>(3, &L::dropper2Enabled, &L::dropperBottleSprite, &L::eyeHint2).pickingUp(&L::takeDropper)
        .held(&L::dropperSprite, -30, -50).toolStays().tip(&L::dropperTipDot, -55, -95).to(&L::eyeHint2)
        .landsAt(462, 732).then(&L::ShowDrop2, 0.5f).dropping(&L::putDropperAway),
    ToolDrag<L>(kIceBag, &L::iceBagEnabled, &L::iceBagSprite, &L::arrowSprite),
    ToolDrag<L>(5, &L::boneScannerEnabled, &L::boneScannerToolSprite, &L::boneHint)
        .held(&L::boneScannerSprite).to(&L::boneTargetDot).landsAt(253, 415).landing(&L::ShowBoneScanner),
    ToolDrag<L>(6, &L::bandageEnabled, &L::bandageToolSprite, &L::bandageHint)
        .held(&L::bandageSprite).to(&L::bandageHint).landsAt(236, 397).then(&L::clockMethod, 0.5f),
};

// The cotton's tip is 5 right of and 45 above the finger; the ice bag is
// laid on the face, once.
const HandHint<L> LevelScreen3::kHints[10] = {
    HandHint<L>::rub("cotton-dirt1", &L::cottonEnabled, &L::cottonSprite, &L::dirtSprite1, kCottonRub).tip(5, 45)
        .unless(&L::dirtCleaned1),
    HandHint<L>::rub("cotton-dirt2", &L::cottonEnabled, &L::cottonSprite, &L::dirtSprite2, kCottonRub).tip(5, 45)
        .unless(&L::dirtCleaned2),
    HandHint<L>::rub("cotton-dirt3", &L::cottonEnabled, &L::cottonSprite, &L::dirtSprite3, kCottonRub).tip(5, 45)
        .unless(&L::dirtCleaned3),
    HandHint<L>::rub("cotton-dirt4", &L::cottonEnabled, &L::cottonSprite, &L::dirtSprite4, kCottonRub).tip(5, 45)
        .unless(&L::dirtCleaned4),
    HandHint<L>::rub("cotton-dirt5", &L::cottonEnabled, &L::cottonSprite, &L::dirtSprite5, kCottonRub).tip(5, 45)
        .unless(&L::dirtCleaned5),
    HandHint<L>::dragOf("dropper-eye1", kTools[1]),
    HandHint<L>::dragOf("dropper-eye2", kTools[2]),
    HandHint<L>::drag("ice-bag", &L::iceBagEnabled, &L::iceBagSprite, &L::faceSprite).unless(&L::iceDone),
    HandHint<L>::dragOf("bone-scanner", kTools[4]),
    HandHint<L>::dragOf("bandage", kTools[5]),
};

// At most one of the enabled flags is true, so one touch picks up at most
// one tool.
void LevelScreen3::touchBegan() { pickUpTool(kTools); }

// Every successful drag sets selectedTool to 0 while the finger still moves.
void LevelScreen3::touchMoved() {
    if (dragTool(kTools)) return;
    if (selectedTool == kCotton) rubCotton();
    if (selectedTool == kIceBag) dragIceBag();
}

// A release with a tool still selected is a drop that missed its target.
void LevelScreen3::touchEnded() {
    if (dropTool(kTools)) return;
    if (selectedTool == kCotton) dropCotton();
    if (selectedTool == kIceBag) dropIceBag();
}

// --- picking up ---

// The cotton goes over everything and rings the spots still dirty.
void LevelScreen3::showDirtHints() {
    cottonSprite->setLocalZOrder(550);
    for (const DirtSpot& spot : kDirtSpots) (this->*spot.hint)->setVisible(this->*spot.cleaned != 1);
}

// The face holds still while the dropper is out.
void LevelScreen3::takeDropper() {
    eyeDropper.take();
    stillFaceSprite->setVisible(true);
    faceSprite->setVisible(false);
}

void LevelScreen3::putDropperAway() {
    stillFaceSprite->setVisible(false);
    faceSprite->setVisible(true);
    eyeDropper.putAway();
}

// --- the cotton and the ice bag ---

// Each move that touches a spot takes 3 from its opacity: at 3 (the 84th)
// its sparkle is due a second later, at the 85th it is gone.
void LevelScreen3::rubCotton() {
    cottonSprite->setPosition(fromTouch(1, 1));
    cottonTipDot->setPosition(fromTouch(5, 45));
    for (const DirtSpot& spot : kDirtSpots) {
        engine::Sprite* dirt = this->*spot.sprite;
        if (!meets(cottonTipDot, dirt)) continue;
        (this->*spot.hint)->setVisible(false);
        const Rub::Move m = kCottonRub.move(dirt);
        if (m == Rub::Move::Done) this->*spot.cleaned = 1;
        if (m == Rub::Move::Nearly) scheduleOnce(spot.sparkle, 1.0f);
        scrubSound.start();
    }
}

// The bag stays pick-up-able on the face until BoneScannerTrue: laying it
// again asks for BoneScannerTrue again, which changes nothing while pending
// (and BoneScannerTrue takes the bag out of a finger still holding it).
void LevelScreen3::dragIceBag() {
    iceBagSprite->setPosition(touchLocation);
    if (!meets(iceBagSprite, faceSprite)) return;
    arrowSprite->setVisible(false);
    arrowSprite->setPosition(2000, 2000);
    faceSprite->setVisible(false);
    iceFaceSprite->setVisible(true);
    iceBagSprite->setPosition(screenPoint(380, 726));
    selectedTool = 0;
    iceDone = 1;
    scheduleOnce(&LevelScreen3::BoneScannerTrue, 5.0f);
}

// --- releasing ---

void LevelScreen3::dropCotton() {
    for (const DirtSpot& spot : kDirtSpots) (this->*spot.hint)->setVisible(false);
    cottonSprite->setLocalZOrder(5);
    cottonSprite->setPosition(screenPoint(106, 79));
    selectedTool = 0;
    bool allClean = true;
    for (const DirtSpot& spot : kDirtSpots) allClean = allClean && this->*spot.cleaned == 1;
    if (putDownRubTool(allClean, cottonEnabled, cottonSprite)) offerTool(dropper1Enabled, dropperBottleSprite);
    scrubSound.stop();
}

void LevelScreen3::dropIceBag() {
    arrowSprite->setVisible(false);
    iceBagSprite->setPosition(screenPoint(357, 72));
    selectedTool = 0;
    faceSprite->setVisible(true);
    iceFaceSprite->setVisible(false);
    if (iceDone == 1) {
        iceBagSprite->stopAllActions();
    } else {
        iceBagSprite->runAction(hintPulse());
    }
}

// --- timed members ---

void LevelScreen3::Dirt1Partivle(float) { stepSparkle(369, 524); }
void LevelScreen3::Dirt2Partivle(float) { stepSparkle(246, 315); }
void LevelScreen3::Dirt3Partivle(float) { stepSparkle(388, 615); }
void LevelScreen3::Dirt4Partivle(float) { stepSparkle(545, 327); }
void LevelScreen3::Dirt5Partivle(float) { stepSparkle(394, 364); }

void LevelScreen3::eyeDropped(int eye) {
    stillFaceSprite->setVisible(false);
    faceSprite->setVisible(true);
    if (eye != 2) return;
    offerTool(iceBagEnabled, iceBagSprite);
}

void LevelScreen3::BoneScannerTrue(float) {
    // The ice step is over: a bag still in the finger is put down, so the
    // finger cannot lay it again and unlock the bone scanner a second time.
    if (selectedTool == 4) dropIceBag();
    stepSparkle(392, 703);
    faceSprite->setVisible(true);
    iceFaceSprite->setVisible(false);
    iceBagSprite->setPosition(screenPoint(357, 72));
    iceBagEnabled = false;
    offerTool(boneScannerEnabled, boneScannerToolSprite);
}

void LevelScreen3::ShowBoneScanner() {
    using engine::FadeIn;
    using engine::FadeOut;
    boneScannerSprite->setVisible(true);
    boneImageSprite->runAction(engine::Sequence::create(FadeIn::create(1), FadeOut::create(1), FadeIn::create(1),
                                                        FadeOut::create(1), FadeIn::create(1), FadeOut::create(1)));
    scheduleOnce(&LevelScreen3::HideBoneScanner, 6.0f);
}

void LevelScreen3::HideBoneScanner(float) {
    stepSparkle(245, 427);
    boneScannerSprite->setVisible(false);
    boneScannerToolSprite->setVisible(true);
    boneImageSprite->setVisible(false);
    offerTool(bandageEnabled, bandageToolSprite);
}

void LevelScreen3::clockMethod(float) {
    clock.start(*this, [this] { flowerRemove(); });
}

void LevelScreen3::flowerRemove() {
    clock.finish(*this);
    bandageToolSprite->setVisible(true);
}
