// The helping hand on the harness: when it comes, what it names, what hides
// it, where it never comes; and every state a level waits in, as its
// end-to-end script goes through them, has a next step to show.
#include <string>

#include "HelloWorld.h"
#include "HelpingHand.h"
#include "LevelScreen.h"
#include "LevelScreen4.h"
#include "LevelScreen7.h"
#include "Levels.h"
#include "game_fixture.h"
#include "level_script.h"

namespace {

class HelpingHandTest : public GameTest {
protected:
    // The hints traced so far.
    int hints() { return h.count("hint"); }
};

TEST_F(HelpingHandTest, ComesAfterSixIdleSecondsNamesTheStepAndPlaysNoSound) {
    auto* level = start<LevelScreen4>();
    ASSERT_NE(level->helpingHand, nullptr);
    h.clearRecords();
    h.advance(5.9);
    EXPECT_EQ(hints(), 0);
    EXPECT_FALSE(level->helpingHand->isVisible());
    h.advance(0.2);
    ASSERT_EQ(hints(), 1);
    const engine::TraceEvent hint = h.events("hint").front();
    EXPECT_EQ(hint.text("step"), "cuff");
    EXPECT_EQ(hint.text("gesture"), "drag");
    EXPECT_EQ(hint.text("from"), "bpToolSprite");
    EXPECT_EQ(hint.text("to"), "bpTargetDot");
    EXPECT_TRUE(level->helpingHand->isVisible());
    // It lies on the cuff first.
    const engine::Vec2 cuff = h.at("bpToolSprite");
    const engine::Vec2 hand = h.toDesign(level->helpingHand->position());
    EXPECT_NEAR(hand.x, cuff.x, 1);
    EXPECT_NEAR(hand.y, cuff.y, 1);
    // Shown once, then again 6 s after, and nothing sounds meanwhile.
    h.advance(5);
    EXPECT_FALSE(level->helpingHand->isVisible());
    h.advance(6.5);
    EXPECT_EQ(hints(), 2);
    EXPECT_EQ(h.count("effect"), 0);
    EXPECT_TRUE(level->bpEnabled);
}

TEST_F(HelpingHandTest, TheFirstTouchHidesItAtOnceAndTheClockStartsAgain) {
    auto* level = start<LevelScreen4>();
    h.advance(6.5);
    ASSERT_TRUE(level->helpingHand->isShowing());
    h.down({700, 900});
    EXPECT_FALSE(level->helpingHand->isVisible());
    h.up({700, 900});
    h.clearRecords();
    h.advance(5.8);
    EXPECT_EQ(hints(), 0);
    h.advance(0.4);
    EXPECT_EQ(hints(), 1);
}

TEST_F(HelpingHandTest, NeverWithTheGearsColumnOpenNorDuringASequenceNorInThePopup) {
    auto* level = start<LevelScreen4>();
    h.tap(h.at("settingsButton"));
    h.clearRecords();
    h.advance(15);
    EXPECT_EQ(hints(), 0);
    h.tap(h.at("settingsButton"));
    h.advance(6.5);
    EXPECT_EQ(hints(), 1);
    // The cuff laid: the meter's 4.5 s and the heart scanner's offer, then 6 s.
    h.drag(h.at("bpToolSprite"), h.at("bpTargetDot", {-56, -1}));
    h.clearRecords();
    h.advance(4.4 + 5.9);
    EXPECT_EQ(hints(), 0);
    h.advance(0.5);
    ASSERT_EQ(hints(), 1);
    EXPECT_EQ(h.events("hint").front().text("step"), "heart-scanner");

    level->LevelCompleted(0);
    h.clearRecords();
    h.advance(15);
    EXPECT_EQ(hints(), 0);
    EXPECT_FALSE(level->helpingHand->isVisible());
}

TEST_F(HelpingHandTest, NeverInTheTitleTheLevelSelectOrTheWardrobe) {
    start<HelloWorld>();
    h.advance(8);
    EXPECT_EQ(h.find("helpingHand"), nullptr);
    start<LevelScreen>();
    h.advance(8);
    EXPECT_EQ(h.find("helpingHand"), nullptr);
    start<LevelScreen7>();
    h.advance(8);
    EXPECT_EQ(h.find("helpingHand"), nullptr);
    EXPECT_EQ(hints(), 0);
}

// Nothing on its way: no finger down, no fade, the level's touches and HUD
// as they rest, no one-shot timer and no timer with an interval pending (a
// timer of every frame watches, it does not wait).
bool waiting(engine::testing::Harness& h, LevelFrame& level) {
    if (h.director().isTransitioning() || !level.handMayShow() || level.helpingHand->fingerDown()) return false;
    for (const engine::Node::Timer& t : level.timers()) {
        if (!t.repeat || t.delay > 0) return false;
    }
    return true;
}

TEST_F(HelpingHandTest, EveryStateALevelWaitsInAlongItsScriptHasANextStep) {
    for (const LevelInfo& info : kLevels) {
        if (!info.hasPopup) continue;
        SCOPED_TRACE(info.className);
        std::string error;
        auto script = levelScript(info.number, &error);
        ASSERT_TRUE(script) << error;
        h.run(info.createScene());
        h.step();
        auto* level = layerOf<LevelFrame>();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->helpingHand, nullptr);
        HarnessHost host(h);
        desktop::ScriptRunner runner(std::move(*script), host);
        int waits = 0, missing = 0;
        double firstMissing = -1;
        for (int frame = 0; !runner.finished() && !level->completionMenu && frame < 60 * 600; ++frame) {
            runner.beforeFrame();
            h.director().frame(engine::testing::Harness::kFrame);
            runner.afterFrame(engine::testing::Harness::kFrame);
            if (level->completionMenu || h.scene() != level->scene() || !waiting(h, *level)) continue;
            ++waits;
            HandStep step;
            if (level->nextStep(step)) continue;
            if (missing++ == 0) firstMissing = h.director().time();
        }
        EXPECT_FALSE(runner.failed()) << runner.error();
        EXPECT_NE(level->completionMenu, nullptr);
        EXPECT_GT(waits, 0);
        EXPECT_EQ(missing, 0) << "first at t=" << firstMissing;
    }
}

}  // namespace
