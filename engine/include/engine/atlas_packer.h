// Free space on one square atlas page: rectangles are taken and given back
// as images come and go. Guillotine packing: a rectangle is cut from the
// free one that least widens the page's used corner (the smallest such one
// on a tie), the rest splits in two; freed space merges with neighbours it
// lines up with. Kept to the top left, a page's texture need only cover
// that corner, and grow with it.
//
//   engine::AtlasPacker page(2048);
//   std::optional<engine::PixelRect> r = page.take(768, 1024);   // nullopt: full
//   page.used();   // {0, 0, 768, 1024}: all taken lies inside
//   page.give(*r);
#pragma once

#include <climits>
#include <optional>
#include <vector>

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

class AtlasPacker {
public:
    explicit AtlasPacker(int size) : size_(size), free_{{0, 0, size, size}} {}

    // Only a spot inside the top-left `withinW` x `withinH`, when given.
    std::optional<PixelRect> take(int w, int h, int withinW = INT_MAX, int withinH = INT_MAX);
    void give(PixelRect r);
    int size() const { return size_; }
    // True when nothing is taken.
    bool empty() const;
    // The top-left corner everything taken since the page was last empty
    // lies in (space given back does not shrink it).
    PixelRect used() const { return {0, 0, usedW_, usedH_}; }
    // The side of a texture that covers `used` pixels of a side: rounded up
    // to a step of kTextureStep, at most the page (each growth of a texture
    // makes a new one and copies the old one onto it).
    int textureSide(int used) const;
    static constexpr int kTextureStep = 64;

private:
    void merge();

    int size_;
    std::vector<PixelRect> free_;
    int usedW_ = 0, usedH_ = 0;
};

}  // namespace engine
