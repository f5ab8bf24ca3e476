// Level 4: the cuff and the rising meter, the heart scanner, the thermometer's
// ten-tick count, the needle, the oxygen mask and the completion popup.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "LevelScreen4.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "watched_level.h"

using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Timings are checked to within a frame (and float noise).
constexpr double kWithinAFrame = kFrame + 1e-4;

// The five tools in the order they are used: where a drag starts, which box
// its marker must meet, the marker's offset from the finger (design units)
// and the flag that the step's end sets.
struct Step {
    const char* tool;
    const char* target;
    Vec2 tipOffset;
    const char* dragged;  // the sprite that follows the finger
    const char* hint;     // the ring or arrow shown while the tool is held
    bool LevelScreen4::*enabled;
    bool LevelScreen4::*unlocks;
};
const Step kSteps[] = {
    {"bpToolSprite", "bpTargetDot", {56, 1}, "bpCuffSprite", "bpHint", &LevelScreen4::bpEnabled,
     &LevelScreen4::scannerEnabled},
    {"scannerToolSprite", "scannerHint", {10, 160}, "scannerSprite", "scannerHint", &LevelScreen4::scannerEnabled,
     &LevelScreen4::thermometerEnabled},
    {"thermometerToolSprite", "thermometerTargetDot", {1, 1}, "thermometerSprite", "arrowSprite",
     &LevelScreen4::thermometerEnabled, &LevelScreen4::needleEnabled},
    {"needleToolSprite", "needleTargetDot", {40, 40}, "needleSprite", "needleHint", &LevelScreen4::needleEnabled,
     &LevelScreen4::maskEnabled},
    {"maskToolSprite", "maskTargetDot", {1, 10}, "maskSprite", "maskHint", &LevelScreen4::maskEnabled, nullptr},
};

}  // namespace

class Level4Test : public WatchedLevel<LevelScreen4> {
protected:
    // The finger point from which a tool's marker lies on its target's centre.
    Vec2 dropPoint(const Step& s) { return at(s.target) - s.tipOffset; }

    double use(const Step& s, const std::function<void()>& whileHeld = {}) {
        return drag(at(s.tool), dropPoint(s), 20, whileHeld);
    }
    // Picking a tool up stops its pulse and shows its ring or arrow.
    std::function<void()> pickedUp(const Step& s, int32_t number) {
        return [this, &s, number] {
            EXPECT_EQ(level->selectedTool, number) << s.tool;
            EXPECT_EQ(node(s.tool)->numberOfRunningActions(), 0u) << s.tool;
            EXPECT_TRUE(visible(s.hint)) << s.tool;
        };
    }

    // Plays the steps first..last - 1 to their ends, as quickly as the level lets.
    void playSteps(int last, int first = 0) {
        for (int i = first; i < last; ++i) {
            ASSERT_TRUE(level->*kSteps[i].enabled) << kSteps[i].tool;
            ASSERT_GT(use(kSteps[i]), 0) << kSteps[i].tool;
            if (kSteps[i].unlocks) {
                const bool LevelScreen4::*next = kSteps[i].unlocks;
                ASSERT_GT(until([&] { return level->*next; }), 0) << kSteps[i].tool;
            }
            sparklesBorn += int(newSparkles().size());
        }
    }

    // The design points of the sparkles added since the last call. They die
    // after a while, so each step's are looked at when the step ends.
    std::vector<Vec2> newSparkles() {
        std::vector<Vec2> out;
        uint64_t latest = lastSparkle_;
        for (const auto& child : level->children()) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(child.get());
            if (!p || p->arrival() <= lastSparkle_) continue;
            EXPECT_EQ(p->imageName(), "Clean Stars.plist");
            EXPECT_EQ(p->localZOrder(), 250);
            out.push_back(designPos(p));
            latest = std::max(latest, p->arrival());
        }
        lastSparkle_ = latest;
        return out;
    }
    void expectSparkleAt(Vec2 design) {
        const std::vector<Vec2> born = newSparkles();
        ASSERT_EQ(born.size(), 1u);
        EXPECT_NEAR(born[0].x, design.x, 1e-3);
        EXPECT_NEAR(born[0].y, design.y, 1e-3);
    }

    void expectAtDesign(const char* name, Vec2 expected) {
        const Vec2 p = designPos(node(name));
        EXPECT_NEAR(p.x, expected.x, 1e-3) << name;
        EXPECT_NEAR(p.y, expected.y, 1e-3) << name;
    }

    uint64_t lastSparkle_ = 0;
    int sparklesBorn = 0;  // counted by playSteps
};

// --- building ---

TEST_F(Level4Test, StartsWithTheCuffUsableAndTheMarkersAway) {
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(sceneName(), "LevelScreen4");
    EXPECT_EQ(level->selectedTool, 0);
    EXPECT_TRUE(level->bpEnabled);
    EXPECT_FALSE(level->scannerEnabled || level->thermometerEnabled || level->needleEnabled || level->maskEnabled);
    EXPECT_EQ(level->timerCount, 120);
    EXPECT_EQ(level->timerDigit, 0);

    // The other tools stand still until their turn.
    for (const char* still : {"scannerToolSprite", "thermometerToolSprite", "needleToolSprite", "maskToolSprite"}) {
        EXPECT_EQ(node(still)->numberOfRunningActions(), 0u) << still;
    }

    // The tip markers wait off screen at the raw layer point.
    for (const char* tip : {"bpTipDot", "scannerTipDot", "thermometerTipDot", "needleTipDot", "maskTipDot"}) {
        EXPECT_EQ(node(tip)->position(), Vec2(10000, 10000)) << tip;
        EXPECT_EQ(node(tip)->localZOrder(), -1) << tip;
    }
    EXPECT_FLOAT_EQ(level->scannerTipDot->scaleY(), 0.4f);
    EXPECT_EQ(level->needleTipDot->imageName(), "Dot.png");

    // The meter bar grows from its bottom centre and shows nothing yet.
    EXPECT_EQ(level->meterBarSprite->anchorPoint(), Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(level->meterBarSprite->scaleX(), 0.75f);
    EXPECT_EQ(level->meterBarSprite->scaleY(), 0.0f);
    EXPECT_EQ(level->meterBarSprite->localZOrder(), 2);
    expectAtDesign("meterBarSprite", {660.545349f, 334});

    // The count label is made but never shown: unscaled, skewed by the design scale.
    ASSERT_NE(level->timerLabel, nullptr);
    EXPECT_EQ(level->timerLabel->string(), "00:00");
    EXPECT_EQ(level->timerLabel->font(), "Arial.ttf");
    EXPECT_EQ(level->timerLabel->fontSize(), 60);
    EXPECT_FALSE(level->timerLabel->isVisible());
    EXPECT_EQ(level->timerLabel->localZOrder(), 22);
    EXPECT_EQ(level->timerLabel->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(level->timerLabel->skewX(), 0.75f);
    EXPECT_FLOAT_EQ(level->timerLabel->skewY(), 1.0f);
    expectAtDesign("timerLabel", {130, 456});

    // The looping animations run from the start, also on hidden sprites.
    h.advance(0.5);
    EXPECT_NEAR(designPos(level->arrowSprite).y, 660, 1e-3);
    h.advance(0.1);
    EXPECT_EQ(level->faceSprite->imageName(), "face_expression_02.png");
    h.advance(0.4);
    EXPECT_EQ(level->heartbeatSprite->imageName(), "heart_beat_scanner_02.png");
    EXPECT_NEAR(designPos(level->arrowSprite).y, 670, 1e-3);
    EXPECT_EQ(h.count("missing"), 0);
}

// --- the whole level ---

TEST_F(Level4Test, PlaythroughFromTheCuffToThePopup) {
    // 1. The cuff: its band meets the arm, the meter rises, a bell.
    const double cuffOn = use(kSteps[0], pickedUp(kSteps[0], 1));
    ASSERT_GT(cuffOn, 0);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(level->bpEnabled);
    EXPECT_EQ(level->selectedTool, 0);
    EXPECT_FALSE(visible("bpHint"));
    EXPECT_FALSE(visible("bpToolSprite"));
    EXPECT_TRUE(visible("bpCuffSprite"));
    EXPECT_EQ(level->bpCuffSprite->localZOrder(), 50);
    expectAtDesign("bpCuffSprite", {180.334106f, 395.191864f});

    const double meterUp = until([&] { return level->meterBackSprite->isVisible(); });
    EXPECT_NEAR(meterUp - cuffOn, 1.0, kWithinAFrame);
    EXPECT_TRUE(visible("meterDialSprite"));
    EXPECT_TRUE(visible("meterBarSprite"));
    EXPECT_TRUE(visible("bpCuffAnimSprite"));
    EXPECT_FALSE(visible("bpCuffSprite"));
    h.advance(1.5);
    EXPECT_NEAR(level->meterBarSprite->scaleY(), 0.5f, 0.02f);
    h.advance(1.5);
    // The bar ends at the plain scale 1, not the design scale.
    EXPECT_FLOAT_EQ(level->meterBarSprite->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(level->meterBarSprite->scaleY(), 1.0f);
    EXPECT_EQ(bells(), 0);

    const double cuffDone = until([&] { return level->scannerEnabled; });
    EXPECT_NEAR(cuffDone - cuffOn, 4.5, kWithinAFrame);
    EXPECT_EQ(bells(), 1);
    expectSparkleAt({234, 401});
    for (const char* gone : {"meterBackSprite", "meterDialSprite", "meterBarSprite", "bpCuffAnimSprite"}) {
        EXPECT_FALSE(visible(gone)) << gone;
    }
    EXPECT_TRUE(visible("bpToolSprite"));
    EXPECT_EQ(level->scannerToolSprite->numberOfRunningActions(), 1u);

    // 2. The scanner over the chest: the heartbeat runs for 5 s, silently.
    const double scannerOn = use(kSteps[1], pickedUp(kSteps[1], 2));
    ASSERT_GT(scannerOn, 0);
    EXPECT_EQ(clicks(), 2);
    EXPECT_FALSE(level->scannerEnabled);
    EXPECT_FALSE(visible("scannerHint"));
    expectAtDesign("scannerSprite", {400, -90});
    const double beatOn = until([&] { return level->heartbeatSprite->isVisible(); });
    EXPECT_NEAR(beatOn - scannerOn, 0.5, kWithinAFrame);
    const double scannerDone = until([&] { return level->thermometerEnabled; });
    EXPECT_NEAR(scannerDone - scannerOn, 5.5, kWithinAFrame);
    EXPECT_FALSE(visible("heartbeatSprite"));
    EXPECT_FALSE(visible("scannerSprite"));
    EXPECT_TRUE(visible("scannerToolSprite"));
    EXPECT_EQ(level->thermometerToolSprite->numberOfRunningActions(), 1u);
    EXPECT_EQ(bells(), 1);
    EXPECT_TRUE(newSparkles().empty());

    // 3. The thermometer under the arm: ten ticks of 0.5 s from 121 to 130.
    const double thermometerOn = use(kSteps[2], pickedUp(kSteps[2], 3));
    ASSERT_GT(thermometerOn, 0);
    EXPECT_EQ(clicks(), 3);
    EXPECT_FALSE(level->thermometerEnabled);
    EXPECT_FALSE(visible("arrowSprite"));
    EXPECT_TRUE(visible("thermometerGlowSprite"));
    EXPECT_EQ(level->thermometerGlowSprite->localZOrder(), 19);  // in front of the body
    expectAtDesign("thermometerSprite", {607, 596});
    const double dotsOn = until([&] { return level->timerDotsSprite->isVisible(); });
    EXPECT_NEAR(dotsOn - thermometerOn, kFrame, 1e-4);
    const double firstTick = until([&] { return level->timerCount == 121; });
    EXPECT_NEAR(firstTick - dotsOn, 0.5, kWithinAFrame);
    EXPECT_EQ(level->timerDigit, 1);
    EXPECT_EQ(level->timerLabel->string(), "01");
    EXPECT_FALSE(level->timerLabel->isVisible());
    const double thermometerDone = until([&] { return level->needleEnabled; });
    EXPECT_NEAR(thermometerDone - dotsOn, 5.0 + kFrame, kWithinAFrame);
    EXPECT_EQ(level->timerCount, 130);
    EXPECT_EQ(level->timerDigit, 0);
    EXPECT_EQ(level->timerLabel->string(), "00");
    EXPECT_EQ(level->timerLabel->position(), Vec2(10000, 10000));
    EXPECT_FALSE(level->isScheduled(&LevelScreen4::Timer));
    for (const char* gone : {"thermometerSprite", "thermometerGlowSprite", "timerDotsSprite", "arrowSprite"}) {
        EXPECT_FALSE(visible(gone)) << gone;
    }
    EXPECT_TRUE(visible("thermometerToolSprite"));
    EXPECT_EQ(level->needleToolSprite->numberOfRunningActions(), 1u);
    EXPECT_EQ(bells(), 1);
    EXPECT_TRUE(newSparkles().empty());
    h.advance(1.0);
    EXPECT_EQ(level->timerCount, 130);

    // 4. The needle: a bell after 2 s, then it slides off the screen.
    const double needleIn = use(kSteps[3], pickedUp(kSteps[3], 4));
    ASSERT_GT(needleIn, 0);
    EXPECT_EQ(clicks(), 4);
    EXPECT_FALSE(level->needleEnabled);
    EXPECT_FALSE(visible("needleHint"));
    expectAtDesign("needleSprite", {387, 143});
    const double needleDone = until([&] { return level->maskEnabled; });
    EXPECT_NEAR(needleDone - needleIn, 2.0, kWithinAFrame);
    EXPECT_EQ(bells(), 2);
    expectSparkleAt({475, 243});
    EXPECT_TRUE(visible("needleToolSprite"));
    EXPECT_EQ(level->maskToolSprite->numberOfRunningActions(), 1u);
    h.advance(0.5);
    expectAtDesign("needleSprite", {387, -500});
    EXPECT_TRUE(visible("needleSprite"));

    // 5. The mask on the face for 3 s, then the popup 1 s later.
    const double maskOn = use(kSteps[4], pickedUp(kSteps[4], 5));
    ASSERT_GT(maskOn, 0);
    EXPECT_EQ(clicks(), 5);
    EXPECT_FALSE(level->maskEnabled);
    EXPECT_FALSE(visible("maskHint"));
    expectAtDesign("maskSprite", {395, 410});
    const double maskOff = until([&] { return !level->maskSprite->isVisible(); });
    EXPECT_NEAR(maskOff - maskOn, 3.0, kWithinAFrame);
    EXPECT_TRUE(visible("maskToolSprite"));
    EXPECT_EQ(level->completionMenu, nullptr);
    EXPECT_EQ(h.count("host"), 0);

    const double popup = until([&] { return level->completionMenu != nullptr; });
    EXPECT_NEAR(popup - maskOn, 4.0, kWithinAFrame);
    EXPECT_EQ(h.count("host"), 1) << "the popup's call is the host's only one";
    EXPECT_EQ(bells(), 2);
    EXPECT_TRUE(newSparkles().empty());
    expectThePopupOpens("LevelScreen5");
    // Level 5 stops its cry when it is destroyed; let that happen while the
    // harness still records, not in its own teardown.
    start<LevelScreen4>();
}

TEST_F(Level4Test, WithSoundOffTheLevelPlaysSilentlyToThePopup) {
    MUSIC = 0;
    playSteps(5);
    ASSERT_GT(until([&] { return level->completionMenu != nullptr; }), 0);
    EXPECT_EQ(h.count("effect"), 0);
    EXPECT_EQ(sparklesBorn, 2);
    EXPECT_EQ(h.count("host", "text", "LoadingChartboost"), 1);
}

// --- touches that do not finish a step ---

TEST_F(Level4Test, AMissOrATapPutsTheToolBackToPulseInTheRow) {
    enum Touch { DropBeside, Tap };
    struct Case {
        const char* name;
        int step;
        Touch touch;
    };
    const Case cases[] = {
        {"cuff dropped beside the arm", 0, DropBeside},    {"cuff tapped", 0, Tap},
        {"scanner dropped beside the chest", 1, DropBeside}, {"scanner tapped", 1, Tap},
        {"thermometer dropped beside the arm", 2, DropBeside}, {"thermometer tapped", 2, Tap},
        {"needle dropped beside its point", 3, DropBeside}, {"needle tapped", 3, Tap},
        {"mask dropped beside the face", 4, DropBeside},   {"mask tapped", 4, Tap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen4>();
        h.clearRecords();
        playSteps(c.step);
        const Step& s = kSteps[c.step];
        const int clicksBefore = clicks();
        // Straight up from the tool: the marker passes nowhere near its target.
        const Vec2 from = at(s.tool);
        if (c.touch == DropBeside) {
            EXPECT_LT(drag(from, from + Vec2{0, 180}), 0);
        } else {
            h.tap(from);
        }
        EXPECT_EQ(clicks(), clicksBefore + 1);
        EXPECT_EQ(level->selectedTool, 0);
        EXPECT_TRUE(level->*s.enabled);
        EXPECT_TRUE(visible(s.tool));
        EXPECT_EQ(node(s.tool)->numberOfRunningActions(), 1u);
        EXPECT_FALSE(visible(s.dragged));
        EXPECT_FALSE(visible(s.hint));
        // The next try works as the first would have.
        EXPECT_GT(use(s), 0);
        EXPECT_FALSE(level->*s.enabled);
    }
}

TEST_F(Level4Test, ToolsThatAreNotYetOrNoLongerInTurnDoNotMove) {
    struct Case {
        const char* name;
        int stepsDone;
        bool midStep;  // the next step's drag has landed, its timers are running
        int tool;
    };
    const Case cases[] = {
        {"scanner before the cuff", 0, false, 1},
        {"thermometer before the cuff", 0, false, 2},
        {"needle before the cuff", 0, false, 3},
        {"mask before the cuff", 0, false, 4},
        {"cuff again while the meter rises", 0, true, 0},
        {"scanner while the meter rises", 0, true, 1},
        {"cuff after its step", 1, false, 0},
        {"needle while the thermometer counts", 2, true, 3},
        {"thermometer after its step", 3, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen4>();
        h.clearRecords();
        playSteps(c.stepsDone);
        if (c.midStep) {
            ASSERT_GT(use(kSteps[c.stepsDone]), 0);
        }
        const Step& s = kSteps[c.tool];
        const bool toolShown = visible(s.tool);
        const Vec2 draggedAt = node(s.dragged)->position();
        const int clicksBefore = clicks();
        drag(at(s.tool), dropPoint(s));
        EXPECT_EQ(clicks(), clicksBefore);
        EXPECT_EQ(level->selectedTool, 0);
        EXPECT_FALSE(level->*s.enabled);
        EXPECT_EQ(visible(s.tool), toolShown);
        EXPECT_EQ(node(s.dragged)->position(), draggedAt);
    }
}

TEST_F(Level4Test, ACancelledTouchLeavesTheCuffHeldForTheNextTouch) {
    const Vec2 from = at("bpToolSprite");
    h.down(from);
    h.slide(from, from + Vec2{40, 60}, 4);
    const Vec2 cuffAt = level->bpCuffSprite->position();
    h.cancel();
    EXPECT_TRUE(h.logged("touch cancelled"));
    EXPECT_EQ(level->selectedTool, 1);
    EXPECT_EQ(level->bpCuffSprite->position(), cuffAt);
    EXPECT_TRUE(visible("bpCuffSprite"));
    EXPECT_TRUE(visible("bpHint"));

    // A new touch that begins away from every tool carries on the drag.
    const Vec2 elsewhere{150, 600};
    const double landed = drag(elsewhere, dropPoint(kSteps[0]));
    EXPECT_GT(landed, 0);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(level->bpEnabled);
    EXPECT_GT(until([&] { return level->scannerEnabled; }), 0);
}

TEST_F(Level4Test, FailedDropsLeaveTheirMarks) {
    playSteps(1);
    // A missed scanner is parked, hidden, below the row.
    drag(at("scannerToolSprite"), at("scannerToolSprite") + Vec2{0, 180});
    expectAtDesign("scannerSprite", {246, 44});
    EXPECT_FALSE(visible("scannerSprite"));
    playSteps(2, 1);

    // A missed thermometer sends the glow behind the body for good, so the
    // glow of the later good drop is drawn there too.
    drag(at("thermometerToolSprite"), at("thermometerToolSprite") + Vec2{0, 180});
    EXPECT_EQ(level->thermometerGlowSprite->localZOrder(), -1);
    ASSERT_GT(use(kSteps[2]), 0);
    EXPECT_TRUE(visible("thermometerGlowSprite"));
    EXPECT_EQ(level->thermometerGlowSprite->localZOrder(), -1);
}

// The thermometer's hint leads where it is taken: the finger laid just
// under each mark its pick-up shows (the arrow's point) lays it there.
TEST_F(Level4Test, TheThermometerIsTakenJustUnderItsHint) {
    expectTakenJustUnderEachMark(
        "thermometerToolSprite", [this] { playSteps(2); }, [this] { return level->thermometerGlowSprite->isVisible(); });
}
