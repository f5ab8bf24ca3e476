// The gestures of tests and scripts, written once: tap, slide, drag and rub
// as lists of touch steps on points of the 768 x 1024 design space. Whoever
// plays them (the test harness, the script runner) sends one step a frame.
//
//   std::vector<engine::TouchStep> steps = engine::gesture::drag({100, 80}, {400, 500}, 20);
//   for (const engine::TouchStep& s : steps) ... queue s.phase at s.at, run a frame ...
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/touch.h"

namespace engine {

struct TouchStep {
    TouchPhase phase;
    Vec2 at;  // design point
};
using TouchSteps = std::vector<TouchStep>;

namespace gesture {

// Down and up at one point.
TouchSteps tap(Vec2 at);
// With the finger down: `moves` moves on the straight line to `to` (not
// counting `from`, where the finger already is).
TouchSteps slide(Vec2 from, Vec2 to, int moves = 20);
// Down at `from`, slide to `to`, up at `to`.
TouchSteps drag(Vec2 from, Vec2 to, int moves = 20);
// With the finger at `at`: `moves` moves between a point 6 units right of
// `at` and `at`, starting on the right.
TouchSteps rubInPlace(Vec2 at, int moves);
// Down at `from`, slide to `to` in 20 moves, rub in place there, then up
// where the last move was.
TouchSteps rub(Vec2 from, Vec2 to, int moves);

// `more` added at the end of `steps`.
void append(TouchSteps& steps, const TouchSteps& more);

}  // namespace gesture
}  // namespace engine
