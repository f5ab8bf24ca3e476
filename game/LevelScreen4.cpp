// Level 4, vital signs and oxygen: the scene's nodes, the table of its five
// tools and the timed steps between them.
#include "LevelScreen4.h"

#include "Screen.h"
#include "engine/director.h"

namespace {

// Builds the nodes of the level and runs it as a chain in which finishing one tool unlocks the
// next. Touches go first to the tool table, which carries four of the tools to their targets and
// then starts a timed step; the thermometer is only picked up through the table and is moved and
// dropped by its own object. Each timed step shows or clears the result, then offers the next tool
// by its enabled flag, and the last one ends the level. selectedTool is the state the touch
// handlers share, and 0 means that no tool is in the finger.
constexpr float kRaw = 10000;  // off-screen tip markers wait at this raw layer point

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen4::createScene() { return doctor::makeScene<LevelScreen4>("LevelScreen4"); }

// Only the cuff starts enabled. The other four flags are turned on one at a time by the steps
// below, so setting another one here would let the player skip ahead.
void LevelScreen4::initFlags() {
    selectedTool = 0;
    bpEnabled = true;
    scannerEnabled = false;
    thermometerEnabled = false;
    needleEnabled = false;
    maskEnabled = false;
    timerCount = 120;  // never reset, so the count runs from 121 to 130
    timerDigit = 0;
}

// --- building ---

void LevelScreen4::buildContent() {
    using L = LevelScreen4;
    // The cuff and its animated twin share one position and z order, which is also where the cuff
    // lands in kTools. ShowBPAnim swaps one for the other, so changing one of these places alone
    // would make the cuff jump.
    static const SpriteRow<LevelScreen4> patientAndFirstTools[] = {
        {&L::bodySprite, "bodySprite", "all_level_body.png", 384, 512, dsg, 0, 1, shown, nullptr},
        {&L::faceSprite, "faceSprite", "face_expression_01.png", 388.991425f, 651.770447f, dsg, 1, 1, shown,
         &L::faceAnimation},
        {&L::bpToolSprite, "bpToolSprite", "blood_preser_tool.png", 108, 74, dsg, 5, 1, shown, &L::hintPulse},
        {&L::bpCuffSprite, "bpCuffSprite", "blood_preser_01.png", 180.334106f, 395.191864f, dsg, 10, 1, hidden,
         nullptr},
        {&L::bpCuffAnimSprite, "bpCuffAnimSprite", "blood_preser_01.png", 180.334106f, 395.191864f, dsg, 10, 1,
         hidden, &L::cuffAnimation},
        {&L::bpTargetDot, "bpTargetDot", "dott_sprite.png", 236, 389, dsg, -1, 0.3f, shown, nullptr},
        {&L::bpTipDot, "bpTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.3f, shown, nullptr},
        {&L::bpHint, "bpHint", "hint.png", 236, 389, dsg, 5, 1, hidden, &L::hintPulse},
        {&L::meterBackSprite, "meterBackSprite", "L2_miter_bg_04.png", 660, 404, dsg, 1, 1, hidden, nullptr},
        {&L::meterBarSprite, "meterBarSprite", "L2_pati_04.png", 660.545349f, 334, dsg, 2, 1, hidden, nullptr},
        {&L::meterDialSprite, "meterDialSprite", "L2_miter_singing_04.png", 660.545349f, 392.196808f, dsg, 3, 1,
         hidden, nullptr},
        {&L::scannerToolSprite, "scannerToolSprite", "scanner_tool.png", 252, 76, dsg, 10, 1, shown, nullptr},
        {&L::scannerSprite, "scannerSprite", "scanner.png", 228, -300, dsg, 50, 1, hidden, nullptr},
        {&L::scannerTipDot, "scannerTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.4f, shown, nullptr},
        {&L::scannerHint, "scannerHint", "hint.png", 387, 297, dsg, 13, 1, hidden, &L::hintPulse},
        {&L::heartbeatSprite, "heartbeatSprite", "heart_beat_scanner_01.png", 674.522156f, 351.264008f, dsg, 15, 1,
         hidden, &L::heartbeatAnimation},
    };
    static const SpriteRow<LevelScreen4> lastTools[] = {
        {&L::needleToolSprite, "needleToolSprite", "soi_tool.png", 520, 75, dsg, 10, 1, shown, nullptr},
        {&L::needleSprite, "needleSprite", "soi.png", 520, 75, dsg, 50, 1, hidden, nullptr},
        {&L::needleTargetDot, "needleTargetDot", "Dot.png", 488, 245, dsg, 0, 1, hidden, nullptr},
        {&L::needleHint, "needleHint", "hint.png", 488, 245, dsg, 5, 1, hidden, &L::hintPulse},
        {&L::needleTipDot, "needleTipDot", "Dot.png", kRaw, kRaw, raw, -1, 1, shown, nullptr},
        {&L::maskToolSprite, "maskToolSprite", "oxigen_tool.png", 651, 83, dsg, 10, 1, shown, nullptr},
        {&L::maskSprite, "maskSprite", "oxigen_mask.png", 651, -300, dsg, 50, 1, hidden, nullptr},
        {&L::maskTipDot, "maskTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.3f, shown, nullptr},
        {&L::maskTargetDot, "maskTargetDot", "dott_sprite.png", 390, 603, dsg, 0, 0.3f, shown, nullptr},
        {&L::maskHint, "maskHint", "hint.png", 390, 603, dsg, 10, 1, hidden, &L::hintPulse},
    };
    addRows(patientAndFirstTools);
    // The thermometer makes its own nodes, which is why the sprite rows are split into two tables
    // around this call.
    thermometer.build(390, 75);
    addRows(lastTools);

    // The bar grows up from its bottom centre; at scale y 0 it shows nothing.
    meterBarSprite->setAnchorPoint({0.5f, 0});
    // Has to come after addRows, which fills the sprite pointers from the tables. ShowBPAnim then
    // grows the bar from this zero height.
    meterBarSprite->setScaleY(0);
}

engine::ActionPtr LevelScreen4::cuffAnimation() const {
    // The loop has no end of its own; HideBPAnim only hides the sprite that plays it.
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("blood_preser_0%d.png", 1, 2, 0.3f, 2)));
}

// --- touches ---

using L = LevelScreen4;
// The held and tip offsets count from the finger, and landsAt should agree with them or the tool
// visibly jumps on landing. For the needle, the tip meets the target at (488, 245) with the finger
// near (448, 205), which puts the sprite near (388, 145), next to its landing point (387, 143).
const ToolDrag<L> LevelScreen4::kTools[5] = {
    ToolDrag<L>(1, &L::bpEnabled, &L::bpToolSprite, &L::bpHint)
        .held(&L::bpCuffSprite, 1, 1).heldOnZ(50).tip(&L::bpTipDot, 56, 1).to(&L::bpTargetDot)
        .landsAt(180.334106f, 395.191864f).then(&L::ShowBPAnim, 1.0f),
    ToolDrag<L>(2, &L::scannerEnabled, &L::scannerToolSprite, &L::scannerHint)
        .held(&L::scannerSprite, 20, -230).tip(&L::scannerTipDot, 10, 160).to(&L::scannerHint)
        .landsAt(400, -90).then(&L::ShowScannerAnim, 0.5f).backTo(246, 44),
    // The thermometer moves in its own steps.
    ToolDrag<L>(kThermometer, &L::thermometerEnabled, &L::thermometerToolSprite, &L::arrowSprite),
    ToolDrag<L>(4, &L::needleEnabled, &L::needleToolSprite, &L::needleHint)
        .held(&L::needleSprite, -60, -60).tip(&L::needleTipDot, 40, 40).to(&L::needleTargetDot)
        .landsAt(387, 143).then(&L::HideSoi, 2.0f),
    ToolDrag<L>(5, &L::maskEnabled, &L::maskToolSprite, &L::maskHint)
        .held(&L::maskSprite, 1, -210).tip(&L::maskTipDot, 1, 10).to(&L::maskTargetDot)
        .landsAt(395, 410).then(&L::HideMask, 3.0f),
};

// Rows of kTools are taken by index, which is one less than the tool's number: kTools[3] is tool
// 4. Reordering that table changes these hints, and it must stay defined above this one so that it
// is initialised first.
const HandHint<L> LevelScreen4::kHints[5] = {
    HandHint<L>::dragOf("cuff", kTools[0]),
    HandHint<L>::dragOf("heart-scanner", kTools[1]),
    // Its tip is 1 right of and 1 above the finger; it is taken under the arm.
    HandHint<L>::drag("thermometer", &L::thermometerEnabled, &L::thermometerToolSprite, &L::thermometerTargetDot)
        .tip(1, 1),
    HandHint<L>::dragOf("needle", kTools[3]),
    HandHint<L>::dragOf("oxygen-mask", kTools[4]),
};

void LevelScreen4::touchBegan() { pickUpTool(kTools); }

// A drag that reached its target has set selectedTool to 0 already.
void LevelScreen4::touchMoved() {
    if (dragTool(kTools) || selectedTool != kThermometer) return;
    // Clearing the selection once the thermometer has arrived makes later moves and the release
    // pass it by, so touchEnded does not drop it again.
    if (thermometer.move()) selectedTool = 0;
}

// If the thermometer is still selected at release, it never reached its target, so it is dropped
// and the selection cleared for a new try.
void LevelScreen4::touchEnded() {
    if (dropTool(kTools) || selectedTool != kThermometer) return;
    thermometer.drop();
    selectedTool = 0;
}

// --- timed steps ---

void LevelScreen4::ShowBPAnim(float) {
    meterBackSprite->setVisible(true);
    meterDialSprite->setVisible(true);
    meterBarSprite->setVisible(true);
    // The plain scale 1, not the design scale.
    meterBarSprite->runAction(engine::ScaleTo::create(3.0f, 1.0f, 1.0f));
    bpCuffAnimSprite->setVisible(true);
    bpCuffSprite->setVisible(false);
    // The bar needs 3 seconds to fill, so the full meter stays in view for another half second
    // before it is hidden.
    scheduleOnce(&LevelScreen4::HideBPAnim, 3.5f);
}

void LevelScreen4::HideBPAnim(float) {
    stepSparkle(234, 401);
    for (engine::Sprite* s : {meterBackSprite, meterDialSprite, meterBarSprite, bpHint, bpCuffAnimSprite}) {
        s->setVisible(false);
    }
    bpToolSprite->setVisible(true);
    // The scanner is unlocked only here, after the meter and cuff are gone, so the two
    // measurements cannot overlap.
    offerTool(scannerEnabled, scannerToolSprite);
}

void LevelScreen4::ShowScannerAnim(float) {
    heartbeatSprite->setVisible(true);
    // With the half second before this step, the scanner tool returns 5.5 seconds after it landed.
    scheduleOnce(&LevelScreen4::HideScanner, 5.0f);
}

void LevelScreen4::HideScanner(float) {
    heartbeatSprite->setVisible(false);
    scannerHint->setVisible(false);
    scannerToolSprite->setVisible(true);
    scannerSprite->setVisible(false);
    offerTool(thermometerEnabled, thermometerToolSprite);
}

// Picks the chain up again after the thermometer, whose row in kTools has no timed step to unlock
// the needle.
void LevelScreen4::afterMeasuring() {
    offerTool(needleEnabled, needleToolSprite);
}

void LevelScreen4::HideSoi(float) {
    stepSparkle(475, 243);
    needleHint->setVisible(false);
    needleToolSprite->setVisible(true);
    // Slides down off the screen and is never hidden.
    needleSprite->runAction(engine::MoveTo::create(0.5f, screenPoint(387, -500)));
    // The mask is offered at once, while the needle is still on its half-second slide.
    offerTool(maskEnabled, maskToolSprite);
}

void LevelScreen4::HideMask(float) {
    maskToolSprite->setVisible(true);
    maskSprite->setVisible(false);
    maskHint->setVisible(false);
    // No tool is left to offer, so the chain ends here: the level completes 4 seconds after the
    // mask lands, 3 from its row in kTools and 1 from this delay.
    scheduleOnce(&LevelFrame::LevelCompleted, 1.0f);
}
