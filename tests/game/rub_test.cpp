// A rub's counts: which move says nearly, which finishes, and what a target
// whose opacity is off the count does.
#include <gtest/gtest.h>

#include <memory>

#include "Rub.h"

namespace {

struct Tally {
    int nearlyOn = 0;  // the move that said nearly (0: none)
    int doneOn = 0;    // the first move that said done
    int opacityDone = -1;
    int opacityAfter = -1;  // after one more move past done
    Rub::Move after = Rub::Move::Less;
};

Tally rubOut(const Rub& rub, int start) {
    auto target = engine::Node::create();
    target->setOpacity(start);
    Tally t;
    for (int move = 1; move <= 1000 && t.doneOn == 0; ++move) {
        const Rub::Move m = rub.move(target.get());
        if (m == Rub::Move::Nearly) {
            EXPECT_EQ(t.nearlyOn, 0) << "nearly said twice";
            t.nearlyOn = move;
        }
        if (m == Rub::Move::Done) t.doneOn = move;
    }
    t.opacityDone = target->opacity();
    t.after = rub.move(target.get());
    t.opacityAfter = target->opacity();
    return t;
}

}  // namespace

TEST(RubTest, CountsItsMovesFromTheStartOpacity) {
    const Rub wipeAway{255, -3, 84, 85, 0};
    const Rub rubOn{0, 1, 244, 246, 255};
    struct Case {
        const char* name;
        Rub rub;
        int start;
        int nearlyOn, doneOn, left;
    };
    const Case cases[] = {
        {"wiped away from whole", wipeAway, 255, 84, 85, 0},
        {"rubbed on from clear, jumping to whole", rubOn, 0, 244, 246, 255},
        // A fade that ran in between leaves the opacity on the count, further on.
        {"wiped away from part-way on the count", wipeAway, 30, 9, 10, 0},
        // Off the count the rub never says nearly, and still finishes.
        {"wiped away from off the count", wipeAway, 100, 0, 34, 0},
        {"rubbed on from past the last move", rubOn, 250, 0, 1, 255},
        {"a whole target wiped by one move", Rub{255, -255, 1, 2, 0}, 255, 1, 2, 0},
    };
    for (const Case& c : cases) {
        const Tally t = rubOut(c.rub, c.start);
        EXPECT_EQ(t.nearlyOn, c.nearlyOn) << c.name;
        EXPECT_EQ(t.doneOn, c.doneOn) << c.name;
        EXPECT_EQ(t.opacityDone, c.left) << c.name;
        // Every later move finishes again and leaves it as it is.
        EXPECT_EQ(t.after, Rub::Move::Done) << c.name;
        EXPECT_EQ(t.opacityAfter, c.left) << c.name;
    }
}
