// Level 2, the check-up: the scene's nodes, the seven tasks and the timed
// steps between them.
#include "LevelScreen2.h"

#include "Music.h"
#include "Rub.h"
#include "Screen.h"
#include "engine/director.h"

namespace {

constexpr float kRaw = 10000;   // off-screen tip markers wait at this raw layer point
constexpr float kPark = 2000;   // used-up nodes are parked at this raw layer point
constexpr float kMove = 0.5f;   // every move of this level takes half a second
// The cream is rubbed away from 255, 3 of opacity a finger move.
constexpr Rub kCreamRub{255, -3, 84, 85, 0};

}  // namespace

// A pad arrow: its sprite, its step counter and the counter of the arrow
// opposite, which its third press re-arms.
struct LevelScreen2::PadArrow {
    engine::Sprite* LevelScreen2::*sprite;
    int32_t LevelScreen2::*step;
    int32_t LevelScreen2::*opposite;
};

const LevelScreen2::PadArrow LevelScreen2::kPad[4] = {
    {&LevelScreen2::arrowUpSprite, &LevelScreen2::upStep, &LevelScreen2::downStep},
    {&LevelScreen2::arrowDownSprite, &LevelScreen2::downStep, &LevelScreen2::upStep},
    {&LevelScreen2::arrowRightSprite, &LevelScreen2::rightStep, &LevelScreen2::leftStep},
    {&LevelScreen2::arrowLeftSprite, &LevelScreen2::leftStep, &LevelScreen2::rightStep},
};

// One press of an arrow in the blood-cell view: where the microscope picture
// and up to two cells go, and which cell is collected a second later.
struct LevelScreen2::CellPress {
    struct CellMove {
        engine::Sprite* LevelScreen2::*cell;  // null: no second cell
        float x, y;
    };
    float viewX, viewY;
    CellMove moves[2];
    void (LevelScreen2::*collect)(float);  // null: nothing collected yet
};

const LevelScreen2::CellPress LevelScreen2::kCellPresses[4][3] = {
    {
        {384, 412, {{&LevelScreen2::cell01Sprite, 384, 750}, {&LevelScreen2::cell11Sprite, 384, 650}}, nullptr},
        {384, 312, {{&LevelScreen2::cell01Sprite, 384, 650}, {&LevelScreen2::cell11Sprite, 384, 550}},
         &LevelScreen2::Cell11Cmplt},
        {384, 212, {{&LevelScreen2::cell01Sprite, 384, 550}, {nullptr, 0, 0}}, &LevelScreen2::Cell01Cmplt},
    },
    {
        {384, 612, {{&LevelScreen2::cell02Sprite, 384, 260}, {&LevelScreen2::cell22Sprite, 384, 360}}, nullptr},
        {384, 712, {{&LevelScreen2::cell02Sprite, 384, 360}, {&LevelScreen2::cell22Sprite, 384, 460}},
         &LevelScreen2::Cell22Cmplt},
        {384, 812, {{&LevelScreen2::cell02Sprite, 384, 460}, {nullptr, 0, 0}}, &LevelScreen2::Cell02Cmplt},
    },
    {
        {304, 512, {{&LevelScreen2::cell03Sprite, 580, 512}, {&LevelScreen2::cell33Sprite, 500, 512}}, nullptr},
        {224, 512, {{&LevelScreen2::cell03Sprite, 500, 512}, {&LevelScreen2::cell33Sprite, 420, 512}},
         &LevelScreen2::Cell33Cmplt},
        {144, 512, {{&LevelScreen2::cell03Sprite, 420, 512}, {nullptr, 0, 0}}, &LevelScreen2::Cell03Cmplt},
    },
    {
        {464, 512, {{&LevelScreen2::cell04Sprite, 160, 512}, {&LevelScreen2::cell44Sprite, 250, 512}}, nullptr},
        {544, 512, {{&LevelScreen2::cell04Sprite, 240, 512}, {&LevelScreen2::cell44Sprite, 330, 512}},
         &LevelScreen2::Cell44Cmplt},
        {624, 512, {{&LevelScreen2::cell04Sprite, 320, 512}, {nullptr, 0, 0}}, &LevelScreen2::Cell04Cmplt},
    },
};

// An arrow of the sonography view: the member that advances its counter a
// second after a press, its viewed flag, and the view's point per step.
struct LevelScreen2::ScanArrow {
    void (LevelScreen2::*advance)(float);
    int32_t LevelScreen2::*viewed;
    float views[3][2];
};

const LevelScreen2::ScanArrow LevelScreen2::kScanArrows[4] = {
    {&LevelScreen2::UpIncrese, &LevelScreen2::upViewed, {{384, 412}, {384, 312}, {384, 212}}},
    {&LevelScreen2::DownIncrese, &LevelScreen2::downViewed, {{384, 612}, {384, 712}, {384, 812}}},
    {&LevelScreen2::RightIncrese, &LevelScreen2::rightViewed, {{304, 512}, {224, 512}, {144, 512}}},
    {&LevelScreen2::LeftIncrese, &LevelScreen2::leftViewed, {{464, 512}, {544, 512}, {624, 512}}},
};

std::unique_ptr<engine::Scene> LevelScreen2::createScene() { return doctor::makeScene<LevelScreen2>("LevelScreen2"); }

// A rub that the system cancelled never gets its release, so its loop would
// outlive the level.
void LevelScreen2::initFlags() {
    selectedTool = 0;
    stethoscopeEnabled = true;
    injectionEnabled = false;
    injectionTapEnabled = false;
    injectionTaps = 0;
    bloodDrawEnabled = false;
    bloodDrawTaps = 0;
    cellViewActive = false;
    upStep = downStep = rightStep = leftStep = 1;
    cell01Done = cell02Done = cell03Done = cell04Done = 0;
    creamEnabled = false;
    creamRubEnabled = false;
    rubSoundPlaying = 0;
    sonographyEnabled = false;
    sonographyViewActive = false;
    upViewed = downViewed = rightViewed = leftViewed = 0;
    doneButtonEnabled = false;
    scannerEnabled = false;
}

// --- building ---

void LevelScreen2::buildContent() {
    using L2 = LevelScreen2;
    static const SpriteRow<LevelScreen2> rows[] = {
        {&L2::bodySprite, "bodySprite", "all_level_body.png", 0, 0, mid, 0, 1, shown, nullptr},
        {&L2::faceSprite, "faceSprite", "face_expression_01.png", 388.991425f, 651.770447f, dsg, 1, 1, shown,
         &L2::faceAnimation},
        {&L2::stethoscopeToolSprite, "stethoscopeToolSprite", "stethoscope_tool.png", 105, 78, dsg, 10, 1, shown,
         &L2::hintPulse},
        {&L2::stethoscopeHint, "stethoscopeHint", "hint.png", 440, 452, dsg, 10, 1, hidden, &L2::hintPulse},
        {&L2::heartSprite, "heartSprite", "heart.png", 155, 386, dsg, 10, 1, hidden, &L2::heartPulse},
        {&L2::stethoscopeSprite, "stethoscopeSprite", "stethoscope.png", 200, -230, dsg, 50, 1, hidden, nullptr},
        {&L2::stethoscopeTipDot, "stethoscopeTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.4f, shown, nullptr},
        {&L2::injectionToolSprite, "injectionToolSprite", "injection_tool.png", 246, 44, dsg, 10, 1, shown, nullptr},
        {&L2::injectionHint, "injectionHint", "hint.png", 226, 372, dsg, 10, 1, hidden, &L2::hintPulse},
        {&L2::injectionSprite, "injectionSprite", "injection_01.png", 246, 44, dsg, 30, 1, hidden, nullptr},
        {&L2::injectionTipDot, "injectionTipDot", "Dot.png", kRaw, kRaw, raw, -1, 1, shown, nullptr},
        {&L2::bloodSyringeSprite, "bloodSyringeSprite", "injection_02_01.png", 399, 282, dsg, 30, 1, hidden, nullptr},
        {&L2::bloodPlateSprite, "bloodPlateSprite", "blood_plate.png", 384, 166, dsg, 15, 1, hidden, nullptr},
        {&L2::bloodSampleSprite, "bloodSampleSprite", "blood.png", 484, 223, dsg, 16, 0, shown, nullptr},
        {&L2::bloodScannerSprite, "bloodScannerSprite", "blood_scanner.png", 629, -500, dsg, 20, 1, shown, nullptr},
        {&L2::cellViewBackground, "cellViewBackground", "injection_02_popup_bg.png", 0, 0, mid, 100, 1, hidden,
         nullptr},
        {&L2::cell01Sprite, "cell01Sprite", "injection_02_popup_cell_01.png", 384, 850, dsg, 102, 1, hidden,
         &L2::cellPulse},
        {&L2::cell11Sprite, "cell11Sprite", "injection_02_popup_cell_04.png", 384, 750, dsg, 102, 1, hidden,
         &L2::cellPulseLate},
        {&L2::cell02Sprite, "cell02Sprite", "injection_02_popup_cell_02.png", 384, 160, dsg, 103, 1, hidden,
         &L2::cellPulse},
        {&L2::cell22Sprite, "cell22Sprite", "injection_02_popup_cell_03.png", 384, 260, dsg, 103, 1, hidden,
         &L2::cellPulseLate},
        {&L2::cell03Sprite, "cell03Sprite", "injection_02_popup_cell_03.png", 660, 512, dsg, 104, 1, hidden,
         &L2::cellPulseLate},
        {&L2::cell33Sprite, "cell33Sprite", "injection_02_popup_cell_02.png", 580, 512, dsg, 104, 1, hidden,
         &L2::cellPulseLate},
        {&L2::cell04Sprite, "cell04Sprite", "injection_02_popup_cell_04.png", 80, 512, dsg, 104, 1, hidden,
         &L2::cellPulseLate},
        {&L2::cell44Sprite, "cell44Sprite", "injection_02_popup_cell_01.png", 170, 512, dsg, 104, 1, hidden,
         &L2::cellPulseLate},
        {&L2::viewFrame, "viewFrame", "injection_02_popup_bg_02.png", 0, 0, mid, 105, 1, hidden, nullptr},
        {&L2::padCentreSprite, "padCentreSprite", "Ellipse.png", 633, 831, dsg, 110, 1, hidden, nullptr},
        {&L2::arrowUpSprite, "arrowUpSprite", "ShapUp.png", 633, 890, dsg, 112, 1, hidden, nullptr},
        {&L2::arrowDownSprite, "arrowDownSprite", "ShapDown.png", 633, 772, dsg, 112, 1, hidden, nullptr},
        {&L2::arrowRightSprite, "arrowRightSprite", "ShapRight.png", 692, 831, dsg, 112, 1, hidden, nullptr},
        {&L2::arrowLeftSprite, "arrowLeftSprite", "ShapLeft.png", 572, 831, dsg, 112, 1, hidden, nullptr},
        {&L2::creamToolSprite, "creamToolSprite", "cream_tool.png", 384, 77, dsg, 10, 1, shown, nullptr},
        {&L2::creamLayer1, "creamLayer1", "cream_part_01.png", 394, 325, dsg, 10, 1, clear, nullptr},
        {&L2::creamLayer2, "creamLayer2", "cream_part_02.png", 394, 302, dsg, 11, 1, clear, nullptr},
        {&L2::creamLayer3, "creamLayer3", "cream_part_03.png", 394, 302, dsg, 12, 1, clear, nullptr},
        {&L2::creamLayer4, "creamLayer4", "cream_part_04.png", 394, 302, dsg, 13, 1, clear, nullptr},
        {&L2::creamHandSprite, "creamHandSprite", "hand2.png", 432, 254, dsg, 13, 1, hidden, &L2::handBobbing},
        {&L2::creamTipDot, "creamTipDot", "dott_sprite.png", 394, 302, dsg, -1, 0.8f, shown, nullptr},
        {&L2::sonographyToolSprite, "sonographyToolSprite", "sonografy_tool.png", 518, 79, dsg, 10, 1, shown, nullptr},
        {&L2::sonographySprite, "sonographySprite", "sonografy.png", 624, -344, dsg, 50, 1, hidden, nullptr},
        {&L2::sonographyTipDot, "sonographyTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.6f, shown, nullptr},
        {&L2::sonographyArrow, "sonographyArrow", "arrow_down.png", 389, 414, dsg, 13, 1, hidden, &L2::arrowBobbing},
        {&L2::sonographyViewBackground, "sonographyViewBackground", "sonografy_popup_bg_01.png", 0, 0, mid, 100, 1,
         hidden, nullptr},
        {&L2::doneButtonSprite, "doneButtonSprite", "Button_prev_screen.png", 100, 830, dsg, 110, 1, hidden, nullptr},
        {&L2::scannerToolSprite, "scannerToolSprite", "scanner_tool.png", 659, 76, dsg, 10, 1, shown, nullptr},
        {&L2::scannerSprite, "scannerSprite", "scanner.png", 635, -300, dsg, 50, 1, hidden, nullptr},
        {&L2::scannerTipDot, "scannerTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.4f, shown, nullptr},
        {&L2::scannerHint, "scannerHint", "hint.png", 387, 297, dsg, 13, 1, hidden, &L2::hintPulse},
        {&L2::heartbeatSprite, "heartbeatSprite", "heart_beat_scanner_01.png", 674.522156f, 85.700623f, dsg, 15, 1,
         hidden, &L2::heartbeatAnimation},
    };
    addRows(rows);
}

engine::ActionPtr LevelScreen2::heartPulse() const { return pulse(0.8f, 1.4f); }
engine::ActionPtr LevelScreen2::cellPulse() const { return pulse(0.5f, 0.9f); }
// The same breathing as cellPulse, half a cycle later.
engine::ActionPtr LevelScreen2::cellPulseLate() const { return pulseBetween(0.5f, 1.0f, 0.9f); }

engine::ActionPtr LevelScreen2::handBobbing() const { return shuttle(kMove, 432, 330, kMove, 432, 254); }
engine::ActionPtr LevelScreen2::arrowBobbing() const { return shuttle(kMove, 389, 404, kMove, 389, 414); }

engine::ActionPtr LevelScreen2::pressBounce() const { return pressPulse(0.2f, 0.9f); }

// --- geometry ---

void LevelScreen2::moveTo(engine::Node* n, float x, float y, float duration) {
    n->runAction(engine::MoveTo::create(duration, screenPoint(x, y)));
}

// --- touches ---

using L = LevelScreen2;
const ToolDrag<L> LevelScreen2::kTools[4] = {
    // The chest piece is drawn under the finger, the picture 108 right and
    // 328 below it.
    ToolDrag<L>(1, &L::stethoscopeEnabled, &L::stethoscopeToolSprite, &L::stethoscopeHint)
        .held(&L::stethoscopeSprite, 108, -328).tip(&L::stethoscopeTipDot, 1, 1).to(&L::stethoscopeHint)
        .landsAt(545, 128).landing(&L::listenToHeart).then(&L::HideStethoscop, 2.5f).backTo(200, -230),
    // The needle's tip is 99 above the injection's centre, under the marker.
    ToolDrag<L>(2, &L::injectionEnabled, &L::injectionToolSprite, &L::injectionHint)
        .held(&L::injectionSprite, 1, 1).tip(&L::injectionTipDot, 1, 100).to(&L::injectionHint)
        .landsAt(223, 275).landing(&L::readyInjection).backTo(246, 44),
    // The probe's head is 1 right of and 10 above the finger; the belly is
    // the box of the second cream layer, however transparent it is by now.
    ToolDrag<L>(8, &L::sonographyEnabled, &L::sonographyToolSprite, &L::sonographyArrow)
        .held(&L::sonographySprite, 100, -430).tip(&L::sonographyTipDot, 1, 10).to(&L::creamLayer2)
        .landsAt(500, -165).then(&L::SonographPopupShow, 0.5f),
    // The scanner's head is 10 right of and 160 above the finger; like the
    // probe it lands on the belly, and the ring only shows the place.
    ToolDrag<L>(11, &L::scannerEnabled, &L::scannerToolSprite, &L::scannerHint)
        .held(&L::scannerSprite, 20, -230).tip(&L::scannerTipDot, 10, 160).to(&L::creamLayer2)
        .landsAt(400, -90).then(&L::ShowScannerAnim, 0.5f),
};

// In the blood-cell view each arrow is pressed until its cell is collected;
// in the sonography view until it has looked that way (its second press,
// a second after the first).
const HandHint<L> LevelScreen2::kHints[17] = {
    HandHint<L>::dragOf("stethoscope", kTools[0]),
    HandHint<L>::dragOf("injection", kTools[1]),
    HandHint<L>::tap("press-injection", &L::injectionTapEnabled, &L::injectionSprite),
    HandHint<L>::tap("draw-blood", &L::bloodDrawEnabled, &L::bloodSyringeSprite),
    HandHint<L>::tap("cells-up", &L::cellViewActive, &L::arrowUpSprite).whileIn(&L::upStep, 1, 3)
        .unless(&L::cell01Done),
    HandHint<L>::tap("cells-down", &L::cellViewActive, &L::arrowDownSprite).whileIn(&L::downStep, 1, 3)
        .unless(&L::cell02Done),
    HandHint<L>::tap("cells-right", &L::cellViewActive, &L::arrowRightSprite).whileIn(&L::rightStep, 1, 3)
        .unless(&L::cell03Done),
    HandHint<L>::tap("cells-left", &L::cellViewActive, &L::arrowLeftSprite).whileIn(&L::leftStep, 1, 3)
        .unless(&L::cell04Done),
    HandHint<L>::tap("cream", &L::creamEnabled, &L::creamToolSprite),
    HandHint<L>::rub("rub-cream", &L::creamRubEnabled, &L::creamTipDot, &L::creamLayer1, kCreamRub),
    HandHint<L>::dragOf("sonography", kTools[2]),
    HandHint<L>::tap("look-up", &L::sonographyViewActive, &L::arrowUpSprite).whileIn(&L::upStep, 1, 2)
        .unless(&L::upViewed),
    HandHint<L>::tap("look-down", &L::sonographyViewActive, &L::arrowDownSprite).whileIn(&L::downStep, 1, 2)
        .unless(&L::downViewed),
    HandHint<L>::tap("look-right", &L::sonographyViewActive, &L::arrowRightSprite).whileIn(&L::rightStep, 1, 2)
        .unless(&L::rightViewed),
    HandHint<L>::tap("look-left", &L::sonographyViewActive, &L::arrowLeftSprite).whileIn(&L::leftStep, 1, 2)
        .unless(&L::leftViewed),
    HandHint<L>::tap("done", &L::doneButtonEnabled, &L::doneButtonSprite),
    HandHint<L>::dragOf("heart-scanner", kTools[3]),
};

// The tests are independent; the flags keep a touch from passing two (no
// tool's flag is on while a tap's is, and no tap turns one on).
void LevelScreen2::touchBegan() {
    pickUpTool(kTools);
    if (injectionTapEnabled && touched(injectionSprite)) tapInjection();
    if (bloodDrawEnabled && touched(bloodSyringeSprite)) tapBloodSyringe();
    if (cellViewActive) pressCellArrows();
    if (creamEnabled && touched(creamToolSprite)) squeezeCream();
    if (creamRubEnabled && touched(creamTipDot)) grabCream();
    if (sonographyViewActive) pressScanArrows();
    if (doneButtonEnabled && touched(doneButtonSprite)) pressDone();
}

// Every successful drag sets selectedTool to 0 while the finger still moves.
void LevelScreen2::touchMoved() {
    if (dragTool(kTools)) return;
    if (selectedTool == kRubbingCream) rubCream();
}

// A release with a tool still selected is a drop that missed its target.
void LevelScreen2::touchEnded() {
    if (dropTool(kTools)) return;
    if (selectedTool == kRubbingCream) releaseCream();
}

// --- the stethoscope ---

// The heart beats while the stethoscope listens.
void LevelScreen2::listenToHeart() { heartSprite->setVisible(true); }

void LevelScreen2::HideStethoscop(float) {
    stepSparkle(442, 449);
    heartSprite->setVisible(false);
    stethoscopeSprite->setVisible(false);
    stethoscopeSprite->setPosition(kPark, kPark);
    stethoscopeTipDot->setPosition(kPark, kPark);
    stethoscopeToolSprite->setVisible(true);
    offerTool(injectionEnabled, injectionToolSprite);
}

// --- the injection ---

// In the arm: the next three taps press it in.
void LevelScreen2::readyInjection() {
    injectionTapEnabled = true;
    injectionTaps = 1;
}

void LevelScreen2::tapInjection() {
    static const char* const images[] = {"injection_02.png", "injection_03.png", "injection_04.png"};
    clickedSound();
    injectionSprite->setTexture(images[injectionTaps - 1]);
    if (injectionTaps < 3) {
        ++injectionTaps;
        return;
    }
    injectionTaps = 0;
    injectionTapEnabled = false;
    bloodPlateSprite->setVisible(true);
    scheduleOnce(&LevelScreen2::InjectMove, 1.0f);
}

void LevelScreen2::InjectMove(float) {
    injectionSprite->setVisible(false);
    bloodSyringeSprite->setVisible(true);
    bloodDrawTaps = 1;
    bloodDrawEnabled = true;
}

// --- the blood draw ---

// The sample grows to absolute scales, not design-scaled ones.
void LevelScreen2::tapBloodSyringe() {
    static const char* const images[] = {"injection_02_02.png", "injection_02_03.png", "injection_02_04.png"};
    static const float bloodScales[] = {0.3f, 0.6f, 1.0f};
    clickedSound();
    bloodSyringeSprite->setTexture(images[bloodDrawTaps - 1]);
    bloodSampleSprite->runAction(engine::ScaleTo::create(0.5f, bloodScales[bloodDrawTaps - 1]));
    if (bloodDrawTaps < 3) {
        ++bloodDrawTaps;
        return;
    }
    bloodDrawTaps = 0;
    bloodDrawEnabled = false;
    scheduleOnce(&LevelScreen2::InjectDownMove, 1.0f);
}

void LevelScreen2::InjectDownMove(float) {
    moveTo(bloodSyringeSprite, 399, -500);
    moveTo(bloodScannerSprite, 629, 335);
    scheduleOnce(&LevelScreen2::BloodPopupShow, 2.0f);
}

void LevelScreen2::BloodPopupShow(float) {
    for (engine::Sprite* s : {bloodScannerSprite, bloodPlateSprite, bloodSampleSprite}) s->setVisible(false);
    injectionToolSprite->setVisible(true);
    injectionToolSprite->setPosition(screenPoint(246, 44));
    for (engine::Sprite* s : {cellViewBackground, cell01Sprite, cell11Sprite, cell02Sprite, cell22Sprite, cell03Sprite,
                              cell33Sprite, cell04Sprite, cell44Sprite, viewFrame}) {
        s->setVisible(true);
    }
    showPad(true);
    stethoscopeEnabled = false;
    injectionEnabled = false;
    injectionTapEnabled = false;
    bloodDrawEnabled = false;
    cellViewActive = true;
    setHudEnabled(false);
}

void LevelScreen2::showPad(bool on) {
    for (engine::Sprite* s : {padCentreSprite, arrowUpSprite, arrowDownSprite, arrowRightSprite, arrowLeftSprite}) {
        s->setVisible(on);
    }
}

// --- the blood-cell view ---

// Each arrow can be pressed three times; its third press uses it up and
// re-arms the opposite arrow.
void LevelScreen2::pressCellArrows() {
    for (int a = 0; a < 4; ++a) {
        int32_t& step = this->*kPad[a].step;
        engine::Sprite* arrow = this->*kPad[a].sprite;
        if (step < 1 || step > 3 || !touched(arrow)) continue;
        const CellPress& press = kCellPresses[a][step - 1];
        clickedSound();
        arrow->runAction(pressBounce());
        moveTo(cellViewBackground, press.viewX, press.viewY);
        for (const CellPress::CellMove& m : press.moves) {
            if (m.cell) moveTo(this->*m.cell, m.x, m.y);
        }
        if (press.collect) scheduleOnce(press.collect, 1.0f);
        if (step == 3) {
            step = 4;
            this->*kPad[a].opposite = 1;
        } else {
            ++step;
        }
    }
}

// The cell's pulse is left running: it shrinks over the pulse and is parked
// before the pulse shows it again.
void LevelScreen2::shrinkCell(engine::Sprite* cell, void (LevelScreen2::*hide)(float)) {
    cell->runAction(engine::ScaleTo::create(0.3f, 0.0f));
    scheduleOnce(hide, 0.3f);
}

// The extra cells have no flag: they are collected but count for nothing.
void LevelScreen2::parkCell(engine::Sprite* cell, int32_t* done) {
    cell->setPosition(kPark, kPark);
    if (!done) return;
    *done = 1;
    scheduleOnce(&LevelScreen2::CellAllCmplt, 0.3f);
}

void LevelScreen2::Cell01Cmplt(float) { shrinkCell(cell01Sprite, &LevelScreen2::Cell01Hide); }
void LevelScreen2::Cell11Cmplt(float) { shrinkCell(cell11Sprite, &LevelScreen2::Cell11Hide); }
void LevelScreen2::Cell02Cmplt(float) { shrinkCell(cell02Sprite, &LevelScreen2::Cell02Hide); }
void LevelScreen2::Cell22Cmplt(float) { shrinkCell(cell22Sprite, &LevelScreen2::Cell22Hide); }
void LevelScreen2::Cell03Cmplt(float) { shrinkCell(cell03Sprite, &LevelScreen2::Cell03Hide); }
void LevelScreen2::Cell33Cmplt(float) { shrinkCell(cell33Sprite, &LevelScreen2::Cell33Hide); }
void LevelScreen2::Cell04Cmplt(float) { shrinkCell(cell04Sprite, &LevelScreen2::Cell04Hide); }
void LevelScreen2::Cell44Cmplt(float) { shrinkCell(cell44Sprite, &LevelScreen2::Cell44Hide); }

void LevelScreen2::Cell01Hide(float) { parkCell(cell01Sprite, &cell01Done); }
void LevelScreen2::Cell11Hide(float) { parkCell(cell11Sprite, nullptr); }
void LevelScreen2::Cell02Hide(float) { parkCell(cell02Sprite, &cell02Done); }
void LevelScreen2::Cell22Hide(float) { parkCell(cell22Sprite, nullptr); }
void LevelScreen2::Cell03Hide(float) { parkCell(cell03Sprite, &cell03Done); }
void LevelScreen2::Cell33Hide(float) { parkCell(cell33Sprite, nullptr); }
void LevelScreen2::Cell04Hide(float) { parkCell(cell04Sprite, &cell04Done); }
void LevelScreen2::Cell44Hide(float) { parkCell(cell44Sprite, nullptr); }

// A re-armed arrow pressed just before the view closes collects its cell
// again after the close: that late check must not close the view twice (and
// hand the cream tube back mid-step).
void LevelScreen2::CellAllCmplt(float) {
    if (!cellViewActive) return;
    if (cell01Done != 1 || cell02Done != 1 || cell03Done != 1 || cell04Done != 1) return;
    cellViewActive = false;
    scheduleOnce(&LevelScreen2::BloodPopupHide, 1.0f);
}

void LevelScreen2::BloodPopupHide(float) {
    for (engine::Sprite* s : {cellViewBackground, cell01Sprite, cell11Sprite, cell02Sprite, cell22Sprite, cell03Sprite,
                              cell33Sprite, cell04Sprite, cell44Sprite, viewFrame}) {
        s->setVisible(false);
    }
    showPad(false);
    setHudEnabled(true);
    offerTool(creamEnabled, creamToolSprite);
}

// --- the cream ---

void LevelScreen2::squeezeCream() {
    clickedSound();
    creamToolSprite->stopAllActions();
    creamToolSprite->setLocalZOrder(50);
    moveTo(creamToolSprite, 390, 415);
    scheduleOnce(&LevelScreen2::ShowCream, 0.5f);
    creamEnabled = false;
}

void LevelScreen2::ShowCream(float) {
    creamLayer1->runAction(engine::FadeIn::create(2.0f));
    scheduleOnce(&LevelScreen2::MoveCream, 2.0f);
}

void LevelScreen2::MoveCream(float) {
    creamToolSprite->setLocalZOrder(10);
    moveTo(creamToolSprite, 384, 77);
    scheduleOnce(&LevelScreen2::ShowCreamHand, 0.5f);
}

void LevelScreen2::ShowCreamHand(float) {
    creamHandSprite->setVisible(true);
    creamRubEnabled = true;
}

// Rubbing stays possible after the grab, so a lifted finger can start again.
void LevelScreen2::grabCream() {
    clickedSound();
    creamHandSprite->stopAllActions();
    creamHandSprite->setVisible(false);
    selectedTool = kRubbingCream;
}

// From 255, the 84th move over the layer leaves 3 and starts the cream
// sequence; the 85th clears the layer and ends rubbing.
void LevelScreen2::rubCream() {
    creamTipDot->setPosition(touchLocation);
    if (!meets(creamTipDot, creamLayer1)) return;
    const Rub::Move m = kCreamRub.move(creamLayer1);
    if (m == Rub::Move::Nearly) scheduleOnce(&LevelScreen2::CreamPart2Show, 1.0f);
    if (m == Rub::Move::Done) creamRubEnabled = false;
    rubSound.start();
}

void LevelScreen2::releaseCream() {
    rubSound.stop();
    creamTipDot->setPosition(screenPoint(394, 302));
    selectedTool = 0;
}

void LevelScreen2::CreamPart2Show(float) {
    creamLayer2->runAction(engine::FadeIn::create(1.0f));
    scheduleOnce(&LevelScreen2::CreamPart3Show, 1.0f);
}

void LevelScreen2::CreamPart3Show(float) {
    creamLayer2->runAction(engine::FadeOut::create(0.7f));
    creamLayer3->runAction(engine::FadeIn::create(1.0f));
    scheduleOnce(&LevelScreen2::CreamPart4Show, 1.0f);
}

void LevelScreen2::CreamPart4Show(float) {
    creamLayer3->runAction(engine::FadeOut::create(0.7f));
    creamLayer4->runAction(engine::FadeIn::create(1.0f));
    scheduleOnce(&LevelScreen2::SonographyTrue, 1.5f);
}

// --- the sonography ---

void LevelScreen2::disableTreatmentSteps() {
    stethoscopeEnabled = false;
    injectionEnabled = false;
    injectionTapEnabled = false;
    bloodDrawEnabled = false;
    cellViewActive = false;
    creamEnabled = false;
    creamRubEnabled = false;
}

void LevelScreen2::SonographyTrue(float) {
    // The cream step is over: a rub no release ended (a cancelled touch, a
    // finger still down) ends here, and its loop with it.
    if (selectedTool == kRubbingCream) releaseCream();
    stepSparkle(386, 299);
    disableTreatmentSteps();
    offerTool(sonographyEnabled, sonographyToolSprite);
}

void LevelScreen2::SonographPopupShow(float) {
    sonographyToolSprite->setVisible(true);
    sonographySprite->setVisible(false);
    sonographyViewBackground->setVisible(true);
    viewFrame->setVisible(true);
    showPad(true);
    disableTreatmentSteps();
    sonographyEnabled = false;
    upStep = downStep = rightStep = leftStep = 1;
    sonographyViewActive = true;
    setHudEnabled(false);
}

// Here a press does not advance its counter: the arrow's advance member does
// a second later (a press before that repeats the step), and the third step
// can be repeated at will.
void LevelScreen2::pressScanArrows() {
    for (int a = 0; a < 4; ++a) {
        const int32_t step = this->*kPad[a].step;
        engine::Sprite* arrow = this->*kPad[a].sprite;
        if (step < 1 || step > 3 || !touched(arrow)) continue;
        const ScanArrow& scan = kScanArrows[a];
        clickedSound();
        arrow->runAction(pressBounce());
        moveTo(sonographyViewBackground, scan.views[step - 1][0], scan.views[step - 1][1]);
        if (step == 3) {
            this->*kPad[a].opposite = 1;
            continue;
        }
        scheduleOnce(scan.advance, 1.0f);
        if (step == 2) {
            this->*scan.viewed = 1;
            scheduleOnce(&LevelScreen2::SonographCmplt, 1.0f);
        }
    }
}

void LevelScreen2::UpIncrese(float) { ++upStep; }
void LevelScreen2::DownIncrese(float) { ++downStep; }
void LevelScreen2::RightIncrese(float) { ++rightStep; }
void LevelScreen2::LeftIncrese(float) { ++leftStep; }

// A step-2 press just before the done button closes the view would show the
// button again over the body: only the open view gets its button.
void LevelScreen2::SonographCmplt(float) {
    if (!sonographyViewActive) return;
    if (upViewed != 1 || downViewed != 1 || rightViewed != 1 || leftViewed != 1) return;
    doneButtonSprite->setVisible(true);
    doneButtonEnabled = true;
}

void LevelScreen2::pressDone() {
    clickedSound();
    doneButtonSprite->runAction(pressBounce());
    scheduleOnce(&LevelScreen2::SonographPopupHide, 0.2f);
}

void LevelScreen2::SonographPopupHide(float) {
    sonographyViewActive = false;
    doneButtonEnabled = false;
    for (engine::Sprite* s : {doneButtonSprite, sonographyViewBackground, viewFrame}) s->setVisible(false);
    showPad(false);
    creamLayer4->setVisible(false);
    setHudEnabled(true);
    offerTool(scannerEnabled, scannerToolSprite);
}

// --- the heart scanner ---

void LevelScreen2::ShowScannerAnim(float) {
    heartbeatSprite->setVisible(true);
    scheduleOnce(&LevelScreen2::HideScanner, 5.0f);
}

void LevelScreen2::HideScanner(float) {
    heartbeatSprite->setVisible(false);
    scannerToolSprite->setVisible(true);
    scannerSprite->setVisible(false);
    scheduleOnce(&LevelFrame::LevelCompleted, 1.0f);
}
