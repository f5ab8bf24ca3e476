// Actions: stacking moves, overriding scale, turn and fade, sequences and
// repetition with leftover time, frame animation, and stopping from inside.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stage.h"

using engine::ActionPtr;
using engine::CallFunc;
using engine::DelayTime;
using engine::MoveTo;
using engine::Node;
using engine::RepeatForever;
using engine::Sequence;
using engine::Vec2;

namespace {

// The frame counts below rest on this step: 6 frames are 0.1 s, 30 are 0.5 s, 60 are 1 s. 1/60 has
// no exact float value, so summed steps can miss an action's length by a rounding error.
constexpr float kFrame = 1.0f / 60.0f;

// Steps the node's actions directly, without a director, so the node needs no scene and no timers
// or input run in between.
void frames(Node& n, int count) {
    for (int i = 0; i < count; ++i) n.stepActions(kFrame);
}

}  // namespace

// The HUD's button at y 300 heads for 190; 0.1 s later a move back to 300
// starts from 278 and so adds +22. Both displacements add up.
TEST(MoveTo, TwoMovesOnOneNodeAddUpTheirDisplacements) {
    Node button;
    button.setPosition(310, 300);
    button.runAction(MoveTo::create(0.5f, {310, 190}));
    frames(button, 6);
    EXPECT_NEAR(button.position().y, 278, 1e-3);
    button.runAction(MoveTo::create(0.5f, {310, 300}));
    // After 30 frames the first move has added its whole -110 and the second 24/30 of its +22: 300
    // - 110 + 17.6 = 207.6.
    frames(button, 24);  // the first move ends
    EXPECT_NEAR(button.position().y, 190 + 22 * 24 / 30.0f, 1e-3);
    frames(button, 6);  // the second one ends
    EXPECT_NEAR(button.position().y, 212, 1e-3);
    EXPECT_NEAR(button.position().x, 310, 1e-3);
    EXPECT_EQ(button.numberOfRunningActions(), 0u);
    frames(button, 10);
    EXPECT_NEAR(button.position().y, 212, 1e-3);
}

TEST(MoveTo, ZeroSecondsIsAJumpAtTheFirstStep) {
    Node n;
    n.setPosition(10, 10);
    n.runAction(MoveTo::create(0, {50, 60}));
    EXPECT_EQ(n.position(), Vec2(10, 10));
    n.stepActions(kFrame);
    EXPECT_EQ(n.position(), Vec2(50, 60));
    EXPECT_EQ(n.numberOfRunningActions(), 0u);
}

// One frame before its time an action must still run, and on the frame itself it must be gone. At
// 45 s that takes 2700 steps of a rounded 1/60, so the end check has to bear the error they build
// up.
TEST(Actions, EndOnTheFrameTheirTimeIsReachedEvenAfterLongRuns) {
    const std::pair<float, int> cases[] = {{0.5f, 30}, {1, 60}, {2.5f, 150}, {20, 1200}, {45, 2700}};
    for (const auto& [seconds, frameCount] : cases) {
        Node n;
        n.runAction(MoveTo::create(seconds, {100, 0}));
        frames(n, frameCount - 1);
        EXPECT_EQ(n.numberOfRunningActions(), 1u) << seconds << " s ended early";
        frames(n, 1);
        EXPECT_EQ(n.numberOfRunningActions(), 0u) << seconds << " s ended late";
        EXPECT_EQ(n.position(), Vec2(100, 0)) << seconds;
    }
}

// Two actions on the same property started together: within a frame the one
// started later wins; once it ends, the earlier one takes over again.
TEST(Actions, ScaleTurnAndFadeDoNotStack) {
    // atQuarterSecond is read while both actions run, atEnd once both are over. For the turn, the
    // later one alone gives -15 at 0.25 s, where a sum would give 22.5 - 15 = 7.5; at the end 90
    // remains, not 60.
    struct Case {
        const char* name;
        std::function<ActionPtr()> first, second;
        std::function<float(const Node&)> read;
        float atQuarterSecond, atEnd;
    };
    const Case cases[] = {
        {"scale", [] { return engine::ScaleTo::create(1, 2); }, [] { return engine::ScaleTo::create(0.5f, 3); },
         [](const Node& n) { return n.scaleX(); }, 2, 2},
        {"turn", [] { return engine::RotateBy::create(1, 90); }, [] { return engine::RotateBy::create(0.5f, -30); },
         [](const Node& n) { return n.rotation(); }, -15, 90},
        {"fade", [] { return engine::FadeOut::create(1); }, [] { return engine::FadeIn::create(0.5f); },
         [](const Node& n) { return float(n.opacity()); }, 177, 0},  // from 100: 100 + 155 / 2
    };
    for (const Case& c : cases) {
        Node n;
        n.setOpacity(100);
        n.runAction(c.first());
        n.runAction(c.second());
        n.stepActions(0.25f);
        EXPECT_NEAR(c.read(n), c.atQuarterSecond, 1e-3) << c.name;
        // This step goes from 0.25 s to 0.75 s, so the earlier action, 1 s long, needs one more to
        // reach its end value.
        n.stepActions(0.5f);  // the later one ends
        n.stepActions(0.25f);
        EXPECT_NEAR(c.read(n), c.atEnd, 1e-3) << c.name;
    }
}

TEST(ScaleTo, TakesOneFactorOrOnePerAxis) {
    Node n;
    n.setScale(1, 2);
    n.runAction(engine::ScaleTo::create(0.5f, 2, 0.5f));
    n.stepActions(0.25f);
    EXPECT_FLOAT_EQ(n.scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(n.scaleY(), 1.25f);
    // The first scale still has 0.25 s to go here. The next step ends both, and the one started
    // later wins, so both axes read 3 instead of 2 and 0.5.
    n.runAction(engine::ScaleTo::create(0.5f, 3));
    n.stepActions(0.5f);
    EXPECT_FLOAT_EQ(n.scaleX(), 3);
    EXPECT_FLOAT_EQ(n.scaleY(), 3);
}

TEST(Fades, TruncateToIntegersAndEndExactlyOn255Or0) {
    struct Case {
        const char* name;
        int start;
        std::function<ActionPtr()> fade;
        std::vector<std::pair<int, int>> frameAndOpacity;
    };
    // A full fade over 60 frames changes 4.25 a frame: fading in gives 4.25, 8.5 and 127.5, cut to
    // 4, 8 and 127; fading out starts with 250.75, cut to 250. From 100 over 42 frames, frame 41
    // leaves 100 / 42 = 2.38, so 2. From 250 over 6 frames, frame 5 is at 254.17, so 254.
    const Case cases[] = {
        {"in from 0", 0, [] { return engine::FadeIn::create(1); }, {{1, 4}, {2, 8}, {30, 127}, {59, 250}, {60, 255}}},
        {"out from 255", 255, [] { return engine::FadeOut::create(1); }, {{1, 250}, {30, 127}, {59, 4}, {60, 0}}},
        {"out over 0.7 s from 100", 100, [] { return engine::FadeOut::create(0.7f); }, {{41, 2}, {42, 0}}},
        {"in the last few steps", 250, [] { return engine::FadeIn::create(0.1f); }, {{5, 254}, {6, 255}}},
        {"in at once", 3, [] { return engine::FadeIn::create(0); }, {{1, 255}}},
    };
    for (const Case& c : cases) {
        Node n;
        n.setOpacity(c.start);
        n.runAction(c.fade());
        int done = 0;
        for (const auto& [frame, opacity] : c.frameAndOpacity) {
            // The list holds frame numbers counted from the start of the fade, so just the
            // difference is run: 1, 2, 30 means 1, 1 and 28 frames.
            frames(n, frame - done);
            done = frame;
            EXPECT_EQ(n.opacity(), opacity) << c.name << " at frame " << frame;
        }
        EXPECT_EQ(n.numberOfRunningActions(), 0u) << c.name;
    }
}

TEST(SequenceAndRepeat, PassLeftoverTimeOn) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        std::vector<float> steps;
        Vec2 end;
    };
    // Time a leg does not use goes to the next one in the same step. In the first case 0.2 of the
    // 0.3 s ends the first leg and the other 0.1 s is half of the second: (100, 50). Without the
    // leftover the node would stop at (100, 0).
    const Case cases[] = {
        {"into the next leg",
         [] { return Sequence::create(MoveTo::create(0.2f, {100, 0}), MoveTo::create(0.2f, {100, 100})); },
         {0.3f}, {100, 50}},
        {"across a whole leg",
         [] {
             return Sequence::create(MoveTo::create(0.1f, {100, 0}), MoveTo::create(0.1f, {100, 100}),
                                     MoveTo::create(0.2f, {0, 100}));
         },
         {0.3f}, {50, 100}},
        {"0 s legs all at the first step",
         [] { return Sequence::create(MoveTo::create(0, {50, 50}), MoveTo::create(0, {70, 80})); },
         {kFrame}, {70, 80}},
        {"a 0 s leg between timed ones",
         [] {
             // The leg without length takes none of the 0.05 s left after the first, yet must
             // still jump to y 200; half of the last leg then brings x to 50.
             return Sequence::create(MoveTo::create(0.1f, {100, 0}), MoveTo::create(0, {100, 200}),
                                     MoveTo::create(0.1f, {0, 200}));
         },
         {0.15f}, {50, 200}},
        {"after a delay", [] { return Sequence::create(DelayTime::create(0.25f), MoveTo::create(0.25f, {100, 0})); },
         {0.375f}, {50, 0}},
        {"into the next round",
         [] {
             return RepeatForever::create(
                 Sequence::create(MoveTo::create(0.2f, {100, 0}), MoveTo::create(0.2f, {0, 0})));
         },
         {0.5f}, {50, 0}},
        {"round after round in small steps",
         [] {
             // 18 steps of 0.05 s are 0.9 s: two rounds of 0.4 s and half a leg. This matches the
             // single big step above only if no round loses or gains time.
             return RepeatForever::create(
                 Sequence::create(MoveTo::create(0.2f, {100, 0}), MoveTo::create(0.2f, {0, 0})));
         },
         std::vector<float>(18, 0.05f), {50, 0}},
        // Each round measures from where the node stands, so the target stays put.
        {"an absolute target stays absolute", [] { return RepeatForever::create(MoveTo::create(0.2f, {100, 0})); },
         {0.1f, 0.2f, 0.2f, 0.05f}, {100, 0}},
    };
    for (const Case& c : cases) {
        Node n;
        auto action = c.make();
        action->start(&n);
        for (float dt : c.steps) action->step(dt);
        EXPECT_NEAR(n.position().x, c.end.x, 1e-3) << c.name;
        EXPECT_NEAR(n.position().y, c.end.y, 1e-3) << c.name;
    }
}

TEST(SequenceAndRepeat, EmptyActionsAreLeftOutWithALineEach) {
    enginetest::Stage s;
    auto sequence = Sequence::create(ActionPtr(), MoveTo::create(0.2f, {100, 0}), ActionPtr(),
                                     MoveTo::create(0.2f, {100, 100}), ActionPtr());
    EXPECT_FLOAT_EQ(sequence->duration(), 0.4f);
    EXPECT_EQ(s.h.logLines().size(), 3u);
    EXPECT_TRUE(s.h.logged("Sequence::create: an empty action was left out"));
    Node n;
    sequence->start(&n);
    // With the empty ones gone the two moves are neighbours: 0.3 s covers the first and half of
    // the second.
    sequence->step(0.3f);
    EXPECT_NEAR(n.position().x, 100, 1e-3);
    EXPECT_NEAR(n.position().y, 50, 1e-3);
}

TEST(SequenceAndRepeat, ScalePulseRestartsFromTheScaleItReached) {
    Node n;
    n.runAction(RepeatForever::create(
        Sequence::create(engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.3f, 1.0f))));
    n.stepActions(0.45f);
    EXPECT_NEAR(n.scaleX(), 1.05f, 1e-4);
    // 0.15 s ends the round and 1.8 s more are three whole rounds of 0.6 s, in a single step. One
    // action is still running afterwards, because the repeat has no end.
    n.stepActions(0.15f + 0.6f * 3);
    EXPECT_NEAR(n.scaleX(), 1.0f, 1e-4);
    EXPECT_EQ(n.numberOfRunningActions(), 1u);
}

TEST(CallFunc, CallsOnceWhenReached) {
    struct Case {
        const char* name;
        std::function<ActionPtr(std::function<void()>)> make;
        int framesRun;
        int calls;
    };
    // Half a second is 30 frames, so 29 must not call and 30 must. A repeated action with no
    // length gets one round a step; without that limit a single step would never finish. 0.1 s is
    // 6 frames, so 33 frames hold the calls due at 6, 12, 18, 24 and 30, well clear of the next at
    // 36.
    const Case cases[] = {
        {"not before its time", [](auto f) { return Sequence::create(DelayTime::create(0.5f), CallFunc::create(f)); },
         29, 0},
        {"at its time", [](auto f) { return Sequence::create(DelayTime::create(0.5f), CallFunc::create(f)); }, 30, 1},
        {"once only",
         [](auto f) {
             return Sequence::create(DelayTime::create(0.5f), CallFunc::create(f), DelayTime::create(0.5f));
         },
         90, 1},
        {"run alone, at the first step", [](auto f) { return CallFunc::create(f); }, 5, 1},
        {"repeated with no length: once a frame", [](auto f) { return RepeatForever::create(CallFunc::create(f)); },
         5, 5},
        {"repeated every 0.1 s",
         [](auto f) { return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create(f))); },
         33, 5},
    };
    for (const Case& c : cases) {
        Node n;
        int calls = 0;
        n.runAction(c.make([&] { ++calls; }));
        frames(n, c.framesRun);
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST(StopAllActions, FromInsideACallBackOfTheNodesOwnSequence) {
    struct Case {
        const char* name;
        bool repeat;
    };
    for (const Case& c : {Case{"sequence", false}, Case{"repeated sequence", true}}) {
        Node n;
        bool restarted = false;
        auto body = Sequence::create(MoveTo::create(0.1f, {100, 0}), CallFunc::create([&] {
                                         // The callback goes on using its captures after this
                                         // call, so the sequence that holds it must stay alive
                                         // until the step it was stopped in is over.
                                         n.stopAllActions();
                                         // A new action started here runs from the next frame.
                                         n.runAction(engine::ScaleTo::create(0.1f, 2));
                                         restarted = true;
                                     }),
                                     MoveTo::create(0.5f, {500, 500}));
        n.runAction(c.repeat ? RepeatForever::create(std::move(body)) : std::move(body));
        n.runAction(engine::RotateBy::create(1, 360));
        frames(n, 6);
        ASSERT_TRUE(restarted) << c.name;
        // How far the turn got in the frame that stopped it is left open; it just must not go on
        // from there.
        const float turned = n.rotation();
        EXPECT_EQ(n.position(), Vec2(100, 0)) << c.name;
        EXPECT_FLOAT_EQ(n.scaleX(), 1) << c.name;
        EXPECT_EQ(n.numberOfRunningActions(), 1u) << c.name;
        // These 6 frames are the new scale's whole 0.1 s. A node still at (100, 0) shows that the
        // leg to (500, 500) never began, and no action left shows that the repeat did not go round
        // again.
        frames(n, 6);
        EXPECT_EQ(n.position(), Vec2(100, 0)) << c.name;
        EXPECT_FLOAT_EQ(n.rotation(), turned) << c.name;
        EXPECT_FLOAT_EQ(n.scaleX(), 2) << c.name;
        EXPECT_EQ(n.numberOfRunningActions(), 0u) << c.name;
    }
}

TEST(Actions, ALoneActionStartingOthersFromItsStep) {
    // A node's only action is kept apart from the list; what it starts in
    // its own step joins after it and runs from the next frame.
    struct Case {
        const char* name;
        bool stopFirst;
        // 2 is the sequence and the move it started; after a stop the move is alone.
        size_t runningAfterFirstFrame;
    };
    for (const Case& c : {Case{"keeps running", false, 2}, Case{"stopped first", true, 1}}) {
        Node n;
        n.runAction(Sequence::create(CallFunc::create([&] {
                                         if (c.stopFirst) n.stopAllActions();
                                         n.runAction(MoveTo::create(0.1f, {60, 0}));
                                     }),
                                     engine::ScaleTo::create(0.2f, 2)));
        frames(n, 1);
        EXPECT_EQ(n.numberOfRunningActions(), c.runningAfterFirstFrame) << c.name;
        EXPECT_EQ(n.position(), Vec2(0, 0)) << c.name;
        // This is the move's first frame of 6, so x is 60 / 6 = 10. Had it also been stepped in
        // the frame that started it, x would be 20.
        frames(n, 1);
        EXPECT_NEAR(n.position().x, 10, 1e-3) << c.name;
        frames(n, 20);
        EXPECT_EQ(n.position(), Vec2(60, 0)) << c.name;
        EXPECT_FLOAT_EQ(n.scaleX(), c.stopFirst ? 1 : 2) << c.name;
        EXPECT_EQ(n.numberOfRunningActions(), 0u) << c.name;
    }
}

TEST(StopAllActions, LeavesValuesWhereTheyAre) {
    Node n;
    n.runAction(MoveTo::create(1, {60, 0}));
    n.runAction(engine::FadeOut::create(1));
    frames(n, 30);
    // Halfway, the fade is at 127.5, cut to 127. Without the stop, the next 30 frames would take x
    // to 60 and opacity to 0.
    n.stopAllActions();
    frames(n, 30);
    EXPECT_NEAR(n.position().x, 30, 1e-3);
    EXPECT_EQ(n.opacity(), 127);
}

namespace {

// Runs of the same image, frame by frame, starting with what shows before
// the first frame.
std::vector<std::pair<std::string, int>> imageRuns(enginetest::Stage& s, engine::Sprite& sprite, int frameCount) {
    std::vector<std::pair<std::string, int>> runs;
    for (int i = 0; i <= frameCount; ++i) {
        if (i > 0) s.h.step();
        const std::string image = sprite.imageName();
        // Only the last run is compared, so an image that comes back later opens a new entry. It
        // opens at 0 because this look is counted just below.
        if (runs.empty() || runs.back().first != image) runs.emplace_back(image, 0);
        ++runs.back().second;
    }
    return runs;
}

using Runs = std::vector<std::pair<std::string, int>>;

}  // namespace

TEST(Animate, ShowsEachFrameForOneDelayAndLoops) {
    enginetest::Stage s;
    auto* face = s.layer->addChild(engine::Sprite::create("pill.png"));
    face->runAction(engine::Animate::create(engine::Animation::fromFormat("face_%d.png", 1, 3, 0.5f, 2)));
    EXPECT_EQ(face->imageName(), "face_1.png");
    // Two loops of three images at 30 frames each are 180 frames. Of the 221 looks the first five
    // runs take 150; the last image stays up after the end and takes the other 71.
    EXPECT_EQ(imageRuns(s, *face, 220), (Runs{{"face_1.png", 30},
                                               {"face_2.png", 30},
                                               {"face_3.png", 30},
                                               {"face_1.png", 30},
                                               {"face_2.png", 30},
                                               {"face_3.png", 71}}));
    // The sprite takes each frame's size.
    EXPECT_EQ(face->contentSize(), engine::Size(34, 34));
    EXPECT_EQ(face->numberOfRunningActions(), 0u);
}

TEST(Animate, AsksForEveryFrameOnItsFirstStep) {
    // So a later frame is never first decoded on the frame it shows; the
    // build that starts the animation does not pay for it.
    enginetest::Stage s;
    auto* face = s.layer->addChild(engine::Sprite::create("pill.png"));
    face->runAction(engine::Animate::create(engine::Animation::fromFormat("face_%d.png", 1, 3, 0.5f, 1)));
    // The build has put up face_1.png without loading the last image, which is not due on screen
    // until frame 60.
    EXPECT_FALSE(s.director().textures().contains("face_3.png"));
    s.h.step(1);
    EXPECT_TRUE(s.director().textures().contains("face_3.png"));
    EXPECT_EQ(face->imageName(), "face_1.png");
}

TEST(Animation, FrameNamesFromAFormat) {
    using engine::Animation;
    using Names = std::vector<std::string>;
    // Both ends of the range are included, and a plain %d does not pad: the 0 in the format stays
    // in front of 10 as well. A width such as %02d pads, %% yields one percent sign, and a last
    // number below the first gives no names.
    EXPECT_EQ(Animation::fromFormat("point_0%d.png", 9, 10, 0.1f, 1).frames, (Names{"point_09.png", "point_010.png"}));
    EXPECT_EQ(Animation::fromFormat("%d", -1, 0, 0.1f, 1).frames, (Names{"-1", "0"}));
    EXPECT_EQ(Animation::fromFormat("f%02d.png", 3, 3, 0.1f, 1).frames, Names{"f03.png"});
    EXPECT_EQ(Animation::fromFormat("100%%_%d.png", 1, 1, 0.1f, 1).frames, Names{"100%_1.png"});
    EXPECT_TRUE(Animation::fromFormat("f%d.png", 2, 1, 0.1f, 1).frames.empty());
}

TEST(Animate, RepeatedForeverStartsOverAfterTheLastFrame) {
    enginetest::Stage s;
    auto* face = s.layer->addChild(engine::Sprite::create("face_1.png"));
    face->runAction(RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("face_%d.png", 1, 2, 0.25f, 1))));
    // 0.25 s is 15 frames. 59 steps give 60 looks, exactly two rounds of 30, so going from the
    // last image back to the first costs no extra frame.
    EXPECT_EQ(imageRuns(s, *face, 59), (Runs{{"face_1.png", 15}, {"face_2.png", 15}, {"face_1.png", 15},
                                              {"face_2.png", 15}}));
}
