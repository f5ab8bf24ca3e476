// Free space on one square atlas page: rectangles are taken and given back
// as images come and go. Guillotine packing: a rectangle is cut from the
// smallest free one it fits, the rest splits in two; freed space merges
// with neighbours it lines up with.
//
//   engine::AtlasPacker page(2048);
//   std::optional<engine::PixelRect> r = page.take(768, 1024);   // nullopt: full
//   page.give(*r);
#pragma once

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

    std::optional<PixelRect> take(int w, int h);
    void give(PixelRect r);
    int size() const { return size_; }
    // True when nothing is taken.
    bool empty() const;

private:
    void merge();

    int size_;
    std::vector<PixelRect> free_;
};

}  // namespace engine
