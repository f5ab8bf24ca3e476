// Level 6, red eyes and skin spots: the scene's nodes, the five tools and the
// timed steps between them.
#include "LevelScreen6.h"

#include "Music.h"
#include "Rub.h"
#include "Screen.h"
#include "engine/director.h"

namespace {

constexpr float kRaw = 10000;  // off-screen tip markers wait at this raw layer point
// The x of each drop is used both by the row that places it and by its falling action, so start
// and fall stay on one vertical line.
constexpr float kDrop1X = 340.063538f;
constexpr float kDrop2X = 445.063538f;
// The drops start at the top height and fall about 41 design units, 700.73 to 659.76. The rows use
// the same top height, so the first fall begins where the sprite already is.
constexpr float kDropTopY = 700.729431f;
constexpr float kDropBottomY = 659.757324f;
// The tissue wipes a spot and its dab away, 3 of opacity a move.
constexpr Rub kTissueRub{255, -3, 84, 85, 0};

}  // namespace

// Skin spot k: its sprite, its cream dab and their flags.
struct LevelScreen6::Spot {
    // The fields are pointers to members, not sprites, so one static table serves every instance
    // of the level and is read with this->*.
    engine::Sprite* LevelScreen6::*spot;
    engine::Sprite* LevelScreen6::*dab;
    // 0 until dabCream brings the nozzle onto the spot, then 1. The helping hand skips a cream
    // hint once its flag is set.
    int32_t LevelScreen6::*creamed;
    // 0 until the tissue has rubbed the spot's opacity away, then 1. The dab's own opacity has no
    // say in it.
    int32_t LevelScreen6::*wiped;
};

using L6 = LevelScreen6;
// The order counts: dabCream stops at the first spot it meets, so a lower entry wins where two
// overlap. initFlags, wipeSpots and everySpot walk the same table. One more spot also needs its
// two sprite rows, its cream and tissue entries in kHints and larger array sizes.
const LevelScreen6::Spot LevelScreen6::kSpots[9] = {
    {&L6::spotSprite1, &L6::creamSpotSprite1, &L6::spotCreamed1, &L6::spotWiped1},
    {&L6::spotSprite2, &L6::creamSpotSprite2, &L6::spotCreamed2, &L6::spotWiped2},
    {&L6::spotSprite3, &L6::creamSpotSprite3, &L6::spotCreamed3, &L6::spotWiped3},
    {&L6::spotSprite4, &L6::creamSpotSprite4, &L6::spotCreamed4, &L6::spotWiped4},
    {&L6::spotSprite5, &L6::creamSpotSprite5, &L6::spotCreamed5, &L6::spotWiped5},
    {&L6::spotSprite6, &L6::creamSpotSprite6, &L6::spotCreamed6, &L6::spotWiped6},
    {&L6::spotSprite7, &L6::creamSpotSprite7, &L6::spotCreamed7, &L6::spotWiped7},
    {&L6::spotSprite8, &L6::creamSpotSprite8, &L6::spotCreamed8, &L6::spotWiped8},
    {&L6::spotSprite9, &L6::creamSpotSprite9, &L6::spotCreamed9, &L6::spotWiped9},
};

std::unique_ptr<engine::Scene> LevelScreen6::createScene() { return doctor::makeScene<LevelScreen6>("LevelScreen6"); }

// A rub that the system cancelled never gets its release, so its loop would
// outlive the level.
void LevelScreen6::initFlags() {
    // 0 means no tool is in the finger; the other values are the first arguments of the rows in
    // kTools.
    selectedTool = 0;
    // Only the first dropper step starts unlocked. Later steps open the rest in turn:
    // ThermometerTrue the thermometer, afterMeasuring the cream, dropCream the tissue and
    // Dirt1Particle the ice pack.
    dropper1Enabled = true;
    dropper2Enabled = false;
    thermometerEnabled = false;
    creamEnabled = false;
    tissueEnabled = false;
    icePackEnabled = false;
    eye1Done = 0;
    eye2Done = 0;
    thermometerDone = 0;
    icePackDone = 0;
    // Both flags of a spot must go back to 0 together, as everySpot compares them with 1 to decide
    // when the cream and the tissue have finished.
    for (const Spot& s : kSpots) {
        this->*s.creamed = 0;
        this->*s.wiped = 0;
    }
    scrubSoundPlaying = 0;
}

// --- building ---

void LevelScreen6::buildContent() {
    // The tables are static and built on the first call only, so they may hold constants and
    // member pointers but nothing that belongs to one instance.
    static const SpriteRow<LevelScreen6> patientAndEyes[] = {
        {&L6::backgroundSprite, "backgroundSprite", "L6_bg.png", 384, 512, dsg, 0, 1, shown, nullptr},
        {&L6::bodySprite, "bodySprite", "body.png", 384, 512, dsg, 2, 1, shown, nullptr},
        {&L6::redEyesSprite, "redEyesSprite", "red-eyes.png", 392.984833f, 675.731079f, dsg, 3, 1, shown, nullptr},
        {&L6::dropperBottleSprite, "dropperBottleSprite", "eye_dropper_bottle.png", 104, 77, dsg, 5, 1, shown,
         &L6::hintPulse},
        {&L6::dropperSprite, "dropperSprite", "eye_dropper.png", 104, 75, dsg, 5, 1, hidden, nullptr},
        {&L6::eyeHint1, "eyeHint1", "hint.png", 336, 674, dsg, 6, 1, hidden, &L6::hintPulse},
        {&L6::eyeHint2, "eyeHint2", "hint.png", 445, 673, dsg, 6, 1, hidden, &L6::hintPulse},
        {&L6::dropperTipDot, "dropperTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.3f, shown, nullptr},
        {&L6::dropSprite1, "dropSprite1", "eye_drop.png", kDrop1X, kDropTopY, dsg, 6, 1, hidden, &L6::fallingDrop1},
        {&L6::dropSprite2, "dropSprite2", "eye_drop.png", kDrop2X, kDropTopY, dsg, 6, 1, hidden, &L6::fallingDrop2},
    };
    // The tool on the tray and the one in the finger are two sprites at one place, swapped by
    // dabCream and dropCream. The held one has order 30, above the spots at 3 and the dabs at 4
    // that it passes over.
    static const SpriteRow<LevelScreen6> creamTools[] = {
        {&L6::creamToolSprite, "creamToolSprite", "L6_cream_tool.png", 372, 81, dsg, 3, 1, shown, nullptr},
        {&L6::creamSprite, "creamSprite", "L6_cream.png", 372, 81, dsg, 30, 1, hidden, nullptr},
    };
    // The cream dabs are flat (scale 0) until creamed; the cream grows them
    // to 1, not to the design scale.
    static const SpriteRow<LevelScreen6> creamDabs[] = {
        {&L6::creamSpotSprite1, "creamSpotSprite1", "L6_cream_part.png", 312, 468, dsg, 4, 0, shown, nullptr},
        {&L6::creamSpotSprite2, "creamSpotSprite2", "L6_cream_part.png", 564, 518, dsg, 4, 0, shown, nullptr},
        {&L6::creamSpotSprite3, "creamSpotSprite3", "L6_cream_part.png", 213, 515, dsg, 4, 0, shown, nullptr},
        {&L6::creamSpotSprite4, "creamSpotSprite4", "L6_cream_part.png", 453, 475, dsg, 4, 0, shown, nullptr},
        {&L6::creamSpotSprite5, "creamSpotSprite5", "L6_cream_part.png", 219, 341, dsg, 4, 0, shown, nullptr},
        {&L6::creamSpotSprite6, "creamSpotSprite6", "L6_cream_part.png", 537, 334, dsg, 4, 0, shown, nullptr},
        {&L6::creamSpotSprite7, "creamSpotSprite7", "L6_cream_part.png", 385, 507, dsg, 4, 0, shown, nullptr},
        {&L6::creamSpotSprite8, "creamSpotSprite8", "L6_cream_part.png", 281, 366, dsg, 4, 0, shown, nullptr},
        {&L6::creamSpotSprite9, "creamSpotSprite9", "L6_cream_part.png", 488, 384, dsg, 4, 0, shown, nullptr},
    };
    static const SpriteRow<LevelScreen6> creamMarkerAndTissue[] = {
        {&L6::creamTipDot, "creamTipDot", "dott_sprite.png", kRaw, kRaw, raw, -1, 0.6f, shown, nullptr},
        {&L6::tissueBoxSprite, "tissueBoxSprite", "tissue_box.png", 512, 75, dsg, 3, 1, shown, nullptr},
        {&L6::tissuePaperSprite, "tissuePaperSprite", "tissue_paper.png", 512, 75, dsg, 30, 1, hidden, nullptr},
    };
    // Eight spots share their centre with their dab. Spot 2 is at 555, 526 and its dab at 564,
    // 518, so moving a spot means editing both tables. The nozzle is tested against the spot, not
    // the dab.
    static const SpriteRow<LevelScreen6> skinSpots[] = {
        {&L6::spotSprite1, "spotSprite1", "01.png", 312, 468, dsg, 3, 1, shown, nullptr},
        {&L6::spotSprite2, "spotSprite2", "02.png", 555, 526, dsg, 3, 1, shown, nullptr},
        {&L6::spotSprite3, "spotSprite3", "03.png", 213, 515, dsg, 3, 1, shown, nullptr},
        {&L6::spotSprite4, "spotSprite4", "04.png", 453, 475, dsg, 3, 1, shown, nullptr},
        {&L6::spotSprite5, "spotSprite5", "05.png", 219, 341, dsg, 3, 1, shown, nullptr},
        {&L6::spotSprite6, "spotSprite6", "06.png", 537, 334, dsg, 3, 1, shown, nullptr},
        {&L6::spotSprite7, "spotSprite7", "07.png", 385, 507, dsg, 3, 1, shown, nullptr},
        {&L6::spotSprite8, "spotSprite8", "08.png", 281, 366, dsg, 3, 1, shown, nullptr},
        {&L6::spotSprite9, "spotSprite9", "09.png", 488, 384, dsg, 3, 1, shown, nullptr},
    };
    static const SpriteRow<LevelScreen6> icePack[] = {
        {&L6::icePackToolSprite, "icePackToolSprite", "ice_pack_tool.png", 665, 70, dsg, 3, 1, shown, nullptr},
        {&L6::icePackSprite, "icePackSprite", "ice_pack.png", 665, 70, dsg, 30, 1, hidden, nullptr},
        {&L6::icePackHint, "icePackHint", "hint.png", 392, 759, dsg, 5, 1, hidden, nullptr},
    };

    addRows(patientAndEyes);
    // The thermometer's sprites are in none of the tables above. The point 218, 78 lies on the
    // tray between the dropper bottle at x 104 and the cream at x 372.
    thermometer.build(218, 78);
    addRows(creamTools);
    addRows(creamDabs);
    addRows(creamMarkerAndTissue);
    addRows(skinSpots);
    addRows(icePack);
}

// A sprite row names its action as a member without arguments, so each drop needs its own wrapper
// to supply its x.
engine::ActionPtr LevelScreen6::fallingDrop1() const { return fallingDrop(kDrop1X); }
engine::ActionPtr LevelScreen6::fallingDrop2() const { return fallingDrop(kDrop2X); }

// Falls from the dropper to the eye and starts again at once.
engine::ActionPtr LevelScreen6::fallingDrop(float x) const {
    // The first leg takes half a second down and the second takes no time back up, so the drop is
    // seen falling but not rising.
    return shuttle(0.5f, x, kDropBottomY, 0.0f, x, kDropTopY);
}

// --- touches ---

const ToolDrag<L6> LevelScreen6::kTools[6] = {
    ToolDrag<L6>(1, &L6::dropper1Enabled, &L6::dropperBottleSprite, &L6::eyeHint1).pickingUp(&L6::takeDropper)
        .held(&L6::dropperSprite, -30, -50).toolStays().tip(&L6::dropperTipDot, -55, -95).to(&L6::eyeHint1)
        .landsAt(365, 750).marksDone(&L6::eye1Done).then(&L6::ShowDrop, 0.5f).dropping(&L6::putDropperAway),
    ToolDrag<L6>(2, &L6::dropper2Enabled, &L6::dropperBottleSprite, &L6::eyeHint2).pickingUp(&L6::takeDropper)
        .held(&L6::dropperSprite, -30, -50).toolStays().tip(&L6::dropperTipDot, -55, -95).to(&L6::eyeHint2)
        .landsAt(469, 750).marksDone(&L6::eye2Done).then(&L6::ShowDrop2, 0.5f).dropping(&L6::putDropperAway),
    // The thermometer, the cream and the tissue move in their own steps.
    ToolDrag<L6>(kThermometer, &L6::thermometerEnabled, &L6::thermometerToolSprite, &L6::arrowSprite),
    ToolDrag<L6>(kCream, &L6::creamEnabled, &L6::creamToolSprite),
    ToolDrag<L6>(kTissue, &L6::tissueEnabled, &L6::tissueBoxSprite),
    ToolDrag<L6>(6, &L6::icePackEnabled, &L6::icePackToolSprite, &L6::icePackHint)
        .held(&L6::icePackSprite).toolStays().to(&L6::icePackHint)
        .landsAt(392, 759).marksDone(&L6::icePackDone).then(&L6::HideIcePack, 3.0f),
};

// The cream's nozzle is 115 left of and 60 below the finger; the tissue
// wipes where the finger is.
const HandHint<L6> LevelScreen6::kHints[22] = {
    HandHint<L6>::dragOf("dropper-eye1", kTools[0]),
    HandHint<L6>::dragOf("dropper-eye2", kTools[1]),
    HandHint<L6>::drag("thermometer", &L6::thermometerEnabled, &L6::thermometerToolSprite, &L6::thermometerTargetDot)
        .tip(1, 1),
    HandHint<L6>::drag("cream-spot1", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite1).tip(-115, -60)
        .unless(&L6::spotCreamed1),
    HandHint<L6>::drag("cream-spot2", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite2).tip(-115, -60)
        .unless(&L6::spotCreamed2),
    HandHint<L6>::drag("cream-spot3", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite3).tip(-115, -60)
        .unless(&L6::spotCreamed3),
    HandHint<L6>::drag("cream-spot4", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite4).tip(-115, -60)
        .unless(&L6::spotCreamed4),
    HandHint<L6>::drag("cream-spot5", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite5).tip(-115, -60)
        .unless(&L6::spotCreamed5),
    HandHint<L6>::drag("cream-spot6", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite6).tip(-115, -60)
        .unless(&L6::spotCreamed6),
    HandHint<L6>::drag("cream-spot7", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite7).tip(-115, -60)
        .unless(&L6::spotCreamed7),
    HandHint<L6>::drag("cream-spot8", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite8).tip(-115, -60)
        .unless(&L6::spotCreamed8),
    HandHint<L6>::drag("cream-spot9", &L6::creamEnabled, &L6::creamToolSprite, &L6::spotSprite9).tip(-115, -60)
        .unless(&L6::spotCreamed9),
    HandHint<L6>::rub("tissue-spot1", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite1, kTissueRub)
        .unless(&L6::spotWiped1),
    HandHint<L6>::rub("tissue-spot2", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite2, kTissueRub)
        .unless(&L6::spotWiped2),
    HandHint<L6>::rub("tissue-spot3", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite3, kTissueRub)
        .unless(&L6::spotWiped3),
    HandHint<L6>::rub("tissue-spot4", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite4, kTissueRub)
        .unless(&L6::spotWiped4),
    HandHint<L6>::rub("tissue-spot5", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite5, kTissueRub)
        .unless(&L6::spotWiped5),
    HandHint<L6>::rub("tissue-spot6", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite6, kTissueRub)
        .unless(&L6::spotWiped6),
    HandHint<L6>::rub("tissue-spot7", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite7, kTissueRub)
        .unless(&L6::spotWiped7),
    HandHint<L6>::rub("tissue-spot8", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite8, kTissueRub)
        .unless(&L6::spotWiped8),
    HandHint<L6>::rub("tissue-spot9", &L6::tissueEnabled, &L6::tissueBoxSprite, &L6::spotSprite9, kTissueRub)
        .unless(&L6::spotWiped9),
    HandHint<L6>::dragOf("ice-pack", kTools[5]),
};

// At most one of the enabled flags is true at a time.
void LevelScreen6::touchBegan() { pickUpTool(kTools); }

// A successful drag sets selectedTool to 0 while the finger still moves.
void LevelScreen6::touchMoved() {
    // A true result ends the move here. The switch is for the three tools whose rows in kTools
    // give no held sprite, since their moves need more than following the finger to one target.
    if (dragTool(kTools)) return;
    switch (selectedTool) {
        case kThermometer: dragThermometer(); break;
        case kCream: dabCream(); break;
        case kTissue: wipeSpots(); break;
        // Also taken at 0, when the finger goes on moving after a tool has finished or when it
        // picked up nothing.
        default: break;
    }
}

// A release with the dropper, the thermometer or the ice pack still selected
// is a drag that missed its target; the cream and the tissue end here.
void LevelScreen6::touchEnded() {
    if (dropTool(kTools)) return;
    switch (selectedTool) {
        case kThermometer:
            thermometer.drop();
            // Without this the next finger movement would still drag the thermometer that was just
            // put down.
            selectedTool = 0;
            break;
        case kCream: dropCream(); break;
        case kTissue: dropTissue(); break;
        default: break;
    }
}

// kTools can name only members of the level, so this passes the call on to the dropper object.
// Both dropper rows use it, as the two eyes share one bottle and one dropper.
void LevelScreen6::takeDropper() { eyeDropper.take(); }

// Runs for either eye, as the dropping step of both dropper rows.
void LevelScreen6::putDropperAway() { eyeDropper.putAway(); }

// --- the thermometer, the cream and the tissue ---

void LevelScreen6::dragThermometer() {
    // False while the thermometer is still on its way, so this repeats with each move. On true the
    // tool is released at once: later moves no longer reach it, and touchEnded does not drop it as
    // a miss.
    if (!thermometer.move()) return;
    thermometerDone = 1;
    selectedTool = 0;
}

// Only the lowest-numbered spot under the nozzle gets cream in one move.
void LevelScreen6::dabCream() {
    // The swap happens on the first move, not on the touch, and repeating it on later moves
    // changes nothing. dropCream reverses it.
    creamToolSprite->setVisible(false);
    creamSprite->setVisible(true);
    creamSprite->setPosition(fromTouch(1, 1));
    // The marker has to move before the loop tests it, or the test would use the nozzle's previous
    // place. A finger at 500, 567 in design units puts it at 385, 507, the centre of spot 7.
    creamTipDot->setPosition(fromTouch(-115, -60));
    for (const Spot& s : kSpots) {
        if (!meets(this->*s.spot, creamTipDot)) continue;
        (this->*s.dab)->runAction(engine::ScaleTo::create(0.5f, 1.0f));
        // Passing over a creamed spot sets the same 1 again, so it does not matter how often or in
        // which order the spots are visited.
        this->*s.creamed = 1;
        break;
    }
}

// Every spot under the tissue, and its dab, loses 3 of its opacity a move:
// a spot at 255 is gone on the 85th.
void LevelScreen6::wipeSpots() {
    // The box stays visible on the tray while the paper follows the finger; only the paper is
    // hidden again on release.
    tissuePaperSprite->setVisible(true);
    tissuePaperSprite->setPosition(touchLocation);
    // There is no break here, unlike in dabCream: one move fades every spot that the paper
    // overlaps.
    for (const Spot& s : kSpots) {
        engine::Sprite* spot = this->*s.spot;
        if (!meets(spot, tissuePaperSprite)) continue;
        if (kTissueRub.move(spot) == Rub::Move::Done) this->*s.wiped = 1;
        // The result is ignored because the spot alone decides when the pair counts as wiped.
        kTissueRub.move(this->*s.dab);
        // Reached once for each touched spot on each move, so a single rub calls start many times,
        // while dropTissue calls stop once.
        scrubSound.start();
    }
}

void LevelScreen6::dropCream() {
    creamToolSprite->setVisible(true);
    creamSprite->setVisible(false);
    selectedTool = 0;
    // With spots 1 to 8 creamed and 9 bare, everySpot gives false. The cream can be put down and
    // picked up over several drags, as the flags keep what was done.
    if (putDownRubTool(everySpot(&Spot::creamed), creamEnabled, creamToolSprite)) {
        offerTool(tissueEnabled, tissueBoxSprite);
    }
}

void LevelScreen6::dropTissue() {
    tissuePaperSprite->setVisible(false);
    selectedTool = 0;
    if (putDownRubTool(everySpot(&Spot::wiped), tissueEnabled, tissueBoxSprite)) {
        // Despite its name, this step also offers the ice pack, so it has to follow the last wiped
        // spot.
        scheduleOnce(&LevelScreen6::Dirt1Particle, 0.1f);
    }
    // Outside the condition, so the sound ends on every release, whether or not spots remain.
    scrubSound.stop();
}

// The argument chooses a column of the table and is resolved in two steps: s.*step gives the
// level's member pointer, and this->* reads its value. With &Spot::creamed the third entry leads
// to spotCreamed3. The first value other than 1 ends the search.
bool LevelScreen6::everySpot(int32_t LevelScreen6::*Spot::*step) const {
    for (const Spot& s : kSpots) {
        if (this->*(s.*step) != 1) return false;
    }
    return true;
}

// --- timed members ---

void LevelScreen6::eyeDropped(int eye) {
    // The first eye changes nothing here; the redness is one sprite for both eyes, so it fades
    // only after the second.
    if (eye != 2) return;
    redEyesSprite->runAction(engine::FadeOut::create(2.0f));
    // The delay equals the length of the fade, so the thermometer is offered when the redness is
    // gone. Change the two together.
    scheduleOnce(&LevelScreen6::ThermometerTrue, 2.0f);
}

void LevelScreen6::ThermometerTrue(float) {
    sparkle("Clean Stars.plist", 384, 680);
    offerTool(thermometerEnabled, thermometerToolSprite);
}

// The link from the thermometer to the cream; without it the cream keeps the locked state that
// initFlags gave it.
void LevelScreen6::afterMeasuring() {
    offerTool(creamEnabled, creamToolSprite);
}

void LevelScreen6::Dirt1Particle(float) {
    stepSparkle(384, 512);
    offerTool(icePackEnabled, icePackToolSprite);
}

// Runs 3 seconds after the ice pack lands on its hint, the delay set in its row of kTools.
void LevelScreen6::HideIcePack(float) {
    stepSparkle(384, 760);
    // Slides down off the screen and is never hidden.
    icePackSprite->runAction(engine::MoveTo::create(0.5f, screenPoint(392, -500)));
    // The slide takes half a second, so the pack has left the screen before the level completes, 4
    // seconds after it landed.
    scheduleOnce(&LevelFrame::LevelCompleted, 1.0f);
}
