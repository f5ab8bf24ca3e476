// Level 1: pest and germ treatment.
#include "LevelScreen1.h"

#include <iterator>

#include "Music.h"
#include "Rub.h"
#include "Screen.h"
#include "engine/director.h"

namespace {

using L1 = LevelScreen1;
using SpriteMember = engine::Sprite* LevelScreen1::*;

// The positions are design coordinates that buildContent converts. The durations in each row of
// kGerms add up to 6 s, so the four germs lap in the same time along different paths.
struct Leg {
    float duration, x, y;  // a 0 s leg is a jump
};

// One germ's sprite, its death flag, its three timed steps and its path. The steps run in order
// first, second, third, and secondImage and thirdImage are put on by the first and second of them.
struct GermRow {
    SpriteMember sprite;
    int L1::*dead;
    void (L1::*first)(float);
    void (L1::*second)(float);
    void (L1::*third)(float);
    const char* secondImage;
    const char* thirdImage;
    Leg path[4];
};

// The row order is part of the contract: germHit(k) schedules the members of row k, and those call
// back with the same k written into them, as DeadLice_03 does with 2. Swapping rows without
// swapping those numbers would kill the wrong germ. Each path also ends where its sprite is first
// placed in buildContent, so the repeat starts over without a visible break.
const GermRow kGerms[] = {
    {&L1::germSprite1, &L1::germDead1, &L1::DeadLice_01, &L1::LiceOut_01, &L1::HideLice_01, "germ1_die2.png",
     "germ1_die3.png", {{2, 362, 238}, {1, 744, 563}, {3, 15, 577}, {0, 217, 914}}},
    {&L1::germSprite2, &L1::germDead2, &L1::DeadLice_02, &L1::LiceOut_02, &L1::HideLice_02, "germ2_die2.png",
     "germ2_die3.png", {{3, 121, 324}, {0, 141, 862}, {2, 636, 302}, {1, 589, 859}}},
    {&L1::germSprite3, &L1::germDead3, &L1::DeadLice_03, &L1::LiceOut_03, &L1::HideLice_03, "germ3_die2.png",
     "germ3_die3.png", {{2, 381, 944}, {1, 107, 382}, {3, 726, 601}, {0, 382, 249}}},
    {&L1::germSprite4, &L1::germDead4, &L1::DeadLice_04, &L1::LiceOut_04, &L1::HideLice_04, "germ4_die2.png",
     "germ4_die3.png", {{3, 612, 883}, {0, 480, 248}, {2, 245, 906}, {1, 28, 607}}},
};

// homeX and homeY repeat the pest's place in the node table, where its ring stands too. A pest
// dropped short of the hand is put back there, so a change in one place has to be made in both.
struct PestRow {
    SpriteMember pest;
    SpriteMember hint;
    int L1::*removed;
    float homeX, homeY;
};

// Tested in this order on every move: while the tweezer holds the first, the
// second is not looked at.
const PestRow kPests[] = {
    {&L1::pestSprite1, &L1::hintSprite1, &L1::pest1Removed, 236, 405},
    {&L1::pestSprite2, &L1::hintSprite2, &L1::pest2Removed, 536, 326},
};

// The layer gains opacity while the wound under it loses it. The done flag follows the layer's
// count, not the wound's.
struct LotionRow {
    SpriteMember layer;
    SpriteMember hint;
    SpriteMember wound;
    int L1::*done;
    void (L1::*sparkle)();
};

// The order matches the wound numbers, and the sparkles are the ones kCream uses for the same two
// places.
const LotionRow kLotion[] = {
    {&L1::lotionCream1, &L1::hintSprite1, &L1::woundSprite1, &L1::lotionDone1, &L1::CreamParticle1},
    {&L1::lotionCream2, &L1::hintSprite2, &L1::woundSprite2, &L1::lotionDone2, &L1::CreamParticle2},
};

// Unlike the lotion there is a single sprite to wipe: the target both catches the cotton and
// fades.
struct CreamRow {
    SpriteMember target;
    SpriteMember hint;
    int L1::*done;
    void (L1::*sparkle)();
};

// The first two targets are the layers the lotion has just rubbed on, so this table works only
// after the lotion has brought them to full opacity. The last two are the spots, which are on show
// from the start.
const CreamRow kCream[] = {
    {&L1::lotionCream1, &L1::hintSprite1, &L1::creamDone1, &L1::CreamParticle1},
    {&L1::lotionCream2, &L1::hintSprite2, &L1::creamDone2, &L1::CreamParticle2},
    {&L1::spotSprite1, &L1::hintSprite3, &L1::creamDone3, &L1::CreamParticle3},
    {&L1::spotSprite2, &L1::hintSprite4, &L1::creamDone4, &L1::CreamParticle4},
};

// enabled means the bandage tool may be tapped, choosing means the popup is open for this wound.
// bandageTouch lowers the first as it raises the second, so a wound moves through the two states
// in turn.
struct BandageRow {
    bool L1::*enabled;
    bool L1::*choosing;
    SpriteMember bandage;
    const char* designs[4];  // for the choices 1 to 4
    void (L1::*chosen)();
};

// Column k of the designs belongs to entry k of kChoices. The third choice for the first wound,
// for instance, has k = 2 and gives bandage_03_03.png.
const BandageRow kBandages[] = {
    {&L1::bandage1Enabled, &L1::bandage1Choosing, &L1::bandageSprite1,
     {"bandage_01_03.png", "bandage_02_03.png", "bandage_03_03.png", "bandage_04_03.png"}, &L1::Bandage1Particl},
    {&L1::bandage2Enabled, &L1::bandage2Choosing, &L1::bandageSprite2,
     {"bandage_01_04.png", "bandage_02_04.png", "bandage_03_04.png", "bandage_04_04.png"}, &L1::Bandage2Particl},
};

// Both bandages are chosen from these same four sprites. Their order has to stay in step with the
// designs in kBandages.
const SpriteMember kChoices[] = {&L1::bandageChoice1, &L1::bandageChoice2, &L1::bandageChoice3, &L1::bandageChoice4};

// The lotion rubs its layer on, 1 of opacity a move: the sparkle on the
// 244th move, and the 246th leaves it whole. The wound under it and
// whatever the cream touches are wiped away, 3 a move: nearly on the 84th
// move, gone on the 85th.
constexpr Rub kLotionOn{0, 1, 244, 246, 255};
// The numbers follow from the step: 84 moves take 252 from 255 and leave 3, and the 85th takes
// that to 0. Another step needs other counts.
constexpr Rub kWipe{255, -3, 84, 85, 0};

// The four homes repeat the tools' places in the node table, in design units, so they pass through
// screenPoint before use. The lotion and cream ones serve the dragged sprites; the bottle and the
// jar stay on the table.
const engine::Vec2 kTweezerHome{102, 75};
const engine::Vec2 kMagnifierHome{233, 85};
const engine::Vec2 kLotionHome{380, 80};
const engine::Vec2 kCreamHome{518, 80};

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen1::createScene() { return doctor::makeScene<LevelScreen1>("LevelScreen1"); }

// A touch the system cancelled never reaches touchEnded, so the rub loop
// could otherwise outlive the level.
void LevelScreen1::initFlags() {
    selectedTool = 0;
    // The one tool open at the start. The rest are opened in a chain: releasing the tweezer opens
    // the magnifier, then come lotion, cream and the first bandage, and choosing that one opens
    // the second.
    tweezerEnabled = true;
    magnifierEnabled = lotionEnabled = creamEnabled = false;
    bandage1Enabled = bandage1Choosing = bandage2Enabled = bandage2Choosing = false;
    pest1Removed = pest2Removed = 0;
    sprayMode = 0;
    germDead1 = germDead2 = germDead3 = germDead4 = 0;
    lotionDone1 = lotionDone2 = 0;
    creamDone1 = creamDone2 = creamDone3 = creamDone4 = 0;
    rubSoundPlaying = 0;
}

void LevelScreen1::buildContent() {
    // The layers matter here. The bites at 4 lie under the wounds at 5 and the lotion layers at 8,
    // so they come to light as those are wiped. The magnified view at 45, the germs at 47 and its
    // frame at 50 form a stack that covers the tools resting at 20. The hand and its dot wait at x
    // = -500, outside the picture.
    static const SpriteRow<LevelScreen1> rows[] = {
        {&L1::bodySprite, "bodySprite", "all_level_body.png", 0, 0, mid, 0, 1, shown, nullptr},
        {&L1::faceSprite, "faceSprite", "face_expression_01.png", 388.991425f, 651.770447f, dsg, 6, 1, shown,
         &L1::faceAnimation},
        {&L1::tweezerSprite, "tweezerSprite", "Tweezr_01.png", 102, 75, dsg, 20, 1, shown, &L1::toolPulse},
        {&L1::biteSprite1, "biteSprite1", "cectas_blood_part_01.png", 238, 393, dsg, 4, 1, hidden, nullptr},
        {&L1::biteSprite2, "biteSprite2", "cectas_blood_part_02.png", 541, 317, dsg, 4, 1, hidden, nullptr},
        {&L1::woundSprite1, "woundSprite1", "cut_part_01.png", 238, 393, dsg, 5, 1, shown, nullptr},
        {&L1::woundSprite2, "woundSprite2", "cut_part_02.png", 541, 317, dsg, 5, 1, shown, nullptr},
        {&L1::pestSprite1, "pestSprite1", "cectas.png", 236, 405, dsg, 6, 1, shown, nullptr},
        {&L1::pestSprite2, "pestSprite2", "cectas.png", 536, 326, dsg, 6, 1, shown, nullptr},
        {&L1::hintSprite1, "hintSprite1", "hint.png", 236, 405, dsg, 10, 1, hidden, &L1::hintRingPulse},
        {&L1::hintSprite2, "hintSprite2", "hint.png", 536, 326, dsg, 10, 1, hidden, &L1::hintRingPulse},
        {&L1::handSprite, "handSprite", "hand.png", -500, 528, dsg, 5, 1, shown, nullptr},
        {&L1::handTargetDot, "handTargetDot", "dott_sprite.png", -500, 508, dsg, -1, 1, shown, nullptr},
        {&L1::magnifierSprite, "magnifierSprite", "magnifying.png", 233, 85, dsg, 20, 1, shown, nullptr},
        {&L1::sprayPuffSprite, "sprayPuffSprite", "sprey_particle_01.png", 233, 90, dsg, 110, 1, hidden, nullptr},
        {&L1::sprayNozzleDot, "sprayNozzleDot", "dott_sprite.png", 10000, 10000, raw, -1, 0.4f, shown, nullptr},
        {&L1::magnifiedView, "magnifiedView", "magnifying_bg.png", 0, 0, mid, 45, 1, hidden, nullptr},
        {&L1::magnifiedFrame, "magnifiedFrame", "magnifying_bg_02.png", 0, 0, mid, 50, 1, hidden, nullptr},
        {&L1::germSprite1, "germSprite1", "germ1_die1.png", 217, 914, dsg, 47, 1, hidden, nullptr},
        {&L1::germSprite2, "germSprite2", "germ2_die1.png", 589, 859, dsg, 47, 1, hidden, nullptr},
        {&L1::germSprite3, "germSprite3", "germ3_die1.png", 382, 249, dsg, 47, 1, hidden, nullptr},
        {&L1::germSprite4, "germSprite4", "germ4_die1.png", 28, 607, dsg, 47, 1, hidden, nullptr},
        {&L1::lotionBottleSprite, "lotionBottleSprite", "lotion_bottle.png", 380, 80, dsg, 20, 1, shown, nullptr},
        {&L1::lotionSprite, "lotionSprite", "lotion.png", 380, 80, dsg, 20, 1, hidden, nullptr},
        {&L1::lotionCream1, "lotionCream1", "lotion_cream.png", 236.242264f, 396.190247f, dsg, 8, 1, clear, nullptr},
        {&L1::lotionCream2, "lotionCream2", "lotion_cream.png", 538.745422f, 320.31485f, dsg, 8, 1, clear, nullptr},
        {&L1::spotSprite1, "spotSprite1", "03.png", 320, 293, dsg, 8, 1, shown, nullptr},
        {&L1::spotSprite2, "spotSprite2", "06.png", 454, 349, dsg, 8, 1, shown, nullptr},
        {&L1::hintSprite3, "hintSprite3", "hint.png", 320, 293, dsg, 10, 1, hidden, &L1::hintRingPulse},
        {&L1::hintSprite4, "hintSprite4", "hint.png", 454, 349, dsg, 10, 1, hidden, &L1::hintRingPulse},
        {&L1::creamJarSprite, "creamJarSprite", "L1_cream.png", 518, 80, dsg, 20, 1, shown, nullptr},
        {&L1::creamCottonSprite, "creamCottonSprite", "cream_cotton.png", 518, 80, dsg, 20, 1, hidden, nullptr},
        {&L1::bandageToolSprite, "bandageToolSprite", "L1_bandag_thumb_01.png", 653, 76, dsg, 20, 0.8f, shown, nullptr},
        {&L1::bandageSprite1, "bandageSprite1", "bandage_01_03.png", 238, 390, dsg, 20, 1, hidden, nullptr},
        {&L1::bandageSprite2, "bandageSprite2", "bandage_01_04.png", 539, 315, dsg, 20, 1, hidden, nullptr},
        {&L1::bandagePopupBackground, "bandagePopupBackground", "L1_bandage_bg.png", 384, 374, dsg, 25, 1, hidden,
         nullptr},
        {&L1::bandageChoice1, "bandageChoice1", "L1_bandag_thumb_01.png", 123, 380, dsg, 27, 1, hidden, nullptr},
        {&L1::bandageChoice2, "bandageChoice2", "L1_bandag_thumb_02.png", 300, 380, dsg, 27, 1, hidden, nullptr},
        {&L1::bandageChoice3, "bandageChoice3", "L1_bandag_thumb_03.png", 464, 380, dsg, 27, 1, hidden, nullptr},
        {&L1::bandageChoice4, "bandageChoice4", "L1_bandag_thumb_04.png", 622, 380, dsg, 27, 1, hidden, nullptr},
    };
    // This has to come before the loop over the germs, which uses their sprites straight away.
    addRows(rows);
    clock.build(*this);
    // The germs wander hidden from the start, so they are somewhere along
    // their paths when the magnified view opens.
    for (const GermRow& germ : kGerms) {
        // For the first germ this gives 2 s to (362, 238), 1 s to (744, 563), 3 s to (15, 577),
        // then a jump to (217, 914), where it began.
        std::vector<engine::ActionPtr> legs;
        legs.reserve(std::size(germ.path));
        for (const Leg& leg : germ.path) legs.push_back(engine::MoveTo::create(leg.duration, design(leg.x, leg.y)));
        (this->*germ.sprite)->runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(legs))));
    }
}

// The touch is already in screen coordinates, so just the offset is scaled. At a scale of 0.5 the
// offset (-80, 145) adds (-40, 72.5). Scaling the sum would shift the point away from the finger.
engine::Vec2 LevelScreen1::touchOffset(float x, float y) const {
    return touchLocation + engine::Vec2{x * designScaleX, y * designScaleY};
}

// --- effects ---

void LevelScreen1::loadparticals() {
    // The image the tweezer was built with comes last, so it is back in place when the animation
    // ends.
    tweezerSprite->runAction(engine::Animate::create(engine::Animation{{"Tweezr_02.png", "Tweezr_01.png"}, 0.1f, 1}));
}

void LevelScreen1::loadSprey() {
    // The puff ends on its first image for the same reason. This does not show the sprite; germHit
    // does that.
    sprayPuffSprite->runAction(
        engine::Animate::create(engine::Animation{{"sprey_particle_02.png", "sprey_particle_01.png"}, 0.1f, 1}));
}

// The first two are named in both kLotion and kCream, so a wound sparkles once when nearly covered
// and again when the layer is nearly wiped off.
void LevelScreen1::CreamParticle1() { stepSparkle(215, 393); }
void LevelScreen1::CreamParticle2() { stepSparkle(541, 317); }
void LevelScreen1::CreamParticle3() { stepSparkle(320, 293); }
void LevelScreen1::CreamParticle4() { stepSparkle(454, 349); }

// The HUD is switched off here and on again in BandagePopupHide, so the two have to be called as a
// pair.
void LevelScreen1::BandagePopupShow() {
    setHudEnabled(false);
    bandagePopupBackground->setVisible(true);
    for (SpriteMember choice : kChoices) (this->*choice)->setVisible(true);
}

void LevelScreen1::BandagePopupHide() {
    setHudEnabled(true);
    bandagePopupBackground->setVisible(false);
    for (SpriteMember choice : kChoices) (this->*choice)->setVisible(false);
}

// Reached through the chosen member of the first row, after the popup has closed.
void LevelScreen1::Bandage1Particl() {
    doctor::playSound("Bell.mp3");
    sparkle("Right_Star.plist", 239, 389);
    bandage1Choosing = false;
    // touchBegan still calls bandageTouch(1) within this same touch, and it will see this flag.
    // The second popup stays shut unless the touch is on the tool as well, and the tool lies 304
    // design units below the choices.
    bandage2Enabled = true;
    // bandageTouch stopped the tool's pulse when the first popup opened, so it is started afresh
    // for the second wound.
    bandageToolSprite->runAction(bandageToolPulse());
}

// The last choice of the level. No further bandage is enabled here; the clock follows instead.
void LevelScreen1::Bandage2Particl() {
    doctor::playSound("Bell.mp3");
    sparkle("Right_Star.plist", 543, 315);
    bandage2Choosing = false;
    // The second's delay leaves the star and the bell some time before the clock starts.
    scheduleOnce(&LevelScreen1::clockMethod, 1.0f);
}

// --- touch began ---

// The four tools are only picked up from the table: the level moves and
// releases each in its own steps (below).
const ToolDrag<LevelScreen1> LevelScreen1::kTools[4] = {
    ToolDrag<L1>(1, &L1::tweezerEnabled, &L1::tweezerSprite).pickingUp(&L1::tweezerTaken),
    ToolDrag<L1>(2, &L1::magnifierEnabled, &L1::magnifierSprite).pickingUp(&L1::magnifierTaken),
    ToolDrag<L1>(3, &L1::lotionEnabled, &L1::lotionBottleSprite).pickingUp(&L1::lotionTaken),
    ToolDrag<L1>(4, &L1::creamEnabled, &L1::creamJarSprite).pickingUp(&L1::creamTaken),
};

// The tweezer takes each pest to where the helper's hand comes in; the
// spray's nozzle is 80 left of and 145 above the finger; any bandage design
// will do.
const HandHint<L1> LevelScreen1::kHints[18] = {
    HandHint<L1>::drag("tweezer-pest1", &L1::tweezerEnabled, &L1::tweezerSprite, nullptr).via(&L1::pestSprite1)
        .endsAt(249, 508).unless(&L1::pest1Removed),
    HandHint<L1>::drag("tweezer-pest2", &L1::tweezerEnabled, &L1::tweezerSprite, nullptr).via(&L1::pestSprite2)
        .endsAt(249, 508).unless(&L1::pest2Removed),
    HandHint<L1>::drag("magnifier", &L1::magnifierEnabled, &L1::magnifierSprite, &L1::woundSprite1)
        .whileIn(&L1::sprayMode, 0, 0),
    HandHint<L1>::drag("spray-germ1", &L1::magnifierEnabled, &L1::magnifierSprite, &L1::germSprite1).tip(-80, 145)
        .whileIn(&L1::sprayMode, 1, 1).unless(&L1::germDead1),
    HandHint<L1>::drag("spray-germ2", &L1::magnifierEnabled, &L1::magnifierSprite, &L1::germSprite2).tip(-80, 145)
        .whileIn(&L1::sprayMode, 1, 1).unless(&L1::germDead2),
    HandHint<L1>::drag("spray-germ3", &L1::magnifierEnabled, &L1::magnifierSprite, &L1::germSprite3).tip(-80, 145)
        .whileIn(&L1::sprayMode, 1, 1).unless(&L1::germDead3),
    HandHint<L1>::drag("spray-germ4", &L1::magnifierEnabled, &L1::magnifierSprite, &L1::germSprite4).tip(-80, 145)
        .whileIn(&L1::sprayMode, 1, 1).unless(&L1::germDead4),
    // The last germ died after the spray was put down: taken and put down
    // again, it closes the view.
    HandHint<L1>::tap("spray-away", &L1::magnifierEnabled, &L1::magnifierSprite).whileIn(&L1::sprayMode, 1, 1),
    HandHint<L1>::rub("lotion-wound1", &L1::lotionEnabled, &L1::lotionBottleSprite, &L1::lotionCream1, kLotionOn)
        .unless(&L1::lotionDone1),
    HandHint<L1>::rub("lotion-wound2", &L1::lotionEnabled, &L1::lotionBottleSprite, &L1::lotionCream2, kLotionOn)
        .unless(&L1::lotionDone2),
    HandHint<L1>::rub("cream-wound1", &L1::creamEnabled, &L1::creamJarSprite, &L1::lotionCream1, kWipe)
        .unless(&L1::creamDone1),
    HandHint<L1>::rub("cream-wound2", &L1::creamEnabled, &L1::creamJarSprite, &L1::lotionCream2, kWipe)
        .unless(&L1::creamDone2),
    HandHint<L1>::rub("cream-spot1", &L1::creamEnabled, &L1::creamJarSprite, &L1::spotSprite1, kWipe)
        .unless(&L1::creamDone3),
    HandHint<L1>::rub("cream-spot2", &L1::creamEnabled, &L1::creamJarSprite, &L1::spotSprite2, kWipe)
        .unless(&L1::creamDone4),
    HandHint<L1>::tap("bandage1", &L1::bandage1Enabled, &L1::bandageToolSprite),
    HandHint<L1>::tap("bandage1-design", &L1::bandage1Choosing, &L1::bandageChoice1),
    HandHint<L1>::tap("bandage2", &L1::bandage2Enabled, &L1::bandageToolSprite),
    HandHint<L1>::tap("bandage2-design", &L1::bandage2Choosing, &L1::bandageChoice1),
};

// The bandage tool is missing from kTools because it is tapped, not dragged, so it gets its own
// test after the four.
void LevelScreen1::touchBegan() {
    pickUpTool(kTools);
    bandageTouch(0);
    bandageTouch(1);
}

// The pests still on the skin are ringed, and the hand comes in.
void LevelScreen1::tweezerTaken() {
    for (const PestRow& row : kPests) (this->*row.hint)->setVisible(this->*row.removed != 1);
    // Hand and dot set off together from x = -500 and take the same half second, which keeps the
    // target in step with the picture.
    handSprite->runAction(engine::MoveTo::create(0.5f, screenPoint(168, 528)));
    // moveTweezer tests this dot and not the hand, so a pest has to reach one small point of it.
    // Until the slide ends, that target is still moving.
    handTargetDot->runAction(engine::MoveTo::create(0.5f, screenPoint(249, 508)));
}

// Both wounds are ringed whatever has been done, since touching either one opens the magnified
// view. On later pick-ups, with the view open, the rings at 10 lie beneath it at 45.
void LevelScreen1::magnifierTaken() {
    hintSprite1->setVisible(true);
    hintSprite2->setVisible(true);
}

// A wound covered only in part still has its flag at 0, so it is ringed again at the next pick-up.
void LevelScreen1::lotionTaken() {
    for (const LotionRow& row : kLotion) (this->*row.hint)->setVisible(this->*row.done != 1);
}

// The same rule over four targets: the two covered wounds and the two spots.
void LevelScreen1::creamTaken() {
    for (const CreamRow& row : kCream) (this->*row.hint)->setVisible(this->*row.done != 1);
}

// Handles both steps of one bandage, opening the popup and taking a design. The argument is a row
// of kBandages, 0 or 1.
void LevelScreen1::bandageTouch(int wound) {
    const BandageRow& row = kBandages[wound];
    if (this->*row.enabled && touched(bandageToolSprite)) {
        clickedSound();
        // The pulse is a call to tap the tool, and it ends once the tap has come.
        bandageToolSprite->stopAllActions();
        BandagePopupShow();
        // Lowering this keeps a second tap on the tool from opening the popup again while a design
        // is being chosen.
        this->*row.enabled = false;
        this->*row.choosing = true;
    }
    // The touch that opened the popup passes this test too and is compared with the choices at
    // once. The tool at y = 76 and the choices at y = 380 lie far apart, so a tap on the tool is
    // not meant to pick one.
    if (!(this->*row.choosing)) return;
    // A touch beside the four choices leaves the choice open.
    for (int k = 0; k < 4; ++k) {
        if (!touched(this->*kChoices[k])) continue;
        engine::Sprite* bandage = this->*row.bandage;
        bandage->setVisible(true);
        bandage->setTexture(row.designs[k]);
        // The popup is closed before the chosen step runs, so the HUD is back on when the next
        // bandage or the clock is set going.
        BandagePopupHide();
        (this->*row.chosen)();
        // One touch picks one design, even if it falls on two choices.
        return;
    }
}

// --- touch moved ---

void LevelScreen1::touchMoved() {
    // The numbers are the ids given in kTools. With 0, when no tool is held, a move does nothing.
    switch (selectedTool) {
        case 1: moveTweezer(); break;
        case 2: moveSpray(); break;
        case 3: moveLotion(); break;
        case 4: moveCream(); break;
        default: break;
    }
}

void LevelScreen1::moveTweezer() {
    tweezerSprite->setPosition(touchLocation);
    // A removed pest keeps a zero-size box where it shrank; while the tweezer
    // covers that point it still takes the first test.
    for (const PestRow& row : kPests) {
        engine::Sprite* pest = this->*row.pest;
        // The test is made afresh on each move, so a pest is held just as long as the tweezer
        // overlaps it.
        if (!meets(tweezerSprite, pest)) continue;
        (this->*row.hint)->setVisible(false);
        loadparticals();
        // The carried pest goes one above the tweezer, and both go above the hand at 5 and the
        // table tools at 20.
        pest->setLocalZOrder(30);
        tweezerSprite->setLocalZOrder(29);
        // The pest hangs 60 design units above the finger, which keeps it in view.
        pest->setPosition(touchOffset(1, 60));
        if (meets(tweezerSprite, handTargetDot)) {
            pest->runAction(engine::ScaleTo::create(0.2f, 0));
            // Set at once, not when the 0.2 s shrink is over, so lifting the finger during the
            // shrink still counts the pest as delivered.
            this->*row.removed = 1;
        }
        // Leaving the loop here keeps the tweezer from dragging both pests together.
        return;
    }
}

void LevelScreen1::moveSpray() {
    // The spray has to be drawn over the magnified view's frame at 50.
    magnifierSprite->setLocalZOrder(110);
    magnifierSprite->setPosition(touchLocation);
    // The wounds stay where they are beneath the view, so the spray may cross them again later.
    // Opening it a second time just sets the same state.
    if (meets(magnifierSprite, woundSprite1)) openMagnifiedView();
    if (meets(magnifierSprite, woundSprite2)) openMagnifiedView();
    // The mode is read after the two tests above, so the move that opens the view can already hit
    // a germ.
    if (sprayMode != 1) return;
    // The germs are tested against this dot at the nozzle. Touching one with the body of the spray
    // does not hurt it.
    sprayNozzleDot->setPosition(touchOffset(-80, 145));
    // The loop does not stop at a hit: two germs under the nozzle are both struck by one move,
    // while the single puff serves for both.
    for (int k = 0; k < 4; ++k) {
        if (meets(sprayNozzleDot, this->*kGerms[k].sprite)) germHit(k);
    }
}

// From here the magnifier sprite acts as the spray. Its id stays 2 and its enabled flag stays up,
// so picking it up works as before.
void LevelScreen1::openMagnifiedView() {
    hintSprite1->setVisible(false);
    hintSprite2->setVisible(false);
    magnifiedView->setVisible(true);
    magnifiedFrame->setVisible(true);
    for (const GermRow& germ : kGerms) (this->*germ.sprite)->setVisible(true);
    magnifierSprite->setTexture("sprey.png");
    // Raised here and not lowered on release, so the next pick-up carries on with the spray.
    sprayMode = 1;
}

void LevelScreen1::moveLotion() {
    // The lotion appears with the first move, so a tap on the bottle without a move shows none.
    lotionSprite->setVisible(true);
    magnifierSprite->setLocalZOrder(30);
    lotionSprite->setPosition(touchLocation);
    // The number of moves, not their speed, decides when a wound is covered.
    for (const LotionRow& row : kLotion) {
        engine::Sprite* layer = this->*row.layer;
        if (!meets(lotionSprite, layer)) continue;
        (this->*row.hint)->setVisible(false);
        // The result is dropped on purpose: the wound is gone after 85 moves, long before the
        // layer is whole at 246, and it is the layer that decides.
        kWipe.move(this->*row.wound);
        const Rub::Move m = kLotionOn.move(layer);
        if (m == Rub::Move::Done) this->*row.done = 1;
        if (m == Rub::Move::Nearly) (this->*row.sparkle)();
        // Asked for on every move that rubs. The sound ends in releaseLotion, so it goes on while
        // the finger strays off the wound.
        rubSound.start();
    }
}

void LevelScreen1::moveCream() {
    // As with the lotion, the cotton replaces nothing on the table; it shows once the finger moves
    // and is hidden on release.
    creamCottonSprite->setVisible(true);
    creamCottonSprite->setPosition(touchLocation);
    for (const CreamRow& row : kCream) {
        engine::Sprite* target = this->*row.target;
        if (!meets(creamCottonSprite, target)) continue;
        (this->*row.hint)->setVisible(false);
        // Each target keeps its own progress, so one can be left half wiped and finished later.
        // There is no early exit, and a move over two targets counts for both.
        const Rub::Move m = kWipe.move(target);
        if (m == Rub::Move::Done) this->*row.done = 1;
        if (m == Rub::Move::Nearly) (this->*row.sparkle)();
        rubSound.start();
    }
}

// --- germ death ---

void LevelScreen1::germHit(int germ) {
    // Starts the chain of a germ's death. Counted from the hit, the second image comes at 0.2 s,
    // the third image, the shrinking and the death flag at 0.4 s, and the move out of the picture
    // at 0.9 s.
    sprayPuffSprite->setVisible(true);
    loadSprey();
    // The puff is placed 45 design units left of the nozzle's dot at the same height, so it
    // appears ahead of the nozzle.
    sprayPuffSprite->setPosition(touchOffset(-125, 145));
    (this->*kGerms[germ].sprite)->stopAllActions();
    // Asked again on every move over the germ; a pending one stays as it is.
    scheduleOnce(kGerms[germ].first, 0.2f);
}

void LevelScreen1::germTurns(int germ) {
    (this->*kGerms[germ].sprite)->setTexture(kGerms[germ].secondImage);
    // The flag is still 0 at this stage. A germ that has merely changed its image does not count
    // as dead.
    scheduleOnce(kGerms[germ].second, 0.2f);
}

void LevelScreen1::germShrinks(int germ) {
    const GermRow& row = kGerms[germ];
    doctor::playSound("Wrong_tap.wav");
    engine::Sprite* s = this->*row.sprite;
    s->setTexture(row.thirdImage);
    s->runAction(engine::ScaleTo::create(0.5f, 0));
    // The puff goes with the germ and not with the finger, so it can still show for a moment after
    // the spray is lifted.
    sprayPuffSprite->setVisible(false);
    // The delay equals the length of the shrink, so the germ is moved away when it has reached
    // size 0.
    scheduleOnce(row.third, 0.5f);
    // releaseSpray reads this flag. If the finger lifts less than 0.4 s after the last hit, that
    // germ is not yet counted and the spray stays out.
    this->*row.dead = 1;
}

// A germ shrunk to nothing still has a position that the nozzle could meet, so it is parked far
// from the play area.
void LevelScreen1::germLeaves(int germ) { (this->*kGerms[germ].sprite)->setPosition(2000, 2000); }

// The scheduler passes the elapsed time and nothing else, so each germ needs its own member for
// each stage, with its row of kGerms fixed inside. DeadLice_01 stands for row 0.
void LevelScreen1::DeadLice_01(float) { germTurns(0); }
void LevelScreen1::DeadLice_02(float) { germTurns(1); }
void LevelScreen1::DeadLice_03(float) { germTurns(2); }
void LevelScreen1::DeadLice_04(float) { germTurns(3); }
void LevelScreen1::LiceOut_01(float) { germShrinks(0); }
void LevelScreen1::LiceOut_02(float) { germShrinks(1); }
void LevelScreen1::LiceOut_03(float) { germShrinks(2); }
void LevelScreen1::LiceOut_04(float) { germShrinks(3); }
void LevelScreen1::HideLice_01(float) { germLeaves(0); }
void LevelScreen1::HideLice_02(float) { germLeaves(1); }
void LevelScreen1::HideLice_03(float) { germLeaves(2); }
void LevelScreen1::HideLice_04(float) { germLeaves(3); }

// --- touch ended ---

void LevelScreen1::touchEnded() {
    // Each release sets selectedTool back to 0 itself, so moves after it have no effect until a
    // tool is picked up again.
    switch (selectedTool) {
        case 1: releaseTweezer(); break;
        case 2: releaseSpray(); break;
        case 3: releaseLotion(); break;
        case 4: releaseCream(); break;
        default: break;
    }
}

void LevelScreen1::releaseTweezer() {
    // Both pests have to be with the hand. With one left the tweezer stays enabled and pulses
    // again, to show that it is still wanted.
    if (pest1Removed == 1 && pest2Removed == 1) {
        tweezerEnabled = false;
        tweezerSprite->stopAllActions();
        magnifierEnabled = true;
        magnifierSprite->runAction(toolPulse());
    } else {
        tweezerSprite->runAction(toolPulse());
    }
    // A removed pest is left where it shrank; one still on the skin, or dropped on the way,
    // returns to its own place.
    for (const PestRow& row : kPests) {
        if (this->*row.removed == 1) {
            (this->*row.hint)->setVisible(false);
        } else {
            (this->*row.pest)->setPosition(screenPoint(row.homeX, row.homeY));
        }
    }
    // Undoes the 29 that carrying a pest gave it.
    tweezerSprite->setLocalZOrder(20);
    // The hand leaves after every release, even a failed one, and tweezerTaken brings it in again.
    handSprite->runAction(engine::MoveTo::create(0.5f, screenPoint(-500, 528)));
    handTargetDot->runAction(engine::MoveTo::create(0.5f, screenPoint(-500, 508)));
    hintSprite1->setVisible(false);
    hintSprite2->setVisible(false);
    tweezerSprite->setPosition(screenPoint(kTweezerHome));
    selectedTool = 0;
}

void LevelScreen1::releaseSpray() {
    // Kept high because the spray has to stay visible over an open view; the branch for four dead
    // germs lowers it again.
    magnifierSprite->setLocalZOrder(110);
    magnifierSprite->setPosition(screenPoint(kMagnifierHome));
    selectedTool = 0;
    hintSprite1->setVisible(false);
    hintSprite2->setVisible(false);
    // This is checked on release alone, so the view does not close by itself when the last germ
    // dies.
    if (germDead1 == 1 && germDead2 == 1 && germDead3 == 1 && germDead4 == 1) {
        // The sprite goes back to being a magnifier on the table, with its first image and its
        // layer of 20. The germs need no hiding, having shrunk to nothing.
        magnifierSprite->setTexture("magnifying.png");
        magnifierSprite->setLocalZOrder(20);
        magnifiedView->setVisible(false);
        magnifiedFrame->setVisible(false);
        magnifierEnabled = false;
        lotionEnabled = true;
        lotionBottleSprite->runAction(toolPulse());
    } else {
        // The magnified view, the spray and sprayMode stay for the next touch.
        magnifierSprite->runAction(toolPulse());
    }
}

void LevelScreen1::releaseLotion() {
    lotionSprite->setVisible(false);
    lotionSprite->setPosition(screenPoint(kLotionHome));
    hintSprite1->setVisible(false);
    hintSprite2->setVisible(false);
    selectedTool = 0;
    // True once both wounds are covered, and then the cream is offered. Until then the lotion
    // stays in use and the progress made is kept in the layers.
    if (putDownRubTool(lotionDone1 == 1 && lotionDone2 == 1, lotionEnabled, lotionBottleSprite)) {
        offerTool(creamEnabled, creamJarSprite);
        // The bites are shown now, while the full lotion layers lie over them, and the cream then
        // uncovers them.
        biteSprite1->setVisible(true);
        biteSprite2->setVisible(true);
    }
    // Stopped whether or not the step is finished, because the moves start the sound and nothing
    // but the release ends it.
    rubSound.stop();
}

void LevelScreen1::releaseCream() {
    creamCottonSprite->setVisible(false);
    creamCottonSprite->setPosition(screenPoint(kCreamHome));
    // The cream is the one tool that uses four rings, so the two spots' rings are cleared here as
    // well.
    for (engine::Sprite* hint : {hintSprite1, hintSprite2, hintSprite3, hintSprite4}) hint->setVisible(false);
    selectedTool = 0;
    const bool allCreamed = creamDone1 == 1 && creamDone2 == 1 && creamDone3 == 1 && creamDone4 == 1;
    if (putDownRubTool(allCreamed, creamEnabled, creamJarSprite)) {
        // The bandage tool stood on the table from the start but ignored taps until this flag went
        // up.
        bandage1Enabled = true;
        bandageToolSprite->runAction(bandageToolPulse());
    }
    rubSound.stop();
}

// --- end of the level ---

void LevelScreen1::clockMethod(float) {
    // The callback runs when the clock has turned, and leads on to the finish. It holds this
    // screen's pointer, so the screen has to be alive at that time.
    clock.start(*this, [this] { flowerRemove(); });
    // moveLotion raised the magnifier to 30, and this returns it to the layer of the other tools.
    magnifierSprite->setLocalZOrder(20);
}

// The last step of the level: it hands over to the clock's own finish and is reached just through
// the callback given in clockMethod.
void LevelScreen1::flowerRemove() {
    clock.finish(*this);
}
