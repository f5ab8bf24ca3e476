// Level 2, the check-up: the scene as built, a whole play to the completion
// popup, and the touch sequences that go wrong.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "LevelScreen2.h"
#include "watched_level.h"

using engine::Vec2;
using engine::testing::Harness;

namespace {

// One frame plus one per cent. A change is seen only at a frame's end, so a measured delay can be
// off by up to a frame, and the extra hundredth absorbs rounding.
constexpr double kFrameTolerance = Harness::kFrame * 1.01;
constexpr float kDs = 0.75f;   // the design scale across on this phone

// Where each tool's marker sits, from the finger.
const Vec2 kStethoscopeTip{1, 1};
// The other tools' markers sit close to the finger across, but the injection's is 100 away along y
// and the scanner's 160, so aiming the finger itself at a target would miss by that much.
const Vec2 kInjectionTip{1, 100};
const Vec2 kProbeTip{1, 10};
const Vec2 kScannerTip{10, 160};
// A finger point whose path from any tool meets no target of any tool.
const Vec2 kAway{700, 200};

// The steps of the level, in the order a child meets them.
enum Step {
    // The order matters, because playTo compares steps with >. A new step has to stand at its
    // place in the play, or playTo will skip its block or run it too early.
    Stethoscope,
    Injection,
    InjectionTaps,
    BloodDraw,
    CellView,
    Cream,
    Rubbing,
    Sonography,
    SonographyView,
    Scanner,
    Popup,
};

}  // namespace

// Adds to the shared fixture what is special to this level: one drag per tool, the arrow pad, the
// rubbing strokes and playTo, which chains them to reach a given step. The tests reach into the
// level's flags and sprites directly.
class Level2Test : public WatchedLevel<LevelScreen2> {
protected:
    // The time is stored between the down and the up, so delays are measured from the press. Tests
    // read pressTimes.back() as the moment of the latest tap.
    void tap(Vec2 p) {
        h.down(p);
        note();
        pressTimes.push_back(now());
        h.up(p);
        note();
    }
    void press(const std::string& node) { tap(at(node)); }

    // The tip offset is taken off the goal, so the marker and not the finger ends on the ring. The
    // result is used as the time the drop took, and the tests demand that it is above 0 before
    // measuring from it.
    double dragStethoscope() { return drag(at("stethoscopeToolSprite"), at("stethoscopeHint") - kStethoscopeTip); }
    double dragInjection() { return drag(at("injectionToolSprite"), at("injectionHint") - kInjectionTip); }
    // The probe has no hint ring to aim at; its target is the second cream layer.
    double dragProbe() { return drag(at("sonographyToolSprite"), at("creamLayer2") - kProbeTip); }
    double dragScanner() { return drag(at("scannerToolSprite"), at("scannerHint") - kScannerTip); }

    // Presses pad arrows ('U', 'D', 'R', 'L'), waiting `gap` after each.
    void pad(const std::string& arrows, double gap) {
        for (char a : arrows) {
            // Any letter other than U, D or R presses left, so a typing slip in a sequence shows
            // up as an extra left press and not as an error.
            press(a == 'U' ? "arrowUpSprite" : a == 'D' ? "arrowDownSprite" : a == 'R' ? "arrowRightSprite" : "arrowLeftSprite");
            // The gap also follows the last arrow. Tests that time something from the last press
            // therefore send that one through press() and leave it out of the pad string.
            advance(gap);
        }
    }
    // Grabs the cream at its marker and makes `moves` moves over the first
    // layer, each one counted; the finger stays down.
    void rubCream(int moves) {
        // The grab point is looked up on each call, so a second stroke finds the marker wherever
        // the level has put it after the first.
        h.down(at("creamTipDot"));
        note();
        rubMore(moves);
    }
    void rubMore(int moves) {
        const Vec2 over = at("creamLayer1");
        for (int i = 0; i < moves; ++i) {
            // The x offset swaps between 0 and 6, so each move differs from the one before. After
            // an even number of moves the finger rests at 6, and a further call starts with a real
            // move back to 0.
            h.move(over + Vec2{float(i % 2) * 6, 0});
            note();
        }
    }

    // Plays the level as a child would until `step` is the next to do.
    void playTo(Step step) {
        // Each block runs when its step comes before the wanted one, so playTo(Stethoscope) does
        // nothing. It expects a freshly started level, as it replays from the first step. Each
        // wait is about a tenth of a second longer than the delay measured in the whole play, here
        // 2.6 for 2.5.
        if (step > Stethoscope) {
            dragStethoscope();
            advance(2.6);
        }
        if (step > Injection) dragInjection();
        if (step > InjectionTaps) {
            for (int i = 0; i < 3; ++i) press("injectionSprite");
            advance(1.1);
        }
        // The waits add up: 1.0 s from the third tap until the analyser rises and 2.0 s more until
        // the cell view, so 3.1 is enough.
        if (step > BloodDraw) {
            for (int i = 0; i < 3; ++i) press("bloodSyringeSprite");
            advance(3.1);
        }
        // The third press of each arrow collects a counted cell. The view closes 2.6 s after the
        // last press, and the pad's own 0.6 plus 2.1 makes 2.7.
        if (step > CellView) {
            pad("UUUDDDRRRLLL", 0.6);
            advance(2.1);
        }
        if (step > Cream) {
            press("creamToolSprite");
            advance(3.1);
        }
        // The 85 moves clear the layer, and the finger is lifted before the wait. The 4.6 s covers
        // the 4.5 s that the cream sequence needs from the 84th move.
        if (step > Rubbing) {
            // The slide from the marker to the layer's centre rubs too:
            // 20 moves there and 65 more clear the layer.
            h.rub(at("creamTipDot"), at("creamLayer1"), 65);
            advance(4.6);
        }
        if (step > Sonography) {
            dragProbe();
            advance(0.6);
        }
        // The 1.1 s gap lets each press advance its arrow's step before the next one, and after
        // the last press it also outlasts the second until the done button can be pressed.
        if (step > SonographyView) {
            pad("UUDDRRLL", 1.1);
            press("doneButtonSprite");
            advance(0.3);
        }
        // Half a second until the heartbeat, 5 s of it and one more second until the popup make
        // 6.5, so 6.6 reaches the popup.
        if (step > Scanner) {
            dragScanner();
            advance(6.6);
        }
    }

    // True as soon as one button is enabled. A false result therefore proves that all five are
    // off, while a true one proves only that some button is on.
    bool hudEnabled() {
        for (auto* b : {level->settingsButton, level->homeButton, level->musicButton, level->restartButton,
                        level->nextButton}) {
            if (b->isEnabled()) return true;
        }
        return false;
    }
    // Counts any running action, so a sprite that is moving or fading passes for pulsing too. Use
    // it on tools at rest in their row.
    bool pulsing(engine::Node* n) { return n->numberOfRunningActions() > 0; }
    // Every flag and counter of the level, to see that a touch changed none.
    auto flags() {
        auto* l = level;
        // make_tuple copies the values, so a result taken before a touch stays as it was and can
        // be compared with one taken after. A flag newly added to the level must be added here by
        // hand, or a change to it goes unseen.
        return std::make_tuple(l->selectedTool, l->stethoscopeEnabled, l->injectionEnabled, l->injectionTapEnabled,
                               l->injectionTaps, l->bloodDrawEnabled, l->bloodDrawTaps, l->cellViewActive, l->upStep,
                               l->downStep, l->rightStep, l->leftStep, l->cell01Done, l->cell02Done, l->cell03Done,
                               l->cell04Done, l->creamEnabled, l->creamRubEnabled, l->rubSoundPlaying,
                               l->sonographyEnabled, l->sonographyViewActive, l->upViewed, l->downViewed,
                               l->rightViewed, l->leftViewed, l->doneButtonEnabled, l->scannerEnabled);
    }
    // The order is up, down, right, left, and the expected lists in the tests follow it. A step is
    // the number of the press to come, so an unused arrow stands at 1.
    std::vector<int> steps() { return {level->upStep, level->downStep, level->rightStep, level->leftStep}; }

    std::vector<double> pressTimes;  // when each tap of the fixture went down
};

// --- the scene as built ---

TEST_F(Level2Test, StartsWithOnlyTheStethoscopeUsableAndTheActionsRunning) {
    // An ASSERT, because the checks below read through this pointer.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->selectedTool, 0);
    EXPECT_TRUE(level->stethoscopeEnabled);
    for (bool flag : {level->injectionEnabled, level->injectionTapEnabled, level->bloodDrawEnabled,
                      level->cellViewActive, level->creamEnabled, level->creamRubEnabled, level->sonographyEnabled,
                      level->sonographyViewActive, level->doneButtonEnabled, level->scannerEnabled}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(steps(), std::vector<int>({1, 1, 1, 1}));
    EXPECT_EQ(level->hudMenu->localZOrder(), 90);

    // The markers that wait off screen, behind the body.
    for (auto* dot : {level->stethoscopeTipDot, level->injectionTipDot, level->sonographyTipDot,
                      level->scannerTipDot}) {
        // Compared exactly and in raw positions, unlike expectAt. A marker not yet used waits at
        // 10000, while the stethoscope's goes to 2000 after use, so the two states can be told
        // apart.
        EXPECT_EQ(dot->position(), Vec2(10000, 10000)) << dot->name();
        EXPECT_EQ(dot->localZOrder(), -1);
    }
    expectAt(level->creamTipDot, 394, 302, "cream marker on the belly");
    // The design scale applies across only: 0.8 * 0.75 gives 0.6 here, while the heights checked
    // in this test carry no such factor.
    EXPECT_NEAR(level->creamTipDot->scaleX(), 0.8f * kDs, 1e-6);
    EXPECT_NEAR(level->sonographyTipDot->scaleY(), 0.6f, 1e-6);

    // The blood sample is there but has no size; the cream layers are clear.
    EXPECT_TRUE(level->bloodSampleSprite->isVisible());
    EXPECT_EQ(level->bloodSampleSprite->scaleX(), 0.0f);
    EXPECT_EQ(level->bloodSampleSprite->scaleY(), 0.0f);
    for (auto* layer : {level->creamLayer1, level->creamLayer2, level->creamLayer3, level->creamLayer4}) {
        EXPECT_EQ(layer->opacity(), 0) << layer->name();
    }
    expectAt(level->bodySprite, 384, 512, "body in the centre");
    expectAt(level->bloodScannerSprite, 629, -500, "analyser below the screen");
    EXPECT_EQ(level->arrowUpSprite->localZOrder(), 112);
    EXPECT_FALSE(level->arrowUpSprite->isVisible());

    // Only the stethoscope and the hint rings pulse among the tools and
    // rings; the cells breathe half a cycle apart; the hand and arrow bob.
    advance(0.3);
    // The waits in this part add up, so the checks look at 0.3, 0.5, 0.8 and 1.1 s after the
    // start. Changing one wait shifts every later check off the peak it is meant to catch.
    EXPECT_NEAR(level->stethoscopeToolSprite->scaleX(), 1.1f * kDs, 1e-3);
    EXPECT_NEAR(level->injectionHint->scaleY(), 1.1f, 1e-3);
    EXPECT_NEAR(level->scannerHint->scaleY(), 1.1f, 1e-3);
    for (auto* tool : {level->injectionToolSprite, level->creamToolSprite, level->sonographyToolSprite,
                       level->scannerToolSprite}) {
        EXPECT_FALSE(pulsing(tool)) << tool->name();
    }
    advance(0.2);
    // At half a second one cell is at its smallest while its partner is back at full size, which
    // is what shows that they are out of step.
    EXPECT_NEAR(level->cell01Sprite->scaleY(), 0.9f, 1e-3);
    EXPECT_NEAR(level->cell11Sprite->scaleY(), 1.0f, 1e-3);
    expectAt(level->creamHandSprite, 432, 330, "the hand at the top of its bob");
    expectAt(level->sonographyArrow, 389, 404, "the arrow at the bottom of its bob");
    advance(0.3);
    EXPECT_NEAR(level->heartSprite->scaleY(), 1.4f, 1e-3);
    advance(0.3);
    // By 1.1 s both frame animations have reached their second picture.
    EXPECT_EQ(level->faceSprite->imageName(), "face_expression_02.png");
    EXPECT_EQ(level->heartbeatSprite->imageName(), "heart_beat_scanner_02.png");
    EXPECT_EQ(h.count("missing"), 0);
}

// --- a whole play ---

TEST_F(Level2Test, PlaysFromTheBuildToThePopup) {
    // The stethoscope snaps onto the chest when its chest piece meets the
    // ring; lifting the finger afterwards changes nothing.
    double success = dragStethoscope();
    // Stops the test if the drop failed, since the delay below is measured from this time.
    ASSERT_GT(success, 0);
    EXPECT_EQ(clicks(), 1);
    expectAt(level->stethoscopeSprite, 545, 128, "stethoscope on the chest");
    EXPECT_TRUE(level->stethoscopeSprite->isVisible());
    EXPECT_FALSE(level->stethoscopeToolSprite->isVisible());
    EXPECT_FALSE(level->stethoscopeHint->isVisible());
    EXPECT_TRUE(level->heartSprite->isVisible());
    EXPECT_FALSE(level->stethoscopeEnabled);
    const double listened = until([&] { return level->injectionEnabled; });
    EXPECT_NEAR(listened - success, 2.5, kFrameTolerance);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(effectTimes("Bell.mp3").size(), 1u);
    // The tolerance is far below a frame, so the bell has to ring in the very frame in which the
    // injection becomes usable.
    EXPECT_NEAR(effectTimes("Bell.mp3")[0], listened, 1e-9);
    expectSparkle(0, listened, 442, 449);
    EXPECT_FALSE(level->heartSprite->isVisible());
    EXPECT_FALSE(level->stethoscopeSprite->isVisible());
    EXPECT_EQ(level->stethoscopeSprite->position(), Vec2(2000, 2000));
    EXPECT_EQ(level->stethoscopeTipDot->position(), Vec2(2000, 2000));
    EXPECT_TRUE(level->stethoscopeToolSprite->isVisible());
    EXPECT_TRUE(pulsing(level->injectionToolSprite));

    // The injection goes into the arm and is pressed in with three taps.
    h.clearRecords();
    // The records were just cleared, so the four clicks expected further down are this drag's one
    // and one for each of the three taps.
    success = dragInjection();
    ASSERT_GT(success, 0);
    expectAt(level->injectionSprite, 223, 275, "injection in the arm");
    EXPECT_FALSE(level->injectionHint->isVisible());
    EXPECT_FALSE(level->injectionEnabled);
    EXPECT_TRUE(level->injectionTapEnabled);
    const char* injected[] = {"injection_02.png", "injection_03.png", "injection_04.png"};
    for (int i = 0; i < 3; ++i) {
        // The counter holds the number of the tap to come: 1, 2 and 3 before the taps, and back to
        // 0 once the third has been made.
        EXPECT_EQ(level->injectionTaps, i + 1);
        press("injectionSprite");
        EXPECT_EQ(level->injectionSprite->imageName(), injected[i]);
    }
    const double lastInjectionTap = pressTimes.back();
    EXPECT_EQ(clicks(), 4);
    EXPECT_EQ(level->injectionTaps, 0);
    EXPECT_FALSE(level->injectionTapEnabled);
    EXPECT_TRUE(level->bloodPlateSprite->isVisible());
    double t = until([&] { return level->bloodDrawEnabled; });
    EXPECT_NEAR(t - lastInjectionTap, 1.0, kFrameTolerance);
    EXPECT_FALSE(level->injectionSprite->isVisible());
    EXPECT_TRUE(level->bloodSyringeSprite->isVisible());

    // The blood is drawn with three taps; the sample grows to full size,
    // not to the design scale.
    const char* drawn[] = {"injection_02_02.png", "injection_02_03.png", "injection_02_04.png"};
    const float sampleScales[] = {0.3f, 0.6f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(level->bloodDrawTaps, i + 1);
        press("bloodSyringeSprite");
        EXPECT_EQ(level->bloodSyringeSprite->imageName(), drawn[i]);
        // Half a second lets the growth end at 0.3 and then 0.6. The third growth is checked after
        // the loop, across and up, with a tighter tolerance because it must end at exactly full
        // size.
        if (i < 2) {
            advance(0.5);
            EXPECT_NEAR(level->bloodSampleSprite->scaleX(), sampleScales[i], 1e-4);
        }
    }
    const double lastDrawTap = pressTimes.back();
    EXPECT_FALSE(level->bloodDrawEnabled);
    advance(0.5);
    EXPECT_NEAR(level->bloodSampleSprite->scaleX(), 1.0f, 1e-6);
    EXPECT_NEAR(level->bloodSampleSprite->scaleY(), 1.0f, 1e-6);
    // No flag marks the start of the analyser's rise, so the first running action on it serves as
    // the signal. The time found is also the base for the 2.0 s until the cell view.
    t = until([&] { return level->bloodScannerSprite->numberOfRunningActions() > 0; });
    EXPECT_NEAR(t - lastDrawTap, 1.0, kFrameTolerance);
    // Long enough for both sprites to arrive, yet short of the 2.0 s after which the analyser is
    // hidden.
    advance(0.6);
    expectAt(level->bloodSyringeSprite, 399, -500, "syringe gone below");
    expectAt(level->bloodScannerSprite, 629, 335, "analyser up");

    // The blood-cell view: each arrow three times collects its counted cell;
    // the view closes 2.6 s after the press that collects the last one.
    const double viewShown = until([&] { return level->cellViewActive; });
    EXPECT_NEAR(viewShown - t, 2.0, kFrameTolerance);
    for (auto* s : {level->bloodScannerSprite, level->bloodPlateSprite, level->bloodSampleSprite}) {
        EXPECT_FALSE(s->isVisible()) << s->name();
    }
    EXPECT_TRUE(level->injectionToolSprite->isVisible());
    expectAt(level->injectionToolSprite, 246, 44, "injection back in the row");
    for (auto* s : {level->cellViewBackground, level->cell01Sprite, level->cell44Sprite, level->viewFrame,
                    level->padCentreSprite, level->arrowLeftSprite}) {
        EXPECT_TRUE(s->isVisible()) << s->name();
    }
    EXPECT_FALSE(hudEnabled());
    // Leaves only the pad's clicks to count, eleven for eleven presses.
    h.clearRecords();
    pad("UUUDDDRRRLL", 0.6);
    EXPECT_EQ(clicks(), 11);
    EXPECT_EQ(level->cell01Done + level->cell02Done + level->cell03Done, 3);
    // Three ups take up to 4, and the third down sets it back to 1 with down at 4. Three rights
    // bring right to 4, and two lefts take left from 1 to 3.
    EXPECT_EQ(steps(), std::vector<int>({1, 4, 4, 3})) << "the third down re-armed up";
    // Each left press shifts the view by 80 across: 384 + 2 * 80 = 544.
    expectAt(level->cellViewBackground, 544, 512, "view after the second left");
    expectAt(level->cell04Sprite, 240, 512, "counted cell on its way");
    press("arrowLeftSprite");
    const double lastCellPress = pressTimes.back();
    // The cream becoming usable is the signal that the view has closed, so the flags and sprites
    // checked next are read in that same frame.
    const double closed = until([&] { return level->creamEnabled; });
    EXPECT_NEAR(closed - lastCellPress, 2.6, kFrameTolerance);
    EXPECT_EQ(level->cell04Done, 1);
    EXPECT_FALSE(level->cellViewActive);
    for (auto* s : {level->cellViewBackground, level->cell01Sprite, level->cell11Sprite, level->cell44Sprite,
                    level->viewFrame, level->padCentreSprite, level->arrowUpSprite, level->arrowLeftSprite}) {
        EXPECT_FALSE(s->isVisible()) << s->name();
    }
    EXPECT_TRUE(level->settingsButton->isEnabled());
    EXPECT_TRUE(level->nextButton->isEnabled());
    EXPECT_TRUE(pulsing(level->creamToolSprite));

    // The cream tube squeezes a layer onto the belly and goes back.
    h.clearRecords();
    press("creamToolSprite");
    const double squeezed = pressTimes.back();
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(level->creamEnabled);
    // The tube is raised to 50 for its trip over the belly and has to be back at 10 once it rests
    // in the row.
    EXPECT_EQ(level->creamToolSprite->localZOrder(), 50);
    advance(0.5);
    expectAt(level->creamToolSprite, 390, 415, "tube over the belly");
    // The layer is fully opaque half a second before the hand shows and rubbing is allowed, so the
    // two moments are timed one after the other from the same press.
    t = until([&] { return level->creamLayer1->opacity() == 255; });
    EXPECT_NEAR(t - squeezed, 2.5, kFrameTolerance);
    const double handShown = until([&] { return level->creamRubEnabled; });
    EXPECT_NEAR(handShown - squeezed, 3.0, kFrameTolerance);
    EXPECT_TRUE(level->creamHandSprite->isVisible());
    EXPECT_EQ(level->creamToolSprite->localZOrder(), 10);
    expectAt(level->creamToolSprite, 384, 77, "tube back in the row");

    // Rubbing: the loop plays while the finger rubs; the 84th move starts
    // the cream sequence, the 85th clears the layer.
    h.clearRecords();
    rubCream(84);
    // Taken before the 85th move, as the whole cream sequence is timed from the 84th.
    const double t84 = now();
    EXPECT_EQ(level->selectedTool, 7);
    EXPECT_FALSE(level->creamHandSprite->isVisible());
    // Each counted move takes 3 off the opacity: 255 - 84 * 3 = 3. One more move brings it to 0,
    // and only then does rubbing end.
    EXPECT_EQ(level->creamLayer1->opacity(), 3);
    EXPECT_TRUE(level->creamRubEnabled);
    // One loop for the whole stroke, however many moves it has.
    EXPECT_EQ(h.audio().loops.size(), 1u);
    rubMore(1);
    EXPECT_EQ(level->creamLayer1->opacity(), 0);
    EXPECT_FALSE(level->creamRubEnabled);
    h.up(at("creamLayer1"));
    EXPECT_TRUE(h.audio().loops.empty());
    EXPECT_EQ(effectTimes("Mask.mp3").size(), 1u);
    expectAt(level->creamTipDot, 394, 302, "marker back on the belly");
    t = until([&] { return level->creamLayer2->opacity() > 0; });
    // The three layers follow at 1, 2 and 3 s, each measured from t84 and not from the layer
    // before, so frame errors don't add up.
    EXPECT_NEAR(t - t84, 1.0, kFrameTolerance);
    t = until([&] { return level->creamLayer3->opacity() > 0; });
    EXPECT_NEAR(t - t84, 2.0, kFrameTolerance);
    t = until([&] { return level->creamLayer4->opacity() > 0; });
    EXPECT_NEAR(t - t84, 3.0, kFrameTolerance);
    // The stethoscope's sparkle came earlier in this play. Emptying the list makes index 0 below
    // the cream's.
    sparkles.clear();
    const double creamDone = until([&] { return level->sonographyEnabled; });
    EXPECT_NEAR(creamDone - t84, 4.5, kFrameTolerance);
    EXPECT_EQ(level->creamLayer2->opacity(), 0);
    EXPECT_EQ(level->creamLayer3->opacity(), 0);
    // The last layer stays on the belly through the sonography and is hidden only when that view
    // closes.
    EXPECT_EQ(level->creamLayer4->opacity(), 255);
    ASSERT_EQ(effectTimes("Bell.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes("Bell.mp3")[0], creamDone, 1e-9);
    expectSparkle(0, creamDone, 386, 299);
    EXPECT_TRUE(pulsing(level->sonographyToolSprite));

    // The probe lands on the belly and opens the sonography view.
    h.clearRecords();
    success = dragProbe();
    ASSERT_GT(success, 0);
    expectAt(level->sonographySprite, 500, -165, "probe on the belly");
    EXPECT_FALSE(level->sonographyArrow->isVisible());
    EXPECT_FALSE(level->sonographyEnabled);
    const double scanShown = until([&] { return level->sonographyViewActive; });
    EXPECT_NEAR(scanShown - success, 0.5, kFrameTolerance);
    EXPECT_TRUE(level->sonographyToolSprite->isVisible());
    EXPECT_FALSE(level->sonographySprite->isVisible());
    EXPECT_TRUE(level->sonographyViewBackground->isVisible());
    EXPECT_TRUE(level->arrowDownSprite->isVisible());
    EXPECT_FALSE(hudEnabled());
    // The cell view left the pad at 1, 4, 1, 4, because the third down re-armed up and the third
    // left re-armed right. All four at 1 shows that opening this view resets them.
    EXPECT_EQ(steps(), std::vector<int>({1, 1, 1, 1}));

    // Each direction twice; the done button shows a second after the last.
    pad("UUDDRRL", 1.1);
    EXPECT_FALSE(level->doneButtonSprite->isVisible());
    // One left press from the centre: 384 + 80 = 464.
    expectAt(level->sonographyViewBackground, 464, 512, "view after the first left");
    press("arrowLeftSprite");
    const double lastScanPress = pressTimes.back();
    const double doneShown = until([&] { return level->doneButtonEnabled; });
    EXPECT_NEAR(doneShown - lastScanPress, 1.0, kFrameTolerance);
    EXPECT_TRUE(level->doneButtonSprite->isVisible());
    EXPECT_EQ(level->upViewed + level->downViewed + level->rightViewed + level->leftViewed, 4);
    press("doneButtonSprite");
    const double donePressed = pressTimes.back();
    // The scanner becoming usable marks the end of the close, 0.2 s after the done button was
    // pressed.
    const double scanClosed = until([&] { return level->scannerEnabled; });
    EXPECT_NEAR(scanClosed - donePressed, 0.2, kFrameTolerance);
    EXPECT_FALSE(level->sonographyViewActive);
    EXPECT_FALSE(level->doneButtonEnabled);
    for (auto* s : {level->doneButtonSprite, level->sonographyViewBackground, level->viewFrame,
                    level->padCentreSprite, level->arrowRightSprite, level->creamLayer4}) {
        EXPECT_FALSE(s->isVisible()) << s->name();
    }
    EXPECT_TRUE(hudEnabled());
    EXPECT_TRUE(pulsing(level->scannerToolSprite));

    // The heart scanner on the belly shows the heartbeat for 5 s; the
    // popup follows a second later.
    h.clearRecords();
    success = dragScanner();
    ASSERT_GT(success, 0);
    expectAt(level->scannerSprite, 400, -90, "scanner on the belly");
    EXPECT_FALSE(level->scannerHint->isVisible());
    EXPECT_FALSE(level->scannerEnabled);
    const double beat = until([&] { return level->heartbeatSprite->isVisible(); });
    EXPECT_NEAR(beat - success, 0.5, kFrameTolerance);
    // Waits for the heartbeat to vanish again, so it must come after the wait that saw it appear;
    // otherwise it would be met at once.
    const double beatGone = until([&] { return !level->heartbeatSprite->isVisible(); });
    EXPECT_NEAR(beatGone - beat, 5.0, kFrameTolerance);
    EXPECT_TRUE(level->scannerToolSprite->isVisible());
    EXPECT_FALSE(level->scannerSprite->isVisible());
    // The popup must not come together with the heartbeat's end. 0.5 + 5.0 + 1.0 gives the 6.5 s
    // checked below.
    EXPECT_EQ(level->completionMenu, nullptr);
    const double popup = until([&] { return level->completionMenu != nullptr; });
    EXPECT_NEAR(popup - success, 6.5, kFrameTolerance);
    EXPECT_FALSE(hudEnabled());
    expectThePopupOpens("LevelScreen3");
}

// The sound is switched off first and the level then started anew, so building the scene happens
// in silence too. Clearing the records drops whatever the start itself logged.
TEST_F(Level2Test, WithSoundOffTheLevelPlaysSilentlyToThePopup) {
    MUSIC = 0;
    level = start<LevelScreen2>();
    h.clearRecords();
    playTo(Popup);
    ASSERT_NE(level->completionMenu, nullptr);
    EXPECT_EQ(h.count("effect"), 0);
    EXPECT_EQ(level->rubSoundPlaying, 0);
    EXPECT_EQ(h.count("host", "text", "LoadingChartboost"), 1);
    EXPECT_EQ(sparkles.size(), 2u) << "the stethoscope's and the cream's";
}

// --- touches that do nothing ---

TEST_F(Level2Test, TouchesOnToolsNotYetInTurnDoNothing) {
    struct Case {
        const char* name;
        // The step up to which the level is played before the touch, so each node is tried at a
        // moment when it is not in turn.
        Step stage;
        const char* node;
        // Added to the node's position, so a case can aim beside a sprite or at an empty place in
        // the view.
        Vec2 offset;
    };
    const Case cases[] = {
        {"injection before its turn", Stethoscope, "injectionToolSprite", {}},
        {"cream before its turn", Stethoscope, "creamToolSprite", {}},
        {"probe before its turn", Stethoscope, "sonographyToolSprite", {}},
        {"scanner before its turn", Stethoscope, "scannerToolSprite", {}},
        {"hidden up arrow", Stethoscope, "arrowUpSprite", {}},
        {"hidden left arrow", Stethoscope, "arrowLeftSprite", {}},
        {"hidden done button", Stethoscope, "doneButtonSprite", {}},
        {"cream marker before the cream", Stethoscope, "creamTipDot", {}},
        {"stethoscope once used", Injection, "stethoscopeToolSprite", {}},
        {"beside the placed injection", InjectionTaps, "injectionSprite", {60, 0}},
        {"the syringe's place before it comes", InjectionTaps, "bloodSyringeSprite", {0, 120}},
        {"between the pad arrows", CellView, "padCentreSprite", {}},
        {"the cell view away from the pad", CellView, "viewFrame", {-250, -300}},
        {"the tube while the cream is on", Rubbing, "creamToolSprite", {}},
        {"the pad outside the views", Scanner, "arrowDownSprite", {}},
        {"the stethoscope under the popup", Popup, "stethoscopeToolSprite", {}},
        {"the scanner under the popup", Popup, "scannerToolSprite", {}},
        {"the gear under the popup", Popup, "settingsButton", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh level, since playTo starts from the first step and a change left
        // by one case would spoil the next.
        level = start<LevelScreen2>();
        playTo(c.stage);
        // Taken after the play and right before the touch, so any difference afterwards comes from
        // the touch alone.
        const auto before = flags();
        h.clearRecords();
        // A short drag and not a plain tap, so the down, the moves and the up must all be ignored.
        h.drag(at(c.node, c.offset), at(c.node, c.offset) + Vec2{30, 30}, 5);
        EXPECT_EQ(clicks(), 0);
        EXPECT_EQ(flags(), before);
        EXPECT_EQ(h.count("replace"), 0);
    }
}

// --- missed drops ---

TEST_F(Level2Test, AMissedDropSendsTheToolBackAndTheStepStaysOpen) {
    struct Case {
        const char* name;
        Step stage;
        // Member pointers, because the level is started anew for each case and its sprites exist
        // only then; they are bound to it with ->* inside the loop.
        engine::Sprite* LevelScreen2::*tool;
        engine::Sprite* LevelScreen2::*dragged;
        engine::Sprite* LevelScreen2::*hint;  // shown while the tool is held
        bool LevelScreen2::*enabled;
        // 0 means that the finger goes down and up on the spot, without the tool leaving its row.
        int moves;
        std::function<double()> retry;
    };
    const Case cases[] = {
        {"stethoscope dragged away", Stethoscope, &LevelScreen2::stethoscopeToolSprite,
         &LevelScreen2::stethoscopeSprite, &LevelScreen2::stethoscopeHint, &LevelScreen2::stethoscopeEnabled, 20,
         [this] { return dragStethoscope(); }},
        {"stethoscope touched and let go", Stethoscope, &LevelScreen2::stethoscopeToolSprite,
         &LevelScreen2::stethoscopeSprite, &LevelScreen2::stethoscopeHint, &LevelScreen2::stethoscopeEnabled, 0,
         [this] { return dragStethoscope(); }},
        {"injection dragged away", Injection, &LevelScreen2::injectionToolSprite, &LevelScreen2::injectionSprite,
         &LevelScreen2::injectionHint, &LevelScreen2::injectionEnabled, 20, [this] { return dragInjection(); }},
        {"probe dragged away", Sonography, &LevelScreen2::sonographyToolSprite, &LevelScreen2::sonographySprite,
         &LevelScreen2::sonographyArrow, &LevelScreen2::sonographyEnabled, 20, [this] { return dragProbe(); }},
        {"scanner dragged away", Scanner, &LevelScreen2::scannerToolSprite, &LevelScreen2::scannerSprite,
         &LevelScreen2::scannerHint, &LevelScreen2::scannerEnabled, 20, [this] { return dragScanner(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen2>();
        playTo(c.stage);
        engine::Sprite* tool = level->*c.tool;
        engine::Sprite* dragged = level->*c.dragged;
        engine::Sprite* hint = level->*c.hint;
        h.clearRecords();
        const Vec2 from = at(tool->name());
        h.down(from);
        EXPECT_TRUE(hint->isVisible());
        // Taking hold of the tool stops its pulse; the missed drop has to start it again below.
        EXPECT_FALSE(pulsing(tool));
        h.slide(from, kAway, c.moves);
        // The row's sprite is hidden once the tool moves with the finger. With 0 moves nothing was
        // dragged, so it must still be visible.
        EXPECT_EQ(tool->isVisible(), c.moves == 0);
        h.up(c.moves == 0 ? from : kAway);
        // The one click belongs to the grab; a missed drop adds none.
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(level->selectedTool, 0);
        EXPECT_TRUE(level->*c.enabled);
        EXPECT_TRUE(tool->isVisible());
        EXPECT_TRUE(pulsing(tool));
        EXPECT_FALSE(dragged->isVisible());
        EXPECT_FALSE(hint->isVisible());
        // A successful drop sets off its follow-up within seconds, so a wait after the miss would
        // reveal one started by mistake.
        advance(1.0);
        EXPECT_TRUE(level->*c.enabled) << "nothing was scheduled";
        EXPECT_GT(c.retry(), 0) << "the drop can be retried at once";
    }
}

TEST_F(Level2Test, TheStethoscopeGoesBelowTheScreenAndItsMarkerStaysWhereTheFingerLeftIt) {
    h.drag(at("stethoscopeToolSprite"), kAway);
    expectAt(level->stethoscopeSprite, 200, -230, "stethoscope back below the screen");
    // The marker keeps its usual offset from the finger even after the release: (700, 200) plus
    // (1, 1) gives (701, 201).
    expectAt(level->stethoscopeTipDot, kAway.x + 1, kAway.y + 1, "marker left behind");
    // The stethoscope step is still open, so the injection is not in turn and this drag must
    // select nothing.
    h.drag(at("injectionToolSprite"), kAway);
    EXPECT_EQ(level->selectedTool, 0);
}

// --- the blood-cell pad ---

// Presses 0.6 s apart, so each move has ended before the next starts.
TEST_F(Level2Test, CellPadPressSequences) {
    // No real position has a negative x here, so it serves as a sign for the check below to
    // compare with the raw waiting place.
    const Vec2 parked{-1, -1};  // the cell waits at (2000, 2000) screen units
    struct CellAt {
        engine::Sprite* LevelScreen2::*cell;
        Vec2 at;
    };
    struct Case {
        const char* name;
        const char* presses;
        // Counts only the presses that sound, so it falls short of the string's length where an
        // arrow is used up.
        int clicks;
        std::vector<int> steps;  // up, down, right, left
        Vec2 view;
        std::vector<CellAt> cells;
        std::vector<int> done;  // cell01Done .. cell04Done
    };
    // A press moves the view 100 along y or 80 across, counted from the centre (384, 512). Three
    // ups give 512 - 300 = 212. In UUUDDDU the third down re-arms up, so the last press is a first
    // up again, at 412. UD ends at 612, the first down's own point, and not back at 512.
    const Case cases[] = {
        {"a used-up arrow is silent", "UUUU", 3, {4, 1, 1, 1}, {384, 212},
         {{&LevelScreen2::cell01Sprite, parked}, {&LevelScreen2::cell11Sprite, parked}}, {1, 0, 0, 0}},
        {"the opposite's third press re-arms it", "UUUDDDU", 7, {2, 4, 1, 1}, {384, 412},
         {{&LevelScreen2::cell01Sprite, {384, 750}}, {&LevelScreen2::cell11Sprite, {384, 650}},
          {&LevelScreen2::cell02Sprite, parked}},
         {1, 1, 0, 0}},
        {"a re-armed arrow collects its cells again", "UUUDDDUUU", 9, {4, 1, 1, 1}, {384, 212},
         {{&LevelScreen2::cell01Sprite, parked}, {&LevelScreen2::cell11Sprite, parked}}, {1, 1, 0, 0}},
        {"right and left re-arm each other", "RRRRLLLR", 7, {1, 1, 2, 4}, {304, 512},
         {{&LevelScreen2::cell03Sprite, {580, 512}}, {&LevelScreen2::cell33Sprite, {500, 512}},
          {&LevelScreen2::cell04Sprite, parked}, {&LevelScreen2::cell44Sprite, parked}},
         {0, 0, 1, 1}},
        {"the view goes to each press's own point", "UD", 2, {2, 2, 1, 1}, {384, 612},
         {{&LevelScreen2::cell01Sprite, {384, 750}}, {&LevelScreen2::cell02Sprite, {384, 260}}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen2>();
        playTo(CellView);
        h.clearRecords();
        pad(c.presses, 0.6);
        // With the gap of the last press this makes 2.3 s, time for a collected cell to reach its
        // waiting place before the positions are read.
        advance(1.7);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_EQ(steps(), c.steps);
        expectAt(level->cellViewBackground, c.view.x, c.view.y, "view");
        for (const CellAt& cell : c.cells) {
            engine::Sprite* s = level->*cell.cell;
            // Waiting cells are compared exactly in raw units; the others go through expectAt with
            // the table's design coordinates.
            if (cell.at.x < 0) {
                EXPECT_EQ(s->position(), Vec2(2000, 2000)) << s->name();
            } else {
                expectAt(s, cell.at.x, cell.at.y, s->name());
            }
        }
        EXPECT_EQ(std::vector<int>({level->cell01Done, level->cell02Done, level->cell03Done, level->cell04Done}),
                  c.done);
        EXPECT_TRUE(level->cellViewActive) << "not all four counted cells";
    }
}

// A re-armed up arrow pressed at its third step just before the view closes
// collects its cell again after the close; the cream tube, already used,
// must not come back.
TEST_F(Level2Test, ACellCollectedAfterTheViewClosedDoesNotCloseItAgain) {
    playTo(CellView);
    // The third down re-arms up, so the two ups at the end bring it to step 3, and two lefts leave
    // left at step 3 as well. One press of either arrow now collects a cell.
    pad("UUUDDDRRRLLUU", 0.6);
    press("arrowLeftSprite");
    const double last = pressTimes.back();
    // 1.2 s is less than the 2.6 s until the close, so the up press below still lands in the open
    // view while its cell arrives later.
    advance(1.2);
    ASSERT_TRUE(level->cellViewActive);
    press("arrowUpSprite");
    until([&] { return level->creamEnabled; });
    EXPECT_NEAR(now() - last, 2.6, kFrameTolerance);
    // Using the tube turns creamEnabled off. If the late cell closed the view a second time, the
    // flag would come on again, and that is what the last checks look for.
    press("creamToolSprite");
    ASSERT_FALSE(level->creamEnabled);
    advance(2.0);
    EXPECT_EQ(level->cell01Sprite->position(), Vec2(2000, 2000)) << "collected again";
    EXPECT_FALSE(level->creamEnabled);
    EXPECT_FALSE(level->cellViewActive);
}

// --- the sonography pad ---

TEST_F(Level2Test, SonographyPadPressSequences) {
    struct Press {
        char arrow;
        // Set for each press, because an arrow's step advances only some time after it: 0.6 s is
        // too early for the next step, 1.1 s is enough.
        double gap;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        int clicks;
        std::vector<int> steps;
        std::vector<int> viewed;  // up, down, right, left
        Vec2 view;
    };
    // Unlike the cell pad, an arrow at its last step still clicks: in DDUUUU all six presses count
    // and up stays at 3. The first third-step up sets down back to 1. In RRRLLLR the third left
    // re-arms right, so the last press takes right to 2 and the view to 384 - 80 = 304.
    const Case cases[] = {
        {"a second press before the advance repeats the step", {{'U', 0.6}, {'U', 2.0}}, 2, {2, 1, 1, 1},
         {0, 0, 0, 0}, {384, 412}},
        {"a press after the advance takes the next step", {{'L', 1.1}, {'L', 2.0}}, 2, {1, 1, 1, 3},
         {0, 0, 0, 1}, {544, 512}},
        {"the third step repeats and re-arms the opposite",
         {{'D', 1.1}, {'D', 1.1}, {'U', 1.1}, {'U', 1.1}, {'U', 1.1}, {'U', 1.1}}, 6, {3, 1, 1, 1}, {1, 1, 0, 0},
         {384, 212}},
        {"the re-armed arrow starts over", {{'R', 1.1}, {'R', 1.1}, {'R', 1.1}, {'L', 1.1}, {'L', 1.1},
                                            {'L', 1.1}, {'R', 1.1}},
         7, {1, 1, 2, 3}, {0, 0, 1, 1}, {304, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen2>();
        playTo(SonographyView);
        h.clearRecords();
        for (const Press& p : c.presses) pad(std::string(1, p.arrow), p.gap);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_EQ(steps(), c.steps);
        EXPECT_EQ(std::vector<int>({level->upViewed, level->downViewed, level->rightViewed, level->leftViewed}),
                  c.viewed);
        expectAt(level->sonographyViewBackground, c.view.x, c.view.y, "view");
        // No case here views all four directions, so the button must stay away.
        EXPECT_FALSE(level->doneButtonSprite->isVisible());
        EXPECT_FALSE(level->doneButtonEnabled);
    }
}

// The check is a one-shot timer asked for by every step-2 press: presses a
// second apart show the button a second after the last, a quick burst shows
// it a second after the burst's first press, when the check it asked for runs.
TEST_F(Level2Test, TheDoneButtonShowsWhenTheCheckFindsAllFourDirectionsViewed) {
    struct Case {
        const char* name;
        double gap;       // between the four step-2 presses
        bool fromFirst;   // timed from the first of them, else from the last
    };
    const Case cases[] = {
        {"presses a second apart", 1.1, false},
        {"a quick burst", 0.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen2>();
        playTo(SonographyView);
        // Brings all four arrows to step 2. The extra second afterwards is for the last of them,
        // pressed only 0.3 s before.
        pad("UDRL", 0.3);
        advance(1.0);
        ASSERT_EQ(steps(), std::vector<int>({2, 2, 2, 2}));
        // Drops the taps of the play and of the first steps, so front() is the first step-2 press.
        pressTimes.clear();
        // With a gap of 0.25 the presses fall at 0, 0.25, 0.5 and 0.75, so the first one's check
        // at 1.0 finds all four viewed. With 1.1 the last press falls at 3.3, and only its own
        // check at 4.3 does.
        pad("UDR", c.gap);
        press("arrowLeftSprite");
        EXPECT_FALSE(level->doneButtonEnabled);
        const double shown = until([&] { return level->doneButtonEnabled; });
        EXPECT_NEAR(shown - (c.fromFirst ? pressTimes.front() : pressTimes.back()), 1.0, kFrameTolerance);
        EXPECT_TRUE(level->doneButtonSprite->isVisible());
    }
}

// A re-armed arrow pressed at its second step just before the done button
// leaves a check pending: after the view has closed it must not show the
// button again over the body.
TEST_F(Level2Test, ACheckDueAfterTheViewClosedShowsNoDoneButton) {
    playTo(SonographyView);
    pad("UUDDRRLL", 1.1);
    ASSERT_TRUE(level->doneButtonEnabled);
    pad("D", 1.1);  // the third down re-arms up
    pad("U", 1.1);
    // This second-step press asks for a check one second later. Only 0.1 s passes before the done
    // button, so the check is still due when the view closes.
    pad("U", 0.1);
    press("doneButtonSprite");
    advance(0.3);
    ASSERT_FALSE(level->sonographyViewActive);
    // 0.4 s have passed since the up press, so the check falls due during this wait, with the view
    // already gone.
    advance(1.5);
    EXPECT_FALSE(level->doneButtonSprite->isVisible());
    EXPECT_FALSE(level->doneButtonEnabled);
    EXPECT_TRUE(level->scannerEnabled);
}

// --- the cream ---

TEST_F(Level2Test, RubMovesOffTheLayerNeitherCountNorSound) {
    playTo(Rubbing);
    h.clearRecords();
    h.down(at("creamTipDot"));
    EXPECT_EQ(level->selectedTool, 7);
    EXPECT_EQ(clicks(), 1);
    // The finger holds the cream but moves back and forth far from the layer, which must keep its
    // full opacity.
    for (int i = 0; i < 10; ++i) h.move(Vec2{600, 600} + Vec2{float(i % 2) * 6, 0});
    EXPECT_EQ(level->creamLayer1->opacity(), 255);
    EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), 0);
    rubMore(1);
    // The first move over the layer counts at once: 255 - 3 = 252.
    EXPECT_EQ(level->creamLayer1->opacity(), 252);
    EXPECT_EQ(h.audio().loops.size(), 1u) << "the loop starts at the first move over the layer";
    h.up(at("creamLayer1"));
    EXPECT_TRUE(h.audio().loops.empty());
    EXPECT_TRUE(level->creamRubEnabled);
}

TEST_F(Level2Test, AFingerLiftedAtTheFaintLayerLeavesRubbingOnWhileTheCreamSequenceRuns) {
    playTo(Rubbing);
    h.clearRecords();
    rubCream(40);
    h.up(at("creamLayer1"));
    EXPECT_EQ(level->creamLayer1->opacity(), 255 - 120);
    // 40 and 44 moves make 84 over two strokes, so the count carries on after a lift and the
    // sequence starts at the end of the second stroke.
    rubCream(44);
    const double t84 = now();
    h.up(at("creamLayer1"));
    EXPECT_EQ(level->creamLayer1->opacity(), 3);
    EXPECT_TRUE(level->creamRubEnabled);
    EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), 2) << "one loop per stroke";
    EXPECT_TRUE(h.audio().loops.empty());
    advance(1.1);
    // The second layer is due 1.0 s after the 84th move, and the lifted finger must not hold it
    // up.
    EXPECT_GT(level->creamLayer2->opacity(), 0) << "the sequence runs on";
    // The 85th move clears the layer while the sequence is already running.
    rubCream(1);
    h.up(at("creamLayer1"));
    EXPECT_EQ(level->creamLayer1->opacity(), 0);
    EXPECT_FALSE(level->creamRubEnabled);
    const double sonography = until([&] { return level->sonographyEnabled; });
    // Still measured from the 84th move: neither the lift nor the late 85th move may restart the
    // sequence, and the single bell below confirms it.
    EXPECT_NEAR(sonography - t84, 4.5, kFrameTolerance);
    EXPECT_EQ(h.count("effect", "file", "Bell.mp3"), 1);
}

TEST_F(Level2Test, WithSoundOffRubbingIsSilent) {
    playTo(Rubbing);
    // Switched off only after the play up to here, so the rub has to go by the setting as it is
    // when the rubbing starts, not as it was when the level was built.
    MUSIC = 0;
    h.clearRecords();
    rubCream(85);
    EXPECT_EQ(level->rubSoundPlaying, 0);
    h.up(at("creamLayer1"));
    EXPECT_EQ(h.count("effect"), 0);
    EXPECT_TRUE(h.audio().loops.empty());
    EXPECT_FALSE(level->creamRubEnabled);
}

// A rub that no release ends, cancelled by the system or held on, ends
// with the cream step: its loop stops when the probe becomes usable (the
// cancelled one's already with its touch), and the probe's drag and
// release leave it stopped.
TEST_F(Level2Test, ARubStillGoingWhenTheCreamStepEndsStopsItsLoop) {
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "held on");
        level = start<LevelScreen2>();
        playTo(Rubbing);
        h.clearRecords();
        rubCream(84);
        ASSERT_EQ(h.audio().loops.size(), 1u);
        // Kept so that the stop event can be matched to this very loop.
        const unsigned rub = h.audio().loops.begin()->first;
        if (cancelled) h.cancel();
        // Right after the 84th move the loop is gone if the touch was cancelled, and still playing
        // if the finger is held on.
        EXPECT_EQ(h.audio().loops.empty(), cancelled);
        until([&] { return level->sonographyEnabled; });
        EXPECT_TRUE(h.audio().loops.empty()) << "the loop ends with the step";
        // One stop in both cases: for the cancelled touch the end of the step must not stop the
        // same loop a second time.
        ASSERT_EQ(h.events("stop-effect").size(), 1u);
        EXPECT_EQ(h.events("stop-effect").front().number("id"), rub);
        EXPECT_EQ(level->rubSoundPlaying, 0);
        EXPECT_EQ(level->selectedTool, 0);
        if (!cancelled) {
            // The finger is still down after the step has ended. Its further moves and its lift
            // must neither start a loop nor take hold of a tool.
            rubMore(4);
            h.up(at("creamLayer1"));
        }
        ASSERT_GT(dragProbe(), 0);
        advance(0.6);
        EXPECT_TRUE(level->sonographyViewActive);
        EXPECT_TRUE(h.audio().loops.empty());
        EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), 1) << "no second loop";
    }
}

// A rub's loop is its finger's: a touch gone without an end stops it at
// once, and leaves the cream held and its layer as it was, for the next
// touch to rub on.
TEST_F(Level2Test, ARubsLoopStopsWithItsTouchGone) {
    for (const TouchGone how : kTouchGone) {
        SCOPED_TRACE(nameOf(how));
        level = start<LevelScreen2>();
        playTo(Rubbing);
        rubCream(10);
        // Read after ten moves and compared once the touch is gone, to show that losing it costs
        // the layer nothing.
        const int opacity = level->creamLayer1->opacity();
        if (!loseRubTouch(how, level->rubSoundPlaying)) continue;
        EXPECT_EQ(level->creamLayer1->opacity(), opacity);
        // This point is away from the cream marker on purpose: the cream is still held, so the new
        // touch need not grab it again.
        h.down({100, 950});
        rubMore(2);
        EXPECT_EQ(h.audio().loops.size(), 1u) << "the next touch rubs on";
        // Two moves at 3 each make the 6.
        EXPECT_EQ(level->creamLayer1->opacity(), opacity - 6);
        h.up(at("creamLayer1"));
        EXPECT_TRUE(h.audio().loops.empty());
    }
}
