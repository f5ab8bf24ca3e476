// The gestures every test and script plays, as touch steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/gesture.h"

using engine::TouchPhase;
using engine::TouchSteps;
using engine::Vec2;

namespace {

// "B100,200 M... E..." : one letter a phase, then the point.
std::string spell(const TouchSteps& steps) {
    std::string out;
    for (const auto& s : steps) {
        // Any phase other than Began and Moved is spelled E.
        const char phase = s.phase == TouchPhase::Began ? 'B' : s.phase == TouchPhase::Moved ? 'M' : 'E';
        // Coordinates are cut to whole numbers, so the expected strings work only for points that
        // land on integers.
        out += (out.empty() ? "" : " ") + std::string(1, phase) + std::to_string(int(s.at.x)) + "," +
               std::to_string(int(s.at.y));
    }
    return out;
}

TEST(Gestures, AreTheirTouchStepsInOrder) {
    struct Case {
        const char* name;
        TouchSteps steps;
        const char* spelled;
    };
    // A slide leaves out its starting point: three steps to (30, 60) give thirds of the way. A
    // drag adds the touch down at the start and the lift at the end.
    const Case cases[] = {
        {"tap", engine::gesture::tap({10, 20}), "B10,20 E10,20"},
        {"slide", engine::gesture::slide({0, 0}, {30, 60}, 3), "M10,20 M20,40 M30,60"},
        {"drag", engine::gesture::drag({0, 0}, {20, 0}, 2), "B0,0 M10,0 M20,0 E20,0"},
        {"rub in place", engine::gesture::rubInPlace({100, 50}, 3), "M106,50 M100,50 M106,50"},
    };
    for (const Case& c : cases) EXPECT_EQ(spell(c.steps), c.spelled) << c.name;
}

TEST(Gestures, ARubSlidesInTwentyMovesRubsAndLiftsWhereItLastWas) {
    const TouchSteps rub = engine::gesture::rub({0, 0}, {200, 0}, 3);
    ASSERT_EQ(rub.size(), 1u + 20u + 3u + 1u);
    EXPECT_EQ(rub.front().phase, TouchPhase::Began);
    // Index 0 is the touch down, so index 20 is the twentieth move, which must land exactly on the
    // target.
    EXPECT_EQ(rub[20].at, Vec2(200, 0));
    // Rubbing alternates between 6 units right and the target itself; three rubs end at 206, and
    // the lift must happen there rather than at 200.
    EXPECT_EQ(spell({rub.end() - 4, rub.end()}), "M206,0 M200,0 M206,0 E206,0");
}

}  // namespace
