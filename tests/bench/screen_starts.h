// The screen starts measured on SDL's GLES2 renderer, and where each frame
// of one spends its time. Shared by the benchmarks and game_start, the
// program that plays one start in a process of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace bench {

using SceneMaker = std::function<std::unique_ptr<engine::Scene>()>;

struct ScreenStart {
    std::string name;
    SceneMaker from, to;
    float fade;
};

// Back to the title (as a level's home button goes), from the title to the
// level select, and from the level select's cards to each level.
const std::vector<ScreenStart>& screenStarts();
// The start named `name`, or null.
const ScreenStart* screenStart(const std::string& name);

// Where a frame of a screen's start spends its time, in ms: building the
// new screen (the tap's frame only), the update with the pictures it takes
// in, the draw (the walk, waiting for pictures, queueing the draw calls)
// and the present (where the GL driver draws the frame).
struct FrameParts {
    double build = 0, update = 0, draw = 0, present = 0;
    double total() const { return build + update + draw + present; }
};

}  // namespace bench
