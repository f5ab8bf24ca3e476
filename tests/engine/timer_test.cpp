// Timers: one-shots that ignore a second request while pending, the
// next-frame 0 s delay, repeating timers keeping their remainder, and the
// firing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage.h"

namespace {

// A screen with the two kinds of member the game schedules.
struct Clock : engine::Layer {
    std::vector<uint64_t> ticks, tocks;
    float rearm = -1;  // when >= 0, tick asks for itself again with this delay

    void tick(float) {
        ticks.push_back(frameNow());
        // This works because a one-shot is no longer pending once its own call runs. If it still
        // counted as pending, the request would be ignored and the chain would end after one fire.
        if (rearm >= 0) scheduleOnce(&Clock::tick, rearm);
    }
    void tock(float) { tocks.push_back(frameNow()); }
    // Fires are logged as frame numbers, not seconds, so the tests can compare them exactly with
    // the frame a timer was asked in.
    static uint64_t frameNow() { return engine::Director::getInstance()->frameCount(); }
};

// The clock is a child of the stage's layer, so it is scheduled as a node of the running scene.
// Its initialiser uses the base's layer, which exists by then because bases are constructed before
// members.
struct ClockStage : enginetest::Stage {
    Clock* clock = layer->addChild(engine::Layer::create<Clock>());
    uint64_t now() { return director().frameCount(); }
};

}  // namespace

// At 60 frames a second 0.05 s is 3 frames and 45 s is 2700. The long delays are there because
// rounding errors that add up frame by frame would shift them by a frame.
TEST(OneShot, FiresOnTheFrameItsDelayIsReached) {
    // Delay, and frames after the one it was asked in.
    const std::pair<float, uint64_t> cases[] = {{0, 1}, {1 / 60.0f, 1}, {0.05f, 3}, {0.5f, 30},
                                                {1, 60},  {20, 1200},     {45, 2700}};
    for (const auto& [delay, after] : cases) {
        ClockStage s;
        // Starts away from the first frame, so a delay counted from the scene's start instead of
        // from the request would fail.
        s.h.step(3);
        const uint64_t asked = s.now();
        s.clock->scheduleOnce(&Clock::tick, delay);
        // The 30 spare frames would reveal a second fire, since the whole list is compared and
        // must hold exactly one entry.
        s.h.step(int(after) + 30);
        EXPECT_EQ(s.clock->ticks, (std::vector<uint64_t>{asked + after})) << delay << " s";
        EXPECT_FALSE(s.clock->isScheduled(&Clock::tick)) << delay << " s";
    }
}

TEST(OneShot, AskingAgainWhilePendingChangesNothing) {
    ClockStage s;
    const uint64_t asked = s.now();
    s.clock->scheduleOnce(&Clock::tick, 1);
    s.h.step(30);
    // Honoured from frame 30, this would fire at 36 and the next one at 330; the first request's
    // frame 60 has to stand.
    s.clock->scheduleOnce(&Clock::tick, 0.1f);  // neither sooner
    s.clock->scheduleOnce(&Clock::tick, 5);     // nor later
    // Another member of the same node is its own timer.
    s.clock->scheduleOnce(&Clock::tock, 0.1f);
    s.h.step(60);
    EXPECT_EQ(s.clock->ticks, (std::vector<uint64_t>{asked + 60}));
    EXPECT_EQ(s.clock->tocks, (std::vector<uint64_t>{asked + 36}));
    // Fired, it may be asked for again.
    s.clock->scheduleOnce(&Clock::tick, 0.5f);
    // 0.5 s is 30 frames, so the second fire falls on the last frame stepped.
    s.h.step(30);
    EXPECT_EQ(s.clock->ticks.size(), 2u);
}

TEST(OneShot, ReArmedFromInsideItsOwnCall) {
    const std::pair<float, uint64_t> cases[] = {{0.5f, 30}, {0, 1}};
    // With 0.5 s the fires come at frames 30, 60 and 90, the last being the final frame stepped.
    // With 0 s they come at 1, 2 and 3: a re-arm must wait for the next frame, or the timer would
    // run again and again within one.
    for (const auto& [delay, gap] : cases) {
        ClockStage s;
        s.clock->rearm = delay;
        const uint64_t asked = s.now();
        s.clock->scheduleOnce(&Clock::tick, delay);
        s.h.step(int(gap) * 3);
        EXPECT_EQ(s.clock->ticks, (std::vector<uint64_t>{asked + gap, asked + 2 * gap, asked + 3 * gap}))
            << delay << " s";
    }
}

// A 0 s delay asked during a frame fires on the next one, wherever it is asked.
TEST(OneShot, ZeroDelayAskedInsideAFrameFiresOnTheNext) {
    ClockStage s;
    uint64_t askedFromAction = 0, askedFromTimer = 0;
    s.clock->runAction(engine::CallFunc::create([&] {
        askedFromAction = s.now();
        s.clock->scheduleOnce(&Clock::tick, 0);
    }));
    // Actions and timers run at different points of a frame, so a request is made from each; both
    // must fire exactly one frame later. The asker itself fires in frame 1 and tock in frame 2,
    // which leaves a frame to show that nothing fires twice.
    s.clock->scheduleOnce("asker", 0, [&](float) {
        askedFromTimer = s.now();
        s.clock->scheduleOnce(&Clock::tock, 0);
    });
    s.h.step(3);
    EXPECT_EQ(s.clock->ticks, (std::vector<uint64_t>{askedFromAction + 1}));
    EXPECT_EQ(s.clock->tocks, (std::vector<uint64_t>{askedFromTimer + 1}));
}

TEST(Repeating, KeepsTheRemainderSoNoTimeIsLost) {
    struct Case {
        const char* name;
        float interval;
        int frames;
        // Frames counted from the request; a number given twice means two calls in that frame.
        // Each is a multiple of the interval rounded up to a whole frame: 2.4, 4.8 and 7.2 frames
        // give 3, 5 and 8.
        std::vector<uint64_t> firstFires;
        // Calls over the whole run. Dropping the remainder at each fire would make 0.04 s fire
        // every 3 frames, 20 times instead of 25.
        size_t total;
    };
    const Case cases[] = {
        // 0.04 s is 2.4 frames: fires after 3, 5, 8, 10, 12 ... and 25 times a second.
        {"uneven interval", 0.04f, 60, {3, 5, 8, 10, 12}, 25},
        {"whole frames", 0.25f, 60, {15, 30, 45, 60}, 4},
        {"every frame", 0, 10, {1, 2, 3}, 10},
        // 0.01 s is 0.6 frames: one frame holds one or two intervals.
        {"shorter than a frame", 0.01f, 60, {1, 2, 2, 3, 3, 4}, 100},
    };
    for (const Case& c : cases) {
        ClockStage s;
        const uint64_t asked = s.now();
        s.clock->schedule(&Clock::tick, c.interval);
        s.h.step(c.frames);
        // Stops the test here when there are too few fires, because the loop below indexes ticks
        // by the expected ones.
        ASSERT_GE(s.clock->ticks.size(), c.firstFires.size()) << c.name;
        for (size_t i = 0; i < c.firstFires.size(); ++i) {
            EXPECT_EQ(s.clock->ticks[i], asked + c.firstFires[i]) << c.name << " fire " << i;
        }
        EXPECT_EQ(s.clock->ticks.size(), c.total) << c.name;
    }
}

TEST(Repeating, StopsWhenCancelledAlsoFromItsOwnCall) {
    ClockStage s;
    int calls = 0;
    s.clock->schedule("beat", 0.1f, [&](float) {
        // The timer removes itself while its call is running, at frame 18. Tock shares its
        // interval and falls due in the same frames, so it also shows that the removal skips no
        // neighbour.
        if (++calls == 3) s.clock->unschedule("beat");
    });
    s.clock->schedule(&Clock::tock, 0.1f);
    s.h.step(60);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.clock->isScheduled("beat"));
    EXPECT_EQ(s.clock->tocks.size(), 10u);
    s.clock->unschedule(&Clock::tock);
    s.h.step(60);
    EXPECT_EQ(s.clock->tocks.size(), 10u);
}

TEST(Repeating, ReplacedFromItsOwnCallGoesOnWithTheNewCall) {
    ClockStage s;
    int old = 0, replacement = 0;
    s.clock->schedule("beat", 0.1f, [&](float) {
        ++old;
        s.clock->unschedule("beat");
        // The old call fires once, at frame 6, and the new timer counts from there: 12, 18 and so
        // on up to 60 makes nine.
        s.clock->schedule("beat", 0.1f, [&](float) { ++replacement; });
    });
    s.h.step(60);
    EXPECT_EQ(old, 1);
    EXPECT_EQ(replacement, 9);
}

TEST(Timers, MemberKeysAreDistinctShortAndApartFromNames) {
    using engine::Node;
    const std::vector<engine::TimerKey> keys = {Node::keyOf(&Clock::tick), Node::keyOf(&Clock::tock),
                                                Node::keyOf(&Node::update)};  // the last one virtual
    for (size_t i = 0; i < keys.size(); ++i) {
        // Common std::string implementations keep up to 15 characters inside the object, so such a
        // key needs no heap allocation.
        EXPECT_LE(keys[i].size(), 15u) << "short enough to live inside the string, key " << i;
        // A member's key must not equal a plain name, or a timer scheduled as "tick" and the
        // member tick would cancel each other.
        EXPECT_NE(keys[i], "tick");
        for (size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(keys[i], keys[j]) << i << " and " << j;
    }
    ClockStage s;
    s.clock->schedule(&Clock::tick, 0.1f);
    s.clock->schedule(&Clock::tock, 0.1f);
    s.clock->unschedule(&Clock::tick);
    EXPECT_FALSE(s.clock->isScheduled(&Clock::tick));
    EXPECT_TRUE(s.clock->isScheduled(&Clock::tock));
}

TEST(Timers, DueTogetherTheyFireInTheOrderTheyWereScheduled) {
    enginetest::Stage s;
    // Drawn in the order a, b, c; scheduled b, c, a.
    engine::Node* a = s.layer->addChild(engine::Node::create(), 0);
    engine::Node* b = s.layer->addChild(engine::Node::create(), 1);
    engine::Node* c = s.layer->addChild(engine::Node::create(), 2);
    std::string order;
    b->scheduleOnce("b", 0.5f, [&](float) { order += "b"; });
    c->schedule("c", 0.5f, [&](float) { order += "c"; });
    a->scheduleOnce("a", 0.5f, [&](float) { order += "a"; });
    s.layer->scheduleOnce("layer", 0.5f, [&](float) { order += "L"; });
    // A second timer on b, asked for last, must fire last: the order follows the requests, not the
    // nodes, the tree or whether a timer repeats.
    b->scheduleOnce("b2", 0.5f, [&](float) { order += "B"; });
    s.h.step(30);
    EXPECT_EQ(order, "bcaLB");
}

TEST(Timers, OneCancelledByAnEarlierOneInTheSameFrameDoesNotFire) {
    enginetest::Stage s;
    std::string fired;
    s.layer->scheduleOnce("first", 0.5f, [&](float) {
        fired += "1";
        // Both are due in frame 30, so the second is cancelled after the frame's firing has begun
        // and must still be skipped.
        s.layer->unschedule("second");
    });
    s.layer->scheduleOnce("second", 0.5f, [&](float) { fired += "2"; });
    s.h.step(60);
    EXPECT_EQ(fired, "1");
}
