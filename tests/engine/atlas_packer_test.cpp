// Packing a page: taken rectangles never overlap, keep to the page's top
// left, and space given back is taken again before the corner widens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/atlas_packer.h"

namespace {

using engine::AtlasPacker;
using engine::PixelRect;

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const PixelRect& r, const PixelRect& corner) { return r.x + r.w <= corner.w && r.y + r.h <= corner.h; }

struct Picture {
    int w, h;
};

// A screen's pictures (clear border included), in the order it asks for
// them: taking the smallest free piece each time spreads them over 2.8
// times their area.
const Picture kScreen[] = {{164, 164}, {36, 84},   {124, 84}, {404, 504}, {124, 504},
                           {304, 104}, {124, 64},  {304, 104}, {124, 144}};

TEST(AtlasPacker, KeepsAScreensPicturesInATightCorner) {
    AtlasPacker page(2048);
    std::vector<PixelRect> taken;
    long area = 0;
    for (const Picture& p : kScreen) {
        auto r = page.take(p.w, p.h);
        ASSERT_TRUE(r);
        for (const PixelRect& other : taken) EXPECT_FALSE(overlap(*r, other));
        taken.push_back(*r);
        area += long(p.w) * long(p.h);
    }
    const PixelRect corner = page.used();
    for (const PixelRect& r : taken) EXPECT_TRUE(inside(r, corner));
    EXPECT_LE(long(corner.w) * long(corner.h), area * 3 / 2) << corner.w << " x " << corner.h;
}

TEST(AtlasPacker, TakesSpaceGivenBackBeforeWideningAndForgetsTheCornerWhenEmpty) {
    AtlasPacker page(1024);
    const auto a = page.take(300, 200), b = page.take(300, 200);
    ASSERT_TRUE(a && b);
    const PixelRect corner = page.used();
    page.give(*a);
    const auto again = page.take(300, 200);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *a);
    EXPECT_EQ(page.used(), corner);

    page.give(*again);
    page.give(*b);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(page.used(), (PixelRect{0, 0, 0, 0}));
    EXPECT_FALSE(page.take(1025, 10));
    EXPECT_EQ(page.take(1024, 1024), (PixelRect{0, 0, 1024, 1024}));
}

}  // namespace
