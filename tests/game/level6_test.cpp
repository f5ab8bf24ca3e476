// Level 6, red eyes and skin spots: the scene as built, a whole play to the
// completion popup, and the touch sequences that go wrong.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelScreen6.h"
#include "watched_level.h"

using engine::Vec2;
using engine::testing::Harness;

namespace {

constexpr double kFrameTolerance = Harness::kFrame * 1.01;
const Vec2 kOverDropperTip{55, 95};     // the finger, from the dropper's marker
const Vec2 kOverThermometerTip{-1, -1};  // the finger, from the thermometer's marker
const Vec2 kOverCreamTip{115, 60};      // the finger, from the cream's nozzle marker
const Vec2 kAway{740, 250};             // a straight drag there meets no target and no spot
// Between spots 1 (312, 468) and 7 (385, 507): the nozzle and the tissue meet both.
const Vec2 kBetweenSpots1And7{348.5f, 487.5f};

}  // namespace

class Level6Test : public WatchedLevel<LevelScreen6> {
protected:
    engine::Sprite* spot(int k) { return h.find<engine::Sprite>("spotSprite" + std::to_string(k)); }
    engine::Sprite* dab(int k) { return h.find<engine::Sprite>("creamSpotSprite" + std::to_string(k)); }
    int32_t creamed(int k) {
        const int32_t flags[] = {level->spotCreamed1, level->spotCreamed2, level->spotCreamed3,
                                 level->spotCreamed4, level->spotCreamed5, level->spotCreamed6,
                                 level->spotCreamed7, level->spotCreamed8, level->spotCreamed9};
        return flags[k - 1];
    }
    int32_t wiped(int k) {
        const int32_t flags[] = {level->spotWiped1, level->spotWiped2, level->spotWiped3,
                                 level->spotWiped4, level->spotWiped5, level->spotWiped6,
                                 level->spotWiped7, level->spotWiped8, level->spotWiped9};
        return flags[k - 1];
    }
    int creamedCount() {
        int n = 0;
        for (int k = 1; k <= 9; ++k) n += creamed(k);
        return n;
    }
    int wipedCount() {
        int n = 0;
        for (int k = 1; k <= 9; ++k) n += wiped(k);
        return n;
    }

    void creamSpot(int k) { drag(at("creamToolSprite"), at("spotSprite" + std::to_string(k), kOverCreamTip)); }
    void wipeSpot(int k) { rub(at("tissueBoxSprite"), at("spotSprite" + std::to_string(k)), 90); }

    // Plays the level as a child would from step `from` until `step` (1 first
    // eye, 2 second eye, 3 thermometer, 4 cream, 5 tissue, 6 ice pack, 7 the
    // popup) is next.
    void playTo(int step, int from = 1) {
        if (step > 1 && from <= 1) {
            drag(at("dropperBottleSprite"), at("eyeHint1", kOverDropperTip));
            advance(3.6);
        }
        if (step > 2 && from <= 2) {
            drag(at("dropperBottleSprite"), at("eyeHint2", kOverDropperTip));
            advance(5.6);
        }
        if (step > 3 && from <= 3) {
            drag(at("thermometerToolSprite"), at("thermometerTargetDot", kOverThermometerTip));
            advance(5.1);
        }
        if (step > 4 && from <= 4) {
            for (int k = 1; k <= 9; ++k) {
                if (creamed(k) == 0) creamSpot(k);
            }
        }
        if (step > 5 && from <= 5) {
            for (int k = 1; k <= 9; ++k) {
                if (wiped(k) == 0) wipeSpot(k);
            }
            advance(0.2);
        }
        if (step > 6 && from <= 6) {
            drag(at("icePackToolSprite"), at("icePackHint"));
            advance(4.1);
        }
    }

    static bool pulsing(engine::Node* n) { return n->numberOfRunningActions() > 0; }

};

// --- the scene as built ---

TEST_F(Level6Test, StartsWithOnlyTheBottleUsableAndTheLoopsRunning) {
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->selectedTool, 0);
    EXPECT_TRUE(level->dropper1Enabled);
    for (bool flag : {level->dropper2Enabled, level->thermometerEnabled, level->creamEnabled, level->tissueEnabled,
                      level->icePackEnabled}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(level->eye1Done + level->eye2Done + level->thermometerDone + level->icePackDone +
                  level->scrubSoundPlaying + level->timerCount + creamedCount() + wipedCount(),
              0);

    // The markers wait off screen behind the background; the target waits hidden.
    for (auto* dot : {level->dropperTipDot, level->thermometerTipDot, level->creamTipDot}) {
        EXPECT_EQ(dot->position(), Vec2(10000, 10000)) << dot->name();
        EXPECT_EQ(dot->localZOrder(), -1) << dot->name();
        EXPECT_TRUE(dot->isVisible()) << dot->name();
    }
    EXPECT_NEAR(level->creamTipDot->scaleX(), 0.6f * 0.75f, 1e-6);
    expectAt(level->thermometerTargetDot, 550, 608, "thermometer target");
    EXPECT_EQ(level->thermometerTargetDot->localZOrder(), -1);
    EXPECT_FALSE(level->thermometerTargetDot->isVisible());

    // Spots at full strength, their cream dabs there but of no size.
    for (int k = 1; k <= 9; ++k) {
        ASSERT_NE(spot(k), nullptr);
        EXPECT_EQ(spot(k)->opacity(), 255);
        EXPECT_EQ(dab(k)->scaleX(), 0.0f);
        EXPECT_EQ(dab(k)->scaleY(), 0.0f);
        EXPECT_EQ(dab(k)->localZOrder(), 4);
    }
    expectAt(dab(2), 564, 518, "the second dab sits beside its spot");

    // The count label is never shown and carries the design scale as skew.
    ASSERT_NE(level->timerLabel, nullptr);
    EXPECT_FALSE(level->timerLabel->isVisible());
    EXPECT_EQ(level->timerLabel->string(), "00:00");
    EXPECT_EQ(level->timerLabel->localZOrder(), 22);
    EXPECT_EQ(level->timerLabel->scaleX(), 1.0f);
    EXPECT_NEAR(level->timerLabel->skewX(), 0.75f, 1e-6);
    EXPECT_NEAR(level->timerLabel->skewY(), 1.0f, 1e-6);

    // The bottle and both hidden eye rings pulse, the hidden drops fall and
    // the hidden arrow bobs; the other tools lie still.
    const float dropY = designPos(level->dropSprite1).y;
    advance(0.3);
    EXPECT_NEAR(level->dropperBottleSprite->scaleX(), 1.1f * 0.75f, 1e-3);
    EXPECT_NEAR(level->eyeHint1->scaleY(), 1.1f, 1e-3);
    EXPECT_NEAR(level->eyeHint2->scaleY(), 1.1f, 1e-3);
    EXPECT_FALSE(pulsing(level->icePackHint));
    for (auto* tool : {level->thermometerToolSprite, level->creamToolSprite, level->tissueBoxSprite,
                       level->icePackToolSprite}) {
        EXPECT_FALSE(pulsing(tool)) << tool->name();
    }
    EXPECT_LT(designPos(level->dropSprite1).y, dropY);
    EXPECT_LT(designPos(level->arrowSprite).y, 670);
    EXPECT_FALSE(level->dropSprite1->isVisible());
    advance(0.2);
    EXPECT_EQ(level->timerDotsSprite->imageName(), "point_03.png");
    EXPECT_EQ(h.count("missing"), 0);
}

// --- a whole play ---

TEST_F(Level6Test, PlaysFromTheBuildToThePopup) {
    // The first eye: the dropper waits over it, a drop falls 0.5 s later for 3 s.
    double success = drag(at("dropperBottleSprite"), at("eyeHint1", kOverDropperTip));
    ASSERT_GT(success, 0);
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
    EXPECT_EQ(level->eye1Done, 1);
    EXPECT_FALSE(level->dropper1Enabled);
    EXPECT_FALSE(level->eyeHint1->isVisible());
    expectAt(level->dropperSprite, 365, 750, "dropper over the first eye");
    EXPECT_TRUE(level->dropperSprite->isVisible());
    EXPECT_EQ(level->dropperSprite->localZOrder(), 550);
    EXPECT_EQ(level->dropperBottleSprite->imageName(), "eye_dropper_empty_bottle.png");
    EXPECT_FALSE(pulsing(level->dropperBottleSprite));
    double shown = until([&] { return level->dropSprite1->isVisible(); });
    EXPECT_NEAR(shown - success, 0.5, kFrameTolerance);
    double hidden = until([&] { return !level->dropSprite1->isVisible(); });
    EXPECT_NEAR(hidden - shown, 3.0, kFrameTolerance);
    EXPECT_TRUE(level->dropper2Enabled);
    EXPECT_FALSE(level->dropperSprite->isVisible());
    EXPECT_EQ(level->dropperBottleSprite->imageName(), "eye_dropper_bottle.png");
    EXPECT_TRUE(pulsing(level->dropperBottleSprite));

    // The second eye; then the red eyes fade over 2 s and the thermometer's
    // turn comes with a sparkle but no bell.
    h.clearRecords();
    success = drag(at("dropperBottleSprite"), at("eyeHint2", kOverDropperTip));
    ASSERT_GT(success, 0);
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
    EXPECT_EQ(level->eye2Done, 1);
    EXPECT_FALSE(level->dropper2Enabled);
    EXPECT_FALSE(level->eyeHint2->isVisible());
    expectAt(level->dropperSprite, 469, 750, "dropper over the second eye");
    shown = until([&] { return level->dropSprite2->isVisible(); });
    EXPECT_NEAR(shown - success, 0.5, kFrameTolerance);
    hidden = until([&] { return !level->dropSprite2->isVisible(); });
    EXPECT_NEAR(hidden - shown, 3.0, kFrameTolerance);
    EXPECT_FALSE(level->dropperSprite->isVisible());
    EXPECT_EQ(level->dropperBottleSprite->imageName(), "eye_dropper_bottle.png");
    EXPECT_FALSE(pulsing(level->dropperBottleSprite)) << "the bottle is done";
    advance(1.0);
    EXPECT_NEAR(level->redEyesSprite->opacity(), 128, 3);
    const double thermometerTurn = until([&] { return level->thermometerEnabled; });
    EXPECT_NEAR(thermometerTurn - hidden, 2.0, kFrameTolerance);
    EXPECT_EQ(level->redEyesSprite->opacity(), 0);
    ASSERT_EQ(sparkles.size(), 1u);
    expectSparkle(0, thermometerTurn, 384, 680);
    EXPECT_TRUE(effectTimes("Bell.mp3").empty());
    EXPECT_TRUE(pulsing(level->thermometerToolSprite));

    // The thermometer: held with the arrow over the patient, laid under the
    // arm it glows and measures with the dots for 5 s.
    h.clearRecords();
    sparkles.clear();
    const Vec2 tool = at("thermometerToolSprite");
    const Vec2 underTheArm = at("thermometerTargetDot", kOverThermometerTip);
    h.down(tool);
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
    EXPECT_EQ(level->selectedTool, 3);
    EXPECT_TRUE(level->arrowSprite->isVisible());
    EXPECT_FALSE(pulsing(level->thermometerToolSprite));
    h.move(tool + Vec2{5, 5});
    EXPECT_FALSE(level->thermometerToolSprite->isVisible());
    EXPECT_TRUE(level->thermometerSprite->isVisible());
    success = glide(tool + Vec2{5, 5}, underTheArm);
    h.up(underTheArm);
    ASSERT_GT(success, 0);
    EXPECT_EQ(level->thermometerDone, 1);
    EXPECT_FALSE(level->thermometerEnabled);
    EXPECT_FALSE(level->arrowSprite->isVisible());
    EXPECT_TRUE(level->thermometerGlowSprite->isVisible());
    EXPECT_EQ(level->thermometerGlowSprite->localZOrder(), 19);
    expectAt(level->thermometerSprite, 607, 596, "thermometer under the arm");
    const double dots = until([&] { return level->timerDotsSprite->isVisible(); });
    EXPECT_NEAR(dots - success, Harness::kFrame, 1e-6) << "on the next frame";
    advance(2.6);
    EXPECT_EQ(level->timerCount, 5);
    EXPECT_FALSE(level->timerLabel->isVisible());
    const double creamTurn = until([&] { return level->creamEnabled; });
    EXPECT_NEAR(creamTurn - success, 5.0 + 2 * Harness::kFrame, kFrameTolerance);
    EXPECT_EQ(level->timerCount, 10);
    EXPECT_EQ(level->timerDigit, 0);
    EXPECT_EQ(level->timerLabel->string(), "00");
    EXPECT_EQ(level->timerLabel->position(), Vec2(10000, 10000));
    for (auto* s : {level->thermometerSprite, level->thermometerGlowSprite, level->timerDotsSprite,
                    level->arrowSprite, static_cast<engine::Sprite*>(level->timerLabel)}) {
        EXPECT_FALSE(s->isVisible()) << s->name();
    }
    EXPECT_TRUE(level->thermometerToolSprite->isVisible());
    EXPECT_TRUE(pulsing(level->creamToolSprite));
    advance(1.0);
    EXPECT_EQ(level->timerCount, 10) << "the count has stopped";

    // The cream: a stroke from the tube to each spot; the dab grows to its
    // own size, and the tube pulses again until all nine have cream.
    // A stroke also creams the spots its nozzle passes on the way.
    for (int k = 1; k <= 9; ++k) {
        if (creamed(k) == 1) continue;
        creamSpot(k);
        EXPECT_EQ(creamed(k), 1) << "spot " << k;
        EXPECT_EQ(level->selectedTool, 0);
        EXPECT_TRUE(level->creamToolSprite->isVisible());
        EXPECT_FALSE(level->creamSprite->isVisible());
        EXPECT_EQ(level->tissueEnabled, creamedCount() == 9) << "spot " << k;
        EXPECT_EQ(pulsing(level->creamToolSprite), creamedCount() < 9) << "spot " << k;
    }
    EXPECT_EQ(creamedCount(), 9);
    EXPECT_FALSE(level->creamEnabled);
    EXPECT_TRUE(pulsing(level->tissueBoxSprite));
    advance(0.5);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(dab(k)->scaleX(), 1.0f) << "dab " << k;
        EXPECT_EQ(dab(k)->scaleY(), 1.0f) << "dab " << k;
    }

    // The tissue: rubbed over each spot still there; spot and dab fade
    // together, the scrubbing loops only while the tissue rubs.
    h.clearRecords();
    sparkles.clear();
    int strokes = 0;
    for (int k = 1; k <= 9; ++k) {
        if (wiped(k) == 1) continue;
        rub(at("tissueBoxSprite"), at("spotSprite" + std::to_string(k)), 90, false);
        ++strokes;
        EXPECT_EQ(level->scrubSoundPlaying, 1) << "spot " << k;
        EXPECT_EQ(h.audio().loops.size(), 1u);
        EXPECT_TRUE(level->tissuePaperSprite->isVisible());
        h.up(at("spotSprite" + std::to_string(k)));
        EXPECT_EQ(wiped(k), 1) << "spot " << k;
        EXPECT_EQ(spot(k)->opacity(), 0);
        EXPECT_EQ(dab(k)->opacity(), 0);
        EXPECT_EQ(level->scrubSoundPlaying, 0);
        EXPECT_TRUE(h.audio().loops.empty()) << "the scrubbing stops on release";
        EXPECT_FALSE(level->tissuePaperSprite->isVisible());
        EXPECT_EQ(level->tissueEnabled, wipedCount() < 9);
        EXPECT_EQ(pulsing(level->tissueBoxSprite), wipedCount() < 9);
    }
    EXPECT_EQ(int(effectTimes("Mask.mp3").size()), strokes);
    const double wipedAt = now();
    const double iceTurn = until([&] { return level->icePackEnabled; });
    EXPECT_NEAR(iceTurn - wipedAt, 0.1, kFrameTolerance);
    ASSERT_EQ(effectTimes("Bell.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes("Bell.mp3")[0], iceTurn, 1e-9);
    ASSERT_EQ(sparkles.size(), 1u);
    expectSparkle(0, iceTurn, 384, 512);
    EXPECT_TRUE(pulsing(level->icePackToolSprite));

    // The ice pack lies on the forehead for 3 s, then slides off the screen
    // with a bell, and the popup comes 1 s later.
    h.clearRecords();
    sparkles.clear();
    h.down(at("icePackToolSprite"));
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
    EXPECT_TRUE(level->icePackHint->isVisible());
    EXPECT_FALSE(pulsing(level->icePackToolSprite));
    success = glide(at("icePackToolSprite"), at("icePackHint"));
    h.up(at("icePackHint"));
    ASSERT_GT(success, 0);
    EXPECT_EQ(level->icePackDone, 1);
    EXPECT_FALSE(level->icePackEnabled);
    EXPECT_FALSE(level->icePackHint->isVisible());
    expectAt(level->icePackSprite, 392, 759, "ice pack on the forehead");
    EXPECT_TRUE(level->icePackToolSprite->isVisible()) << "the tray keeps its picture";
    const double cooled = until([&] { return !effectTimes("Bell.mp3").empty(); });
    EXPECT_NEAR(cooled - success, 3.0, kFrameTolerance);
    ASSERT_EQ(sparkles.size(), 1u);
    expectSparkle(0, cooled, 384, 760);
    advance(0.55);
    expectAt(level->icePackSprite, 392, -500, "ice pack off the screen");
    EXPECT_TRUE(level->icePackSprite->isVisible());
    EXPECT_EQ(level->completionMenu, nullptr);
    const double popup = until([&] { return level->completionMenu != nullptr; });
    EXPECT_NEAR(popup - cooled, 1.0, kFrameTolerance);

    // Nothing under the popup reacts.
    const int effects = h.count("effect");
    h.tap(at("icePackToolSprite"));
    EXPECT_EQ(h.count("effect"), effects);
    expectThePopupOpens("LevelScreen7");
}

TEST_F(Level6Test, PlaysSilentlyWithSoundOff) {
    MUSIC = 0;
    playTo(7);
    ASSERT_NE(level->completionMenu, nullptr);
    EXPECT_EQ(h.count("effect"), 0) << "no click, bell, scrubbing or finish sound";
    EXPECT_EQ(level->scrubSoundPlaying, 0);
    EXPECT_EQ(h.count("host", "text", "LoadingChartboost"), 1);
}

// --- tools out of turn and missed drags ---

// Before its turn a tool is dead: no click, nothing taken, nothing drawn.
TEST_F(Level6Test, ToolsBeforeTheirTurnDoNothing) {
    struct Case {
        const char* name;
        int step;  // the step the level is at
        std::vector<const char*> tools;
    };
    const Case cases[] = {
        {"at the start", 1, {"thermometerToolSprite", "creamToolSprite", "tissueBoxSprite", "icePackToolSprite"}},
        {"while the first drop falls", 2, {"dropperBottleSprite"}},
        {"while measuring", 4, {"thermometerToolSprite", "creamToolSprite"}},
        {"after the cream", 5, {"creamToolSprite"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen6>();
        if (c.step == 2) {
            drag(at("dropperBottleSprite"), at("eyeHint1", kOverDropperTip));
        } else if (c.step == 4) {
            playTo(3);
            drag(at("thermometerToolSprite"), at("thermometerTargetDot", kOverThermometerTip));
            advance(1.0);
        } else {
            playTo(c.step);
        }
        h.clearRecords();
        for (const char* tool : c.tools) {
            drag(at(tool), at("spotSprite7"));
            EXPECT_EQ(level->selectedTool, 0) << tool;
        }
        EXPECT_EQ(h.count("effect"), 0);
        for (auto* held : {level->creamSprite, level->tissuePaperSprite, level->icePackSprite}) {
            EXPECT_FALSE(held->isVisible()) << held->name();
        }
    }
}

// A tool let go away from its target goes back and pulses again; the level
// waits for it.
TEST_F(Level6Test, MissedDragsPutTheToolBack) {
    struct Case {
        const char* name;
        int step;
        const char* tool;
        std::function<void(LevelScreen6*)> check;
    };
    const Case cases[] = {
        {"first eye", 1, "dropperBottleSprite",
         [](LevelScreen6* l) {
             EXPECT_FALSE(l->dropperSprite->isVisible());
             EXPECT_FALSE(l->eyeHint1->isVisible());
             EXPECT_EQ(l->dropperBottleSprite->imageName(), "eye_dropper_bottle.png");
             EXPECT_TRUE(pulsing(l->dropperBottleSprite));
             EXPECT_TRUE(l->dropper1Enabled);
             EXPECT_EQ(l->eye1Done, 0);
         }},
        {"second eye", 2, "dropperBottleSprite",
         [](LevelScreen6* l) {
             EXPECT_FALSE(l->dropperSprite->isVisible());
             EXPECT_FALSE(l->eyeHint2->isVisible());
             EXPECT_EQ(l->dropperBottleSprite->imageName(), "eye_dropper_bottle.png");
             EXPECT_TRUE(pulsing(l->dropperBottleSprite));
             EXPECT_TRUE(l->dropper2Enabled);
             EXPECT_EQ(l->eye2Done, 0);
         }},
        {"thermometer", 3, "thermometerToolSprite",
         [](LevelScreen6* l) {
             EXPECT_FALSE(l->thermometerSprite->isVisible());
             EXPECT_FALSE(l->arrowSprite->isVisible());
             EXPECT_TRUE(l->thermometerToolSprite->isVisible());
             EXPECT_TRUE(pulsing(l->thermometerToolSprite));
             EXPECT_EQ(l->thermometerGlowSprite->localZOrder(), -1);
             EXPECT_TRUE(l->thermometerEnabled);
         }},
        {"cream on no spot", 4, "creamToolSprite",
         [](LevelScreen6* l) {
             EXPECT_FALSE(l->creamSprite->isVisible());
             EXPECT_TRUE(l->creamToolSprite->isVisible());
             EXPECT_TRUE(pulsing(l->creamToolSprite));
             EXPECT_TRUE(l->creamEnabled);
         }},
        {"ice pack", 6, "icePackToolSprite",
         [](LevelScreen6* l) {
             EXPECT_FALSE(l->icePackSprite->isVisible());
             EXPECT_FALSE(l->icePackHint->isVisible());
             EXPECT_TRUE(pulsing(l->icePackToolSprite));
             EXPECT_TRUE(l->icePackEnabled);
             EXPECT_EQ(l->icePackDone, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen6>();
        playTo(c.step);
        h.clearRecords();
        drag(at(c.tool), kAway);
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
        EXPECT_EQ(level->selectedTool, 0);
        c.check(level);
        // A tap picks the tool up and lets it go again at once.
        h.tap(at(c.tool));
        EXPECT_EQ(level->selectedTool, 0);
        c.check(level);
        // Still the same step: a straight drag now finishes it.
        playTo(7, c.step);
        EXPECT_NE(level->completionMenu, nullptr);
    }
}

// --- cream and tissue ---

TEST_F(Level6Test, CreamGoesOnTheLowestNumberedSpotUnderTheNozzle) {
    playTo(4);
    h.down(at("creamToolSprite"));
    h.move(kBetweenSpots1And7 + kOverCreamTip);
    EXPECT_EQ(creamed(1), 1);
    EXPECT_EQ(creamed(7), 0) << "one spot a move";
    h.move(kBetweenSpots1And7 + kOverCreamTip + Vec2{1, 0});
    EXPECT_EQ(creamed(7), 0) << "spot 1 wins again";
    h.move(at("spotSprite7", kOverCreamTip));
    EXPECT_EQ(creamed(7), 1);
    h.up(at("spotSprite7", kOverCreamTip));
    EXPECT_EQ(creamedCount(), 2);
    EXPECT_TRUE(level->creamEnabled);
    EXPECT_FALSE(level->tissueEnabled);
    EXPECT_TRUE(pulsing(level->creamToolSprite)) << "to be picked up again";
    // Moves without the tube in the finger put no cream anywhere.
    h.drag(at("spotSprite4", kOverCreamTip), at("spotSprite9", kOverCreamTip));
    EXPECT_EQ(creamedCount(), 2);
}

TEST_F(Level6Test, TissueFadesEverySpotItCoversAndEndsOnTheEightyFifthMove) {
    playTo(5);
    h.down(at("tissueBoxSprite"));
    EXPECT_TRUE(h.audio().loops.empty()) << "no scrubbing before the tissue meets a spot";
    h.move(kBetweenSpots1And7);
    for (int k = 1; k <= 9; ++k) {
        const bool covered = k == 1 || k == 7;
        EXPECT_EQ(spot(k)->opacity(), covered ? 252 : 255) << "spot " << k;
        EXPECT_EQ(dab(k)->opacity(), covered ? 252 : 255) << "dab " << k;
    }
    EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), 1) << "one loop for both spots";
    EXPECT_EQ(h.audio().loops.size(), 1u);
    for (int i = 2; i <= 84; ++i) h.move(kBetweenSpots1And7 + Vec2{float(i % 2), 0});
    EXPECT_EQ(spot(1)->opacity(), 3);
    EXPECT_EQ(wiped(1), 0);
    h.move(kBetweenSpots1And7);
    EXPECT_EQ(spot(1)->opacity(), 0);
    EXPECT_EQ(spot(7)->opacity(), 0);
    EXPECT_EQ(dab(1)->opacity(), 0);
    EXPECT_EQ(wiped(1) + wiped(7), 2);
    for (int i = 0; i < 10; ++i) h.move(kBetweenSpots1And7 + Vec2{float(i % 2), 0});
    EXPECT_EQ(spot(1)->opacity(), 0) << "a wiped spot stays wiped";
    EXPECT_EQ(wiped(1), 1);
    EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), 1);

    // Lifting before all nine are gone stops the scrubbing; the box pulses.
    h.up(kBetweenSpots1And7);
    EXPECT_TRUE(h.audio().loops.empty());
    EXPECT_EQ(level->scrubSoundPlaying, 0);
    EXPECT_TRUE(level->tissueEnabled);
    EXPECT_TRUE(pulsing(level->tissueBoxSprite));
    EXPECT_FALSE(level->icePackEnabled);
    advance(0.5);
    EXPECT_EQ(h.count("effect", "file", "Bell.mp3"), 0);
}

// A rub's loop is its finger's: a touch gone without an end stops it at
// once, and leaves the tissue in the finger and the spot as it was, for the
// next touch to rub on.
TEST_F(Level6Test, ARubsLoopStopsWithItsTouchGone) {
    for (const TouchGone how : kTouchGone) {
        SCOPED_TRACE(nameOf(how));
        level = start<LevelScreen6>();
        playTo(5);
        rub(at("tissueBoxSprite"), at("spotSprite3"), 10, false);
        const int opacity = level->spotSprite3->opacity();
        if (!loseRubTouch(how, level->scrubSoundPlaying)) continue;
        EXPECT_EQ(level->selectedTool, 5);
        EXPECT_TRUE(level->tissuePaperSprite->isVisible());
        EXPECT_EQ(level->spotSprite3->opacity(), opacity);

        h.down({100, 950});
        rubHere(at("spotSprite3"), 2);
        EXPECT_EQ(level->spotSprite3->opacity(), opacity - 6);
        EXPECT_EQ(h.audio().loops.size(), 1u) << "the next touch rubs on";
        h.up(at("spotSprite3"));
        EXPECT_TRUE(h.audio().loops.empty());
    }
}

// The thermometer's hint leads where it is taken: the finger laid just
// under each mark its pick-up shows (the arrow's point) lays it there.
TEST_F(Level6Test, TheThermometerIsTakenJustUnderItsHint) {
    expectTakenJustUnderEachMark(
        "thermometerToolSprite", [this] { playTo(3); }, [this] { return level->thermometerGlowSprite->isVisible(); });
}
