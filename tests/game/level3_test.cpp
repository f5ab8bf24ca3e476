// Level 3, cleaning and first aid: the scene as built, a whole play to the
// completion popup, and the touch sequences that go wrong.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelScreen3.h"
#include "LevelScreen4.h"
#include "watched_level.h"

using engine::Vec2;
using engine::testing::Harness;

namespace {

// Half a frame: the timers are exact, so one event early or late shows.
constexpr double kFrameTolerance = Harness::kFrame / 2;
const Vec2 kCottonTip{5, 45};     // the cotton's marker, from the finger
const Vec2 kOverDropperTip{55, 95};  // the finger, from the dropper's marker
const Vec2 kAway{650, 160};       // meets no target of any tool

}  // namespace

class Level3Test : public WatchedLevel<LevelScreen3> {
protected:
    // Any frame in which not exactly one of the three faces was visible.
    void onFrame() override {
        const int faces = int(level->faceSprite->isVisible()) + int(level->iceFaceSprite->isVisible()) +
                          int(level->stillFaceSprite->isVisible());
        if (faces != 1) ++framesWithoutOneFace;
    }

    // The finger point that puts the cotton's marker on a spot.
    Vec2 onSpot(int n) { return at("dirtSprite" + std::to_string(n)) - kCottonTip; }

    // Plays the level as a child would until `step` (1 cotton .. 6 bandage,
    // 7 the popup) is the next to do.
    void playTo(int step) {
        if (step > 1) {
            for (int n = 1; n <= 5; ++n) rub(at("cottonSprite"), onSpot(n), 90);
            advance(1.1);
        }
        if (step > 2) {
            drag(at("dropperBottleSprite"), at("eyeHint1", kOverDropperTip));
            advance(3.6);
        }
        if (step > 3) {
            drag(at("dropperBottleSprite"), at("eyeHint2", kOverDropperTip));
            advance(3.6);
        }
        if (step > 4) {
            drag(at("iceBagSprite"), at("faceSprite"));
            advance(5.1);
        }
        if (step > 5) {
            drag(at("boneScannerToolSprite"), at("boneTargetDot"));
            advance(6.1);
        }
        if (step > 6) {
            drag(at("bandageToolSprite"), at("bandageHint"));
            advance(6.6);
        }
    }

    // Plays to the ice bag, lays it on the face and, `after` s later, puts
    // the finger on it again with the records cleared; gives the time it
    // was laid.
    double layTheBagAndTakeItAgain(double after) {
        playTo(4);
        const double laid = drag(at("iceBagSprite"), at("faceSprite"));
        advance(after);
        h.clearRecords();
        sparkles.clear();
        h.down(at("iceBagSprite"));
        return laid;
    }

    // Clears the records, keeping count of the files found missing.
    void clearRecords() {
        missing += h.count("missing");
        h.clearRecords();
    }
    int visibleHints() {
        int n = 0;
        for (auto* s : {level->dirtHint1, level->dirtHint2, level->dirtHint3, level->dirtHint4, level->dirtHint5,
                        level->eyeHint1, level->eyeHint2, level->boneHint, level->bandageHint}) {
            n += s->isVisible();
        }
        return n;
    }

    int framesWithoutOneFace = 0;
    int missing = 0;
};

// --- the scene as built ---

TEST_F(Level3Test, StartsWithOnlyTheCottonUsableAndTheActionsRunning) {
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->selectedTool, 0);
    EXPECT_TRUE(level->cottonEnabled);
    for (bool flag : {level->dropper1Enabled, level->dropper2Enabled, level->iceBagEnabled,
                      level->boneScannerEnabled, level->bandageEnabled}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(level->iceDone + level->scrubSoundPlaying + level->dirtCleaned1 + level->dirtCleaned2 +
                  level->dirtCleaned3 + level->dirtCleaned4 + level->dirtCleaned5,
              0);

    // The three faces share a point and a z-order; only the plain one shows.
    for (auto* face : {level->faceSprite, level->iceFaceSprite, level->stillFaceSprite}) {
        expectAt(face, 388.991425f, 651.770447f, face->name().c_str());
        EXPECT_EQ(face->localZOrder(), 1);
    }
    note();
    EXPECT_TRUE(level->faceSprite->isVisible());
    EXPECT_EQ(framesWithoutOneFace, 0);

    // The cotton's and the dropper's markers wait off screen, behind the body.
    for (auto* dot : {level->cottonTipDot, level->dropperTipDot}) {
        EXPECT_EQ(dot->position(), Vec2(10000, 10000)) << dot->name();
        EXPECT_EQ(dot->localZOrder(), -1);
    }
    EXPECT_EQ(level->boneImageSprite->opacity(), 0);
    EXPECT_TRUE(level->boneImageSprite->isVisible());
    EXPECT_EQ(level->clockHandSprite->anchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(visibleHints(), 0);

    // The cotton and the hidden hint rings pulse; the hidden drops fall, so a
    // drop shown later is already falling; the face changes its frame.
    const float dropY = designPos(level->dropSprite1).y;
    advance(0.3);
    EXPECT_NEAR(level->cottonSprite->scaleX(), 1.1f * 0.75f, 1e-3);
    EXPECT_NEAR(level->dirtHint3->scaleY(), 1.1f, 1e-3);
    EXPECT_NEAR(level->dropperBottleSprite->scaleX(), 0.75f, 1e-6) << "the bottle waits still";
    EXPECT_LT(designPos(level->dropSprite1).y, dropY);
    EXPECT_FALSE(level->dropSprite1->isVisible());
    advance(0.4);
    EXPECT_EQ(level->faceSprite->imageName(), "face_expression_02.png");
    EXPECT_EQ(h.count("missing"), 0);
}

// --- a whole play ---

TEST_F(Level3Test, PlaysFromTheBuildToThePopup) {
    // The cotton: each spot rubbed away in its own stroke, the scrubbing
    // sound looping only while the cotton rubs.
    for (int n = 1; n <= 5; ++n) {
        auto* dirt = h.find<engine::Sprite>("dirtSprite" + std::to_string(n));
        ASSERT_NE(dirt, nullptr);
        rub(at("cottonSprite"), onSpot(n), 90, false);
        EXPECT_EQ(level->selectedTool, 1);
        EXPECT_EQ(level->cottonSprite->localZOrder(), 550);
        EXPECT_EQ(level->scrubSoundPlaying, 1) << "spot " << n;
        EXPECT_EQ(h.audio().loops.size(), 1u);
        h.up(onSpot(n));
        EXPECT_EQ(dirt->opacity(), 0) << "spot " << n;
        EXPECT_EQ(level->scrubSoundPlaying, 0);
        EXPECT_TRUE(h.audio().loops.empty()) << "the scrubbing stops on release";
        expectAt(level->cottonSprite, 106, 79, "cotton back in the row");
        EXPECT_EQ(level->cottonSprite->localZOrder(), 5);
        EXPECT_EQ(visibleHints(), 0);
        EXPECT_EQ(level->dropper1Enabled, n == 5) << "spot " << n;
        EXPECT_EQ(level->cottonSprite->numberOfRunningActions() > 0, n < 5) << "the cotton pulses until done";
    }
    EXPECT_EQ(level->dirtCleaned1 + level->dirtCleaned2 + level->dirtCleaned3 + level->dirtCleaned4 +
                  level->dirtCleaned5,
              5);
    EXPECT_FALSE(level->cottonEnabled);
    EXPECT_GT(level->dropperBottleSprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(effectTimes("Mask.mp3").size(), 5u);
    advance(1.1);
    ASSERT_EQ(sparkles.size(), 5u) << "one sparkle per spot";
    const Vec2 spotSparkles[] = {{369, 524}, {246, 315}, {388, 615}, {545, 327}, {394, 364}};
    for (const Vec2& p : spotSparkles) {
        bool found = false;
        for (const auto& s : sparkles) found = found || (std::abs(s.at.x - p.x) < 1e-3 && std::abs(s.at.y - p.y) < 1e-3);
        EXPECT_TRUE(found) << p.x << "," << p.y;
    }
    for (const auto& s : sparkles) EXPECT_EQ(s.z, 250);

    // The dropper, first eye: held over it, a drop falls 0.5 s later for 3 s.
    clearRecords();
    double success = drag(at("dropperBottleSprite"), at("eyeHint1", kOverDropperTip));
    ASSERT_GT(success, 0);
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
    expectAt(level->dropperSprite, 371, 732, "dropper held over the first eye");
    EXPECT_TRUE(level->dropperSprite->isVisible());
    EXPECT_EQ(level->dropperSprite->localZOrder(), 550);
    EXPECT_TRUE(level->stillFaceSprite->isVisible());
    EXPECT_EQ(level->dropperBottleSprite->imageName(), "eye_dropper_empty_bottle.png");
    EXPECT_FALSE(level->dropper1Enabled);
    EXPECT_FALSE(level->eyeHint1->isVisible());
    double shown = until([&] { return level->dropSprite1->isVisible(); });
    EXPECT_NEAR(shown - success, 0.5, kFrameTolerance);
    double hidden = until([&] { return !level->dropSprite1->isVisible(); });
    EXPECT_NEAR(hidden - shown, 3.0, kFrameTolerance);
    EXPECT_TRUE(level->dropper2Enabled);
    EXPECT_TRUE(level->faceSprite->isVisible());
    EXPECT_FALSE(level->dropperSprite->isVisible());
    EXPECT_EQ(level->dropperBottleSprite->imageName(), "eye_dropper_bottle.png");
    EXPECT_GT(level->dropperBottleSprite->numberOfRunningActions(), 0u);

    // The second eye, then the ice bag's turn.
    success = drag(at("dropperBottleSprite"), at("eyeHint2", kOverDropperTip));
    ASSERT_GT(success, 0);
    expectAt(level->dropperSprite, 462, 732, "dropper held over the second eye");
    shown = until([&] { return level->dropSprite2->isVisible(); });
    EXPECT_NEAR(shown - success, 0.5, kFrameTolerance);
    hidden = until([&] { return !level->dropSprite2->isVisible(); });
    EXPECT_NEAR(hidden - shown, 3.0, kFrameTolerance);
    EXPECT_FALSE(level->dropper2Enabled);
    EXPECT_TRUE(level->iceBagEnabled);
    EXPECT_GT(level->iceBagSprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(level->faceSprite->isVisible());

    // The ice bag: laid on the forehead with the ice face for 5 s.
    clearRecords();
    sparkles.clear();
    success = drag(at("iceBagSprite"), at("faceSprite"));
    ASSERT_GT(success, 0);
    expectAt(level->iceBagSprite, 380, 726, "bag on the forehead");
    EXPECT_TRUE(level->iceFaceSprite->isVisible());
    EXPECT_FALSE(level->arrowSprite->isVisible());
    EXPECT_GT(level->arrowSprite->position().x, 1000) << "the arrow is put off screen";
    EXPECT_EQ(level->iceDone, 1);
    const double iced = until([&] { return level->boneScannerEnabled; });
    EXPECT_NEAR(iced - success, 5.0, kFrameTolerance);
    ASSERT_EQ(effectTimes("Bell.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes("Bell.mp3")[0], iced, 1e-9);
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_NEAR(sparkles[0].t, iced, 1e-9);
    EXPECT_NEAR(sparkles[0].at.x, 392, 1e-3);
    EXPECT_NEAR(sparkles[0].at.y, 703, 1e-3);
    expectAt(level->iceBagSprite, 357, 72, "bag back in the row");
    EXPECT_TRUE(level->faceSprite->isVisible());
    EXPECT_FALSE(level->iceBagEnabled);
    EXPECT_GT(level->boneScannerToolSprite->numberOfRunningActions(), 0u);

    // The bone scanner: the bone shows three times over 6 s.
    clearRecords();
    sparkles.clear();
    success = drag(at("boneScannerToolSprite"), at("boneTargetDot"));
    ASSERT_GT(success, 0);
    expectAt(level->boneScannerSprite, 253, 415, "scanner on the arm");
    EXPECT_TRUE(level->boneScannerSprite->isVisible());
    EXPECT_FALSE(level->boneScannerToolSprite->isVisible());
    EXPECT_FALSE(level->boneHint->isVisible());
    // The fades take their first step in the frame the scanner lands, and
    // hand their leftover time on, so the peaks show as 254 or 255.
    until([&] { return level->boneImageSprite->opacity() >= 254; });
    EXPECT_NEAR(now() - success, 1.0 - Harness::kFrame, kFrameTolerance);
    until([&] { return level->boneImageSprite->opacity() <= 1; });
    EXPECT_NEAR(now() - success, 2.0 - Harness::kFrame, kFrameTolerance);
    const double scanned = until([&] { return level->bandageEnabled; });
    EXPECT_NEAR(scanned - success, 6.0, kFrameTolerance);
    ASSERT_EQ(effectTimes("Bell.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes("Bell.mp3")[0], scanned, 1e-9);
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_NEAR(sparkles[0].at.x, 245, 1e-3);
    EXPECT_NEAR(sparkles[0].at.y, 427, 1e-3);
    EXPECT_FALSE(level->boneScannerSprite->isVisible());
    EXPECT_FALSE(level->boneImageSprite->isVisible());
    EXPECT_TRUE(level->boneScannerToolSprite->isVisible());

    // The bandage stays on the arm; the clock turns once, then the popup.
    clearRecords();
    success = drag(at("bandageToolSprite"), at("bandageHint"));
    ASSERT_GT(success, 0);
    expectAt(level->bandageSprite, 236, 397, "bandage on the arm");
    const double clock = until([&] { return level->clockHandSprite->isVisible(); });
    EXPECT_NEAR(clock - success, 0.5, kFrameTolerance);
    for (auto* s : {level->clockBackSprite, level->clockFaceSprite, level->clockCapSprite}) EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(level->settingsButton->isEnabled());
    advance(2.5);
    EXPECT_NEAR(level->clockHandSprite->rotation(), 180, 4) << "half a turn in 2.5 s";
    const double clockGone = until([&] { return !level->clockHandSprite->isVisible(); });
    EXPECT_NEAR(clockGone - clock, 5.0, kFrameTolerance);
    EXPECT_TRUE(level->settingsButton->isEnabled());
    EXPECT_TRUE(level->bandageToolSprite->isVisible());
    EXPECT_TRUE(level->bandageSprite->isVisible());
    EXPECT_EQ(level->completionMenu, nullptr);
    const double popup = until([&] { return level->completionMenu != nullptr; });
    EXPECT_NEAR(popup - clockGone, 1.0, kFrameTolerance);
    EXPECT_EQ(framesWithoutOneFace, 0);
    EXPECT_EQ(missing, 0) << "every picture, sound and sparkle was there";
    expectThePopupOpens("LevelScreen4");
}

TEST_F(Level3Test, WithSoundOffTheLevelIsSilentButSparklesAndEnds) {
    MUSIC = 0;
    level = start<LevelScreen3>();
    h.clearRecords();
    playTo(7);
    EXPECT_EQ(h.count("effect"), 0) << "no click, scrubbing, bell or finish sound";
    EXPECT_EQ(sparkles.size(), 7u) << "five spots, the ice bag and the bone scan";
    EXPECT_NE(level->completionMenu, nullptr);
    EXPECT_EQ(h.count("host", "text", "LoadingChartboost"), 1);
}

// --- the cotton ---

TEST_F(Level3Test, EachRubTakesThreeTheEightyFourthSparklesTheEightyFifthCleans) {
    // The first move jumps from the row onto the spot, so every move counts.
    h.down(at("cottonSprite"));
    rubHere(onSpot(2), 85);
    EXPECT_EQ(level->dirtSprite2->opacity(), 0);
    EXPECT_EQ(level->dirtCleaned2, 1);

    rubHere(onSpot(4), 83);
    EXPECT_EQ(level->dirtSprite4->opacity(), 6);
    rubHere(onSpot(4), 1);
    const double nearlyGone = now();
    EXPECT_EQ(level->dirtSprite4->opacity(), 3);
    EXPECT_EQ(level->dirtCleaned4, 0);
    h.up(onSpot(4));
    EXPECT_EQ(level->dirtSprite4->opacity(), 3) << "lifting keeps what was rubbed";
    EXPECT_FALSE(level->dropper1Enabled);
    EXPECT_TRUE(h.audio().loops.empty());

    until([&] { return sparkles.size() == 2; });
    EXPECT_NEAR(sparkles[1].t - nearlyGone, 1.0, kFrameTolerance);
    EXPECT_NEAR(sparkles[1].at.x, 545, 1e-3);
    EXPECT_NEAR(sparkles[1].at.y, 327, 1e-3);
    EXPECT_EQ(effectTimes("Bell.mp3").size(), 2u);

    h.clearRecords();
    h.tap(at("dropperBottleSprite"));
    EXPECT_EQ(level->selectedTool, 0) << "the dropper waits for every spot";
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 0);

    // Picked up again, the cotton shows the rings of the spots still dirty.
    h.down(at("cottonSprite"));
    const bool ringShown[] = {level->dirtHint1->isVisible(), level->dirtHint2->isVisible(),
                              level->dirtHint3->isVisible(), level->dirtHint4->isVisible(),
                              level->dirtHint5->isVisible()};
    EXPECT_TRUE(ringShown[0] && ringShown[2] && ringShown[3] && ringShown[4]);
    EXPECT_FALSE(ringShown[1]);
    rubHere(onSpot(4), 1);
    EXPECT_EQ(level->dirtSprite4->opacity(), 0);
    EXPECT_EQ(level->dirtCleaned4, 1);
    EXPECT_FALSE(level->dirtHint4->isVisible());
    h.up(onSpot(4));
    advance(2);
    EXPECT_EQ(sparkles.size(), 2u) << "no second sparkle for a spot";
}

TEST_F(Level3Test, OneMoveRubsBothSpotsItMeetsAndStartsTheSoundOnce) {
    // The marker's box reaches both spot 1 and spot 3 from here.
    const Vec2 between = Vec2{380, 574.5f} - kCottonTip;
    for (int music : {1, 0}) {
        MUSIC = music;
        level = start<LevelScreen3>();
        h.clearRecords();
        h.down(at("cottonSprite"));
        rubHere(between, 10);
        EXPECT_EQ(level->dirtSprite1->opacity(), 225) << "MUSIC " << music;
        EXPECT_EQ(level->dirtSprite3->opacity(), 225);
        EXPECT_EQ(level->dirtSprite5->opacity(), 255);
        EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), music);
        EXPECT_EQ(int(h.audio().loops.size()), music);
        h.up(between);
        EXPECT_TRUE(h.audio().loops.empty());
        EXPECT_EQ(level->scrubSoundPlaying, 0);
    }
}

// --- drops that miss, and touches the system cancels ---

TEST_F(Level3Test, AToolDroppedAwayGoesBackToTheRowAndPulses) {
    struct Case {
        int step;
        const char* tool;
        Vec2 row;
        const char* dragged;
        bool LevelScreen3::*enabled;
        const char* target;  // nullptr: the cotton rubs, it has no drop point
        Vec2 offset;
    };
    const Case cases[] = {
        {1, "cottonSprite", {106, 79}, "cottonSprite", &LevelScreen3::cottonEnabled, nullptr, {}},
        {2, "dropperBottleSprite", {214, 75}, "dropperSprite", &LevelScreen3::dropper1Enabled, "eyeHint1", kOverDropperTip},
        {3, "dropperBottleSprite", {214, 75}, "dropperSprite", &LevelScreen3::dropper2Enabled, "eyeHint2", kOverDropperTip},
        {4, "iceBagSprite", {357, 72}, "iceBagSprite", &LevelScreen3::iceBagEnabled, "faceSprite", {}},
        {5, "boneScannerToolSprite", {527, 74}, "boneScannerSprite", &LevelScreen3::boneScannerEnabled, "boneTargetDot", {}},
        {6, "bandageToolSprite", {679, 74}, "bandageSprite", &LevelScreen3::bandageEnabled, "bandageHint", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool + std::string(" at step ") + std::to_string(c.step));
        level = start<LevelScreen3>();
        framesWithoutOneFace = 0;
        playTo(c.step);
        h.clearRecords();
        EXPECT_LT(drag(at(c.tool), kAway), 0);
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
        EXPECT_EQ(level->selectedTool, 0);
        EXPECT_TRUE(level->*c.enabled) << "the tool can be tried again";
        auto* tool = h.find(c.tool);
        EXPECT_TRUE(tool->isVisible());
        expectAt(tool, c.row.x, c.row.y, "back in the row");
        if (std::string(c.dragged) != c.tool) {
            EXPECT_FALSE(h.find(c.dragged)->isVisible());
        }
        EXPECT_EQ(visibleHints(), 0);
        EXPECT_TRUE(level->faceSprite->isVisible());
        EXPECT_EQ(framesWithoutOneFace, 0);
        EXPECT_GT(tool->numberOfRunningActions(), 0u) << "it pulses again";
        EXPECT_EQ(level->dropperBottleSprite->imageName(), "eye_dropper_bottle.png");
        if (c.target) {
            EXPECT_GT(drag(at(c.tool), at(c.target, c.offset)), 0) << "the second try works";
        }
    }
}

// A rub's loop is its finger's: a touch gone without an end stops it at
// once, and leaves the cotton in the finger and the spot as it was; the
// next touch, begun anywhere, rubs on and its end puts the cotton back.
TEST_F(Level3Test, ARubsLoopStopsWithItsTouchGone) {
    for (const TouchGone how : kTouchGone) {
        SCOPED_TRACE(nameOf(how));
        level = start<LevelScreen3>();
        rub(at("cottonSprite"), onSpot(1), 10, false);
        const Vec2 held = level->cottonSprite->position();
        const int opacity = level->dirtSprite1->opacity();
        if (!loseRubTouch(how, level->scrubSoundPlaying)) continue;
        if (how == TouchGone::Cancelled) {
            EXPECT_TRUE(h.logged("touch cancelled"));
        }
        EXPECT_EQ(level->selectedTool, 1);
        EXPECT_EQ(level->cottonSprite->position(), held);
        EXPECT_EQ(level->dirtSprite1->opacity(), opacity);

        h.down({100, 950});
        rubHere(onSpot(1), 2);
        EXPECT_EQ(level->dirtSprite1->opacity(), opacity - 6);
        EXPECT_EQ(h.audio().loops.size(), 1u) << "the next touch rubs on";
        h.up(onSpot(1));
        expectAt(level->cottonSprite, 106, 79, "back in the row");
        EXPECT_TRUE(h.audio().loops.empty());
    }
}

// --- the ice bag ---

TEST_F(Level3Test, TheBagTakenUpAgainOnTheFaceStillEndsItsStepOnce) {
    struct Case {
        const char* name;
        bool moveOnTheFace;
    };
    for (const Case& c : {Case{"laid again by a move", true}, Case{"lifted without a move", false}}) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen3>();
        const double laid = layTheBagAndTakeItAgain(2);
        ASSERT_GT(laid, 0);
        EXPECT_EQ(level->selectedTool, 4) << "the bag on the face can be taken again";
        EXPECT_TRUE(level->arrowSprite->isVisible());
        if (c.moveOnTheFace) {
            h.move(at("faceSprite"));
            EXPECT_EQ(level->selectedTool, 0);
            expectAt(level->iceBagSprite, 380, 726, "laid again");
            EXPECT_TRUE(level->iceFaceSprite->isVisible());
        }
        h.up(at("iceBagSprite"));
        if (!c.moveOnTheFace) {
            expectAt(level->iceBagSprite, 357, 72, "back in the row");
            EXPECT_EQ(level->iceBagSprite->numberOfRunningActions(), 0u) << "done, it does not pulse";
            EXPECT_TRUE(level->faceSprite->isVisible());
            EXPECT_FALSE(level->arrowSprite->isVisible());
        }
        const double done = until([&] { return level->boneScannerEnabled; });
        EXPECT_NEAR(done - laid, 5.0, kFrameTolerance) << "the first lay decides";
        advance(6);
        EXPECT_EQ(effectTimes("Bell.mp3").size(), 1u);
        EXPECT_EQ(sparkles.size(), 1u);
        EXPECT_FALSE(level->iceBagEnabled);
    }
}

// Held off the face past the 5 s mark, the bag leaves the finger when the
// bone scanner unlocks: the finger's later moves, onto the face too, and
// its release do nothing, and the step ends once.
TEST_F(Level3Test, TheBagHeldPastTheUnlockLeavesTheFingerAndEndsItsStepOnce) {
    const double laid = layTheBagAndTakeItAgain(4.5);
    ASSERT_GT(laid, 0);
    ASSERT_EQ(level->selectedTool, 4);
    h.move(kAway);  // one quick move: the bag never meets the face on its way
    ASSERT_EQ(level->selectedTool, 4);
    ASSERT_FALSE(level->iceBagSprite->boundingBox().intersects(level->faceSprite->boundingBox()));
    const double unlocked = until([&] { return level->boneScannerEnabled; });
    EXPECT_NEAR(unlocked - laid, 5.0, kFrameTolerance);
    EXPECT_EQ(level->selectedTool, 0) << "the bag is out of the finger";
    EXPECT_FALSE(level->arrowSprite->isVisible());
    expectAt(level->iceBagSprite, 357, 72, "back in the row");
    glide(kAway, at("faceSprite"), 10);
    h.up(at("faceSprite"));
    expectAt(level->iceBagSprite, 357, 72, "the finger no longer carries it");
    EXPECT_FALSE(level->iceFaceSprite->isVisible());
    advance(6);
    EXPECT_EQ(effectTimes("Bell.mp3").size(), 1u);
    EXPECT_EQ(sparkles.size(), 1u);
    EXPECT_FALSE(level->iceBagEnabled);
    // Used once, the bone scanner still waits to be used, and pulses alone.
    EXPECT_TRUE(level->boneScannerEnabled);
    drag(at("boneScannerToolSprite"), at("boneTargetDot"));
    advance(6.1);
    EXPECT_TRUE(level->bandageEnabled);
    EXPECT_EQ(level->boneScannerToolSprite->numberOfRunningActions(), 0u) << "a used tool does not pulse";
}

// --- the clock ---

TEST_F(Level3Test, WhileTheClockTurnsTheLevelAndTheSettingsTakeNoTouch) {
    playTo(6);
    h.tap(at("settingsButton"));
    h.advance(0.6);
    ASSERT_TRUE(level->settingsOpen);
    drag(at("bandageToolSprite"), at("bandageHint"));
    until([&] { return level->clockHandSprite->isVisible(); });

    h.clearRecords();
    for (const char* b : {"settingsButton", "musicButton", "homeButton"}) h.tap(at(b));
    h.tap({100, 500});
    EXPECT_TRUE(level->settingsOpen);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(h.count("effect"), 0);
    EXPECT_EQ(h.count("replace"), 0);
    EXPECT_TRUE(h.logLines().empty()) << "the level's own touches are paused too";

    until([&] { return !level->clockHandSprite->isVisible(); });
    h.tap({100, 500});
    EXPECT_EQ(h.logLines().size(), 1u) << "touches reach the level again";
    EXPECT_TRUE(level->homeButton->isEnabled());
}
