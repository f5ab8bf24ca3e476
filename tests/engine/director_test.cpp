// The director: scene changes with a fade, the frame loop, and which nodes
// run in a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage.h"

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::Vec2;
using Log = std::vector<std::string>;

namespace {

// What a test scene reports about itself.
struct Probe {
    bool gone = false;
    int beats = 0;           // a timer that beats every frame
    uint64_t onceAt = 0;     // the frame a 0.5 s one-shot fired in
    Log touches;
    Node* mover = nullptr;   // heads for (100, 0) over 1 s from its build
};

std::unique_ptr<Scene> makeScene(const char* name, Probe& p, int sprites = 1) {
    auto scene = Scene::create();
    scene->setClassName(name);
    auto* layer = scene->addChild(engine::Layer::create<engine::Layer>());
    auto* mover = layer->addChild(std::make_unique<enginetest::Watched>(&p.gone));
    mover->schedule("beat", 0, [&p](float) { ++p.beats; });
    mover->scheduleOnce("once", 0.5f, [&p](float) { p.onceAt = Director::getInstance()->frameCount(); });
    mover->runAction(engine::MoveTo::create(1, {100, 0}));
    p.mover = mover;
    auto l = std::make_shared<engine::TouchListener>();
    const std::string tag = name;
    l->onBegan = [&p, tag](const engine::Touch&) {
        p.touches.push_back(tag + " began");
        return true;
    };
    l->onEnded = [&p, tag](const engine::Touch&) { p.touches.push_back(tag + " ended"); };
    layer->addTouchListener(l);
    for (int i = 0; i < sprites; ++i) layer->addChild(engine::Sprite::create("pill.png"));
    return scene;
}

struct DirectorStage {
    engine::testing::Harness h{{768, 1024}, enginetest::fixtureDir()};
    Director& d = h.director();
    uint64_t now() const { return d.frameCount(); }
    Log sceneEvents() const {
        Log names;
        for (const auto& e : h.events("scene")) names.push_back(e.text("name"));
        return names;
    }
};

const Vec2 kSpot{300, 300};

}  // namespace

TEST(Transition, BothScenesRunUntilTheOldOneIsDestroyedAtTheEnd) {
    DirectorStage s;
    Probe a, b;
    s.h.run(makeScene("A", a));
    s.h.step(5);
    s.h.down(kSpot);  // A's touch, in progress when the fade starts
    const int beatsBefore = a.beats;

    const uint64_t asked = s.now();
    s.d.replaceScene(makeScene("B", b), 1);
    EXPECT_TRUE(s.d.isTransitioning());
    EXPECT_EQ(s.d.runningScene()->className(), "B");
    EXPECT_EQ(s.d.outgoingScene()->className(), "A");

    // No input while the fade runs, and A's touch is dropped.
    s.h.up(kSpot);
    s.h.tap(kSpot);
    s.h.step(30 - 3);
    // B runs from the start of the fade: half its move and its 0.5 s one-shot.
    EXPECT_NEAR(b.mover->position().x, 50, 1e-3);
    EXPECT_EQ(b.onceAt, asked + 30);
    EXPECT_EQ(b.beats, 30);
    // A keeps running too.
    EXPECT_EQ(a.beats, beatsBefore + 30);

    s.h.step(29);
    EXPECT_FALSE(a.gone);
    EXPECT_TRUE(s.d.isTransitioning());
    s.h.step();
    EXPECT_TRUE(a.gone);
    EXPECT_FALSE(s.d.isTransitioning());
    EXPECT_EQ(s.d.outgoingScene(), nullptr);

    s.h.tap(kSpot);
    EXPECT_EQ(a.touches, (Log{"A began"}));
    EXPECT_EQ(b.touches, (Log{"B began", "B ended"}));
    EXPECT_EQ(s.sceneEvents(), (Log{"A", "B"}));
}

TEST(Transition, OldSceneFadesToBlackThenTheNewOneFadesIn) {
    DirectorStage s;
    Probe a, b;
    s.h.run(makeScene("A", a, 1));
    s.h.step();
    s.d.replaceScene(makeScene("B", b, 2), 1);
    struct Mark {
        int frame;
        int quads;   // A has one sprite, B two
        int black;   // alpha of the black cover
    };
    const Mark marks[] = {{1, 1, 8}, {15, 1, 127}, {29, 1, 246}, {31, 2, 246}, {45, 2, 127}, {59, 2, 8}};
    int done = 0;
    for (const Mark& m : marks) {
        s.h.step(m.frame - done);
        done = m.frame;
        EXPECT_EQ(s.h.renderer().quads, m.quads) << "frame " << m.frame;
        EXPECT_EQ(s.h.renderer().fills, 1) << "frame " << m.frame;
        EXPECT_NEAR(s.h.renderer().lastFillAlpha, m.black, 1) << "frame " << m.frame;
    }
    s.h.step(1);
    EXPECT_EQ(s.h.renderer().fills, 0);
    EXPECT_EQ(s.h.renderer().quads, 2);
}

TEST(Transition, AReplaceAskedDuringOneWaitsAndOnlyTheLatestIsKept) {
    DirectorStage s;
    Probe a, b, c, d;
    s.h.run(makeScene("A", a));
    s.d.replaceScene(makeScene("B", b), 1);
    s.h.step(10);
    s.d.replaceScene(makeScene("C", c), 0.5f);
    const uint64_t dBuilt = s.now();
    s.d.replaceScene(makeScene("D", d), 0.5f);
    EXPECT_TRUE(c.gone);
    EXPECT_EQ(s.d.runningScene()->className(), "B");

    s.h.step(50);  // B's fade ends; D's starts
    EXPECT_TRUE(a.gone);
    EXPECT_EQ(s.d.runningScene()->className(), "D");
    EXPECT_EQ(s.d.outgoingScene()->className(), "B");
    // D did nothing while it waited.
    EXPECT_EQ(d.beats, 0);
    EXPECT_NEAR(d.mover->position().x, 0, 1e-3);

    s.h.step(30);
    EXPECT_TRUE(b.gone);
    EXPECT_FALSE(s.d.isTransitioning());
    EXPECT_EQ(d.beats, 30);
    EXPECT_EQ(d.onceAt, dBuilt + 60 + 30 - 10);
    EXPECT_EQ(c.beats, 0);
    EXPECT_EQ(s.sceneEvents(), (Log{"A", "B", "D"}));
}

TEST(Transition, NullReplaceLeavesTheRunningScene) {
    DirectorStage s;
    Probe a;
    s.h.run(makeScene("A", a));
    s.d.replaceScene(nullptr, 1);
    EXPECT_FALSE(s.d.isTransitioning());
    EXPECT_EQ(s.d.runningScene()->className(), "A");
    ASSERT_EQ(s.h.logLines().size(), 1u);
    EXPECT_NE(s.h.logLines()[0].find("Director::replaceScene"), std::string::npos);
    s.h.step(60);
    EXPECT_FALSE(a.gone);
    EXPECT_EQ(a.beats, 60);
}

TEST(FrameLoop, NothingRunsWhileStoppedAndTheTimeAwayDoesNotCount) {
    DirectorStage s;
    Probe a;
    s.h.run(makeScene("A", a));
    s.h.step(30);
    const double t = s.d.time();
    const uint64_t frame = s.now();
    s.d.stopAnimation();
    EXPECT_FALSE(s.d.isAnimating());
    s.h.step(30);
    s.h.tap(kSpot);
    EXPECT_EQ(s.now(), frame);
    EXPECT_EQ(s.d.time(), t);
    EXPECT_EQ(a.beats, 30);
    EXPECT_NEAR(a.mover->position().x, 50, 1e-3);

    s.d.startAnimation();
    s.d.frame(30.0f);  // the time spent away
    EXPECT_LE(s.d.time() - t, 1 / 60.0 + 1e-6);
    EXPECT_LE(a.mover->position().x, 50 + 100 / 60.0f + 1e-3f);
    EXPECT_EQ(a.beats, 31);
    EXPECT_TRUE(a.touches.empty());

    // Later long frames count at most 0.1 s.
    s.d.frame(0.5f);
    EXPECT_NEAR(s.d.time() - t, 1 / 60.0 + 0.1, 1e-5);
}

TEST(FrameLoop, OnlyTheRunningScenesNodesRun) {
    DirectorStage s;
    Probe a, spare;
    s.h.run(makeScene("A", a));
    auto unused = makeScene("Spare", spare);  // built, never run
    auto loose = Node::create();              // in no scene
    int looseCalls = 0;
    loose->scheduleOnce("once", 0, [&](float) { ++looseCalls; });
    loose->runAction(engine::MoveTo::create(0, {9, 9}));
    a.mover->setVisible(false);               // hidden nodes still run
    s.h.step(60);
    EXPECT_EQ(spare.beats, 0);
    EXPECT_EQ(spare.mover->position(), Vec2(0, 0));
    EXPECT_EQ(looseCalls, 0);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    EXPECT_EQ(a.mover->position(), Vec2(100, 0));
}

// One frame: input, then actions, then timers.
TEST(FrameLoop, InputThenActionsThenTimers) {
    enginetest::Stage s;
    Node* n = s.layer->addChild(Node::create());
    uint64_t timerAt = 0;
    auto l = std::make_shared<engine::TouchListener>();
    l->onBegan = [&](const engine::Touch&) {
        n->runAction(engine::MoveTo::create(0, {10, 10}));
        n->scheduleOnce("later", 0, [&](float) {
            timerAt = s.director().frameCount();
            n->runAction(engine::MoveTo::create(0, {20, 20}));
        });
        return true;
    };
    n->addTouchListener(l);
    s.h.down(kSpot);
    const uint64_t touched = s.director().frameCount();
    EXPECT_EQ(n->position(), Vec2(10, 10));  // stepped in the frame of the touch
    s.h.step();
    EXPECT_EQ(timerAt, touched + 1);
    EXPECT_EQ(n->position(), Vec2(10, 10));  // actions came before the timer
    s.h.step();
    EXPECT_EQ(n->position(), Vec2(20, 20));
}

TEST(FrameLoop, DroppingTheTouchLetsTheNextFingerBeginAfresh) {
    enginetest::Stage stage;
    int began = 0;
    auto l = std::make_shared<engine::TouchListener>();
    l->onBegan = [&](const engine::Touch&) { return ++began > 0; };
    stage.layer->addTouchListener(l);
    stage.h.down({100, 100});
    // The lift is still queued when the touch is dropped (the app leaves, say).
    stage.director().queueTouch(engine::TouchPhase::Ended, 0, {100, 100});
    stage.director().dropTouch();
    stage.h.tap({200, 200});
    EXPECT_EQ(began, 2);
}
