// The fixture of every level's tests: the level built fresh, and the
// gestures of engine/gesture.h played so that every frame they run is looked
// at: the sparkles that appear (when, where, at what z-order) and whatever
// the test adds in onFrame().
//
//   class Level3Test : public WatchedLevel<LevelScreen3> {
//       void onFrame() override { ... }   // a check of every frame
//   };
//   frame(); advance(0.5);
//   const double t = until([&] { return level->iceDone == 1; });
//   const double put = drag(toolPoint, targetPoint);   // the level's tools: selectedTool
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/gesture.h"
#include "game_fixture.h"

template <class Level>
class WatchedLevel : public GameTest {
protected:
    explicit WatchedLevel(engine::Size frame = {1080, 1920}) : GameTest(frame) {}
    struct Sparkle {
        double t;
        engine::Vec2 at;
        int z;
    };

    void SetUp() override { level = start<Level>(); }

    double now() { return h.director().time(); }
    bool running() { return layerOf<Level>() == level; }
    engine::Node* node(const char* name) { return h.find(name); }
    bool visible(const char* name) { return node(name)->isVisible(); }
    int clicks() { return h.count("effect", "file", "Button Tap.wav"); }
    int bells() { return h.count("effect", "file", "Bell.mp3"); }

    // Notes what this frame shows for the first time, while the level runs.
    void note() {
        if (!running()) return;
        for (const auto& child : level->children()) {
            if (std::string(child->kind()) != "ParticleSystem" || child->tag() == kSeen) continue;
            EXPECT_EQ(child->imageName(), "Clean Stars.plist");
            child->setTag(kSeen);
            sparkles.push_back({now(), designPos(child.get()), child->localZOrder()});
        }
        onFrame();
    }
    virtual void onFrame() {}

    void frame() {
        h.step();
        note();
    }
    void advance(double seconds) {
        const int frames = int(std::ceil(seconds / double(engine::testing::Harness::kFrame) - 1e-6));
        for (int i = 0; i < frames; ++i) frame();
    }
    // Runs frames until `done` holds and gives the time it first held.
    double until(const std::function<bool()>& done, double limit = 10) {
        const double end = now() + limit;
        while (!done()) {
            if (now() > end) {
                ADD_FAILURE() << "waited " << limit << " s in vain";
                return -1;
            }
            frame();
        }
        return now();
    }

    // Plays a gesture, looking at every frame.
    void play(const engine::TouchSteps& steps) { h.play(steps, [this] { note(); }); }

    // A drag of the level's tools: finger down at `from`, `moves` moves to
    // `to`, up; `whileHeld` runs after the finger went down. Gives the time
    // the tool was put down (the level dropped its selected tool during the
    // moves), or -1.
    double drag(engine::Vec2 from, engine::Vec2 to, int moves = 20, const std::function<void()>& whileHeld = {}) {
        play({{engine::TouchPhase::Began, from}});
        if (whileHeld) whileHeld();
        const double success = glide(from, to, moves);
        play({{engine::TouchPhase::Ended, to}});
        return success;
    }
    // The moves of a drag, with the finger already down at `from`.
    double glide(engine::Vec2 from, engine::Vec2 to, int moves = 20) {
        const bool picked = level->selectedTool != 0;
        double success = -1;
        h.play(engine::gesture::slide(from, to, moves), [&] {
            note();
            if (picked && success < 0 && level->selectedTool == 0) success = now();
        });
        return success;
    }
    // The harness's rub: slide to `to`, then `moves` moves between it and a
    // point 6 to its right, then up unless `lift` is false.
    void rub(engine::Vec2 from, engine::Vec2 to, int moves, bool lift = true) {
        engine::TouchSteps steps = engine::gesture::rub(from, to, moves);
        if (!lift) steps.pop_back();
        play(steps);
    }
    // Rubs back and forth at `to` with the finger already there.
    void rubHere(engine::Vec2 to, int moves) { play(engine::gesture::rubInPlace(to, moves)); }

    // Puts the finger down on `tool` and gives the level's nodes that this
    // put on show: the marks of where the tool goes (its ring or arrow).
    std::vector<engine::Node*> marksOnPickUp(const char* tool) {
        std::vector<engine::Node*> before, marks;
        for (const auto& child : level->children()) {
            if (child->isVisible()) before.push_back(child.get());
        }
        h.down(at(tool));
        for (const auto& child : level->children()) {
            if (child->isVisible() && std::find(before.begin(), before.end(), child.get()) == before.end()) {
                marks.push_back(child.get());
            }
        }
        return marks;
    }
    // The design point 4 units under the middle of `mark`'s lower edge,
    // where a downward arrow points.
    engine::Vec2 justUnder(const engine::Node* mark) {
        const engine::Rect box = mark->boundingBox();
        return h.toDesign({box.centre().x, box.minY()}) - engine::Vec2{0, 4};
    }

    // Lays `tool` just under each mark its pick-up shows, each time on a
    // fresh level that `toTheTool` played to it, and expects it `taken`.
    void expectTakenJustUnderEachMark(const char* tool, const std::function<void()>& toTheTool,
                                      const std::function<bool()>& taken) {
        toTheTool();
        const size_t marks = marksOnPickUp(tool).size();
        h.up(at(tool));
        ASSERT_GT(marks, 0u);
        for (size_t i = 0; i < marks; ++i) {
            level = start<Level>();
            toTheTool();
            engine::Node* mark = marksOnPickUp(tool)[i];
            SCOPED_TRACE(mark->name());
            const engine::Vec2 under = justUnder(mark);
            EXPECT_GT(glide(at(tool), under), 0) << "laid at " << under.x << ", " << under.y;
            h.up(under);
            EXPECT_TRUE(taken());
        }
    }

    // The ways a touch goes without an end: the system cancels it, the app
    // goes to the background (and comes back), Back starts the fade home.
    enum class TouchGone { Cancelled, Background, Back };
    static constexpr TouchGone kTouchGone[] = {TouchGone::Cancelled, TouchGone::Background, TouchGone::Back};
    static const char* nameOf(TouchGone how) {
        return how == TouchGone::Cancelled ? "cancelled" : how == TouchGone::Background ? "background" : "back";
    }
    // Takes the touch in progress away as `how` says; `whileAway` runs in
    // the background.
    void loseTouch(TouchGone how, const std::function<void()>& whileAway = {}) {
        switch (how) {
        case TouchGone::Cancelled: h.cancel(); break;
        case TouchGone::Background:
            h.background();
            if (whileAway) whileAway();
            h.foreground();
            break;
        case TouchGone::Back: h.back(); break;
        }
    }

    // Takes the touch of a rub whose loop plays away as `how` says, and
    // expects the loop (`playing`, the level's flag of it) stopped at once.
    // False when the level is gone: Back's fade home is over.
    bool loseRubTouch(TouchGone how, const int32_t& playing) {
        EXPECT_EQ(h.audio().loops.size(), 1u) << "the rub's loop plays";
        const int home = h.count("replace", "name", "HelloWorld");
        loseTouch(how);
        EXPECT_TRUE(h.audio().loops.empty()) << "stops with its touch";
        EXPECT_EQ(playing, 0);
        if (how != TouchGone::Back) return true;
        EXPECT_EQ(h.count("replace", "name", "HelloWorld"), home + 1);
        finishFade();
        return false;
    }

    // The ending every playthrough shares, once its popup is up: the finish
    // sound and the host's call once each, the HUD off under the popup,
    // nothing left looping, nothing missing; the popup's ok button then
    // opens `next`.
    void expectThePopupOpens(const std::string& next) {
        EXPECT_EQ(h.count("effect", "file", "Level_Finish.mp3"), 1);
        EXPECT_EQ(h.count("host", "text", "LoadingChartboost"), 1);
        EXPECT_FALSE(level->settingsButton->isEnabled()) << "the HUD is off under the popup";
        EXPECT_TRUE(h.audio().loops.empty()) << "nothing is left looping";
        EXPECT_EQ(h.count("missing"), 0);
        h.tap(at("completionOkButton"));
        finishFade();
        EXPECT_EQ(sceneName(), next);
    }

    // The times at which `file` was played.
    std::vector<double> effectTimes(const std::string& file) {
        std::vector<double> out;
        for (const auto& e : h.events("effect")) {
            if (e.text("file") == file) out.push_back(e.t);
        }
        return out;
    }
    void expectAt(engine::Node* n, float x, float y, const std::string& what) {
        const engine::Vec2 p = designPos(n);
        EXPECT_NEAR(p.x, x, 1e-3) << what;
        EXPECT_NEAR(p.y, y, 1e-3) << what;
    }
    // The i-th sparkle came at time t, at design (x, y), over the level.
    void expectSparkle(size_t i, double t, float x, float y) {
        ASSERT_LT(i, sparkles.size());
        EXPECT_NEAR(sparkles[i].t, t, 1e-9);
        EXPECT_NEAR(sparkles[i].at.x, x, 1e-3);
        EXPECT_NEAR(sparkles[i].at.y, y, 1e-3);
        EXPECT_EQ(sparkles[i].z, 250);
    }

    static constexpr int kSeen = 424242;  // tag put on a sparkle once it has been noted
    Level* level = nullptr;
    std::vector<Sparkle> sparkles;
};
