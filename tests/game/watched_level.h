// A level test that looks at every frame it runs: the sparkles that appear
// (when, where, at what z-order) and whatever the test adds in onFrame().
//
//   class Level3Test : public WatchedLevel<LevelScreen3> {
//       void onFrame() override { ... }   // a check of every frame
//   };
//   frame(); advance(0.5);
//   const double t = until([&] { return level->iceDone == 1; });
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"

template <class Level>
class WatchedLevel : public GameTest {
protected:
    struct Sparkle {
        double t;
        engine::Vec2 at;
        int z;
    };

    void SetUp() override { level = start<Level>(); }

    double now() { return h.director().time(); }
    bool running() { return layerOf<Level>() == level; }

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

    static constexpr int kSeen = 424242;  // tag put on a sparkle once it has been noted
    Level* level = nullptr;
    std::vector<Sparkle> sparkles;
};
