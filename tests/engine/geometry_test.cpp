/*
 * Pins down two pieces of plane geometry: rectangles whose edges belong to them, and affine
 * transforms. Each rectangle test runs a table of named cases against one fixed box and prints the
 * case's name on failure. The transform test compares floats within a tolerance, since sines and
 * cosines are not exact.
 */
#include <gtest/gtest.h>

#include "engine/geometry.h"

using engine::Rect;
using engine::Vec2;

TEST(Rect, ContainsIsInclusiveOnEveryEdge) {
    const Rect box{10, 20, 30, 40};
    struct Case { const char* name; Vec2 p; bool inside; };
    // The box ends at x = 10 + 30 = 40 and y = 20 + 40 = 60, so (40, 60) is its last point.
    const Case cases[] = {
        {"bottom-left corner", {10, 20}, true}, {"top-right corner", {40, 60}, true},
        {"centre", {25, 40}, true},             {"just left", {9.99f, 30}, false},
        {"just above", {20, 60.01f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(box.contains(c.p), c.inside) << c.name;
}

TEST(Rect, IntersectsCountsTouchingAndZeroSizeBoxes) {
    const Rect box{0, 0, 10, 10};
    struct Case { const char* name; Rect other; bool meets; };
    // "strictly below" tops out at -6 + 5.99 = -0.01, just short of the box's edge at 0.
    const Case cases[] = {
        {"overlap", {5, 5, 10, 10}, true},
        {"shared edge", {10, 0, 5, 5}, true},
        {"zero-size inside", {3, 3, 0, 0}, true},
        {"zero-size on the edge", {10, 10, 0, 0}, true},
        {"zero-size beyond", {10.5f, 5, 0, 0}, false},
        {"strictly right", {10.01f, 0, 5, 5}, false},
        {"strictly below", {0, -6, 5, 5.99f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.intersects(c.other), c.meets) << c.name;
        // Meeting must not depend on which box asks.
        EXPECT_EQ(c.other.intersects(box), c.meets) << c.name << " (swapped)";
    }
}

TEST(AffineTransform, InverseUndoesAndRotationTurnsClockwise) {
    const auto t = engine::AffineTransform::translation(5, 7) * engine::AffineTransform::rotation(90) *
                   engine::AffineTransform::scaling(2, 3);
    const Vec2 p{1.5f, -2};
    const Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // A hand pointing up (0, 1) turned 90 degrees clockwise points right.
    const Vec2 r = engine::AffineTransform::rotation(90).apply(Vec2{0, 1});
    EXPECT_NEAR(r.x, 1, 1e-5);
    EXPECT_NEAR(r.y, 0, 1e-5);
}
