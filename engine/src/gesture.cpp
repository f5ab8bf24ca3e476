// Gestures as touch steps.
#include "engine/gesture.h"

namespace engine::gesture {

void append(TouchSteps& steps, const TouchSteps& more) { steps.insert(steps.end(), more.begin(), more.end()); }

TouchSteps tap(Vec2 at) { return {{TouchPhase::Began, at}, {TouchPhase::Ended, at}}; }

// Yields only moves, without a start or end of touch. The start point is left out and the target
// is hit exactly: 0 to 100 in 4 moves gives 25, 50, 75, 100.
TouchSteps slide(Vec2 from, Vec2 to, int moves) {
    TouchSteps steps;
    for (int i = 1; i <= moves; ++i) {
        steps.push_back({TouchPhase::Moved, from + (to - from) * (float(i) / float(moves))});
    }
    return steps;
}

TouchSteps drag(Vec2 from, Vec2 to, int moves) {
    TouchSteps steps{{TouchPhase::Began, from}};
    append(steps, slide(from, to, moves));
    steps.push_back({TouchPhase::Ended, to});
    return steps;
}

TouchSteps rubInPlace(Vec2 at, int moves) {
    TouchSteps steps;
    // Begins with the offset point, so an odd number of moves finishes 6 to the right of the spot.
    for (int i = 0; i < moves; ++i) steps.push_back({TouchPhase::Moved, i % 2 == 0 ? at + Vec2{6, 0} : at});
    return steps;
}

TouchSteps rub(Vec2 from, Vec2 to, int moves) {
    TouchSteps steps{{TouchPhase::Began, from}};
    append(steps, slide(from, to, 20));
    append(steps, rubInPlace(to, moves));
    // Lifts where the last move left the finger, which need not be the target itself.
    steps.push_back({TouchPhase::Ended, steps.back().at});
    return steps;
}

}  // namespace engine::gesture
