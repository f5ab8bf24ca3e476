// Shared set-up for the engine tests: a harness over the small images in
// fixtures/ on a 768 x 1024 screen, where one pixel is one design unit, with
// one full-screen layer in the running scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/harness.h"

namespace enginetest {

// fixtures/: pill.png 40x20, button.png 100x40, button_pressed.png 110x44,
// face_1..3.png 30, 32 and 34 square, not_an_image.png (text).
inline std::string fixtureDir() { return FIXTURE_DIR; }

struct Stage {
    engine::testing::Harness h{{768, 1024}, fixtureDir()};
    engine::Layer* layer = nullptr;

    Stage() {
        auto scene = engine::Scene::create();
        layer = scene->addChild(engine::Layer::create<engine::Layer>());
        h.run(std::move(scene));
    }
    engine::Director& director() { return h.director(); }
};

// A node that reports its own destruction.
struct Watched : engine::Node {
    explicit Watched(bool* gone) : gone_(gone) {}
    ~Watched() override { *gone_ = true; }
    bool* gone_;
};

}  // namespace enginetest
