// Guillotine packing of one atlas page.
#include "engine/atlas_packer.h"

#include <algorithm>

namespace engine {

// Hands out rectangles of a square page from a list of free ones. Taking one cuts the request from
// the origin corner of a free rectangle and puts up to two leftovers back on the list. Giving one
// back joins it with its neighbours, and the used corner shrinks only when the whole page is free
// again. Callers must return each rectangle once and unchanged, or free areas would overlap.
std::optional<PixelRect> AtlasPacker::take(int w, int h, int withinW, int withinH) {
    if (w <= 0 || h <= 0) return std::nullopt;
    // Of the free rectangles it fits: the one that least grows the used
    // corner, then the smallest.
    int best = -1;
    long bestCorner = 0, bestArea = 0;
    for (size_t i = 0; i < free_.size(); ++i) {
        const PixelRect& f = free_[i];
        if (f.w < w || f.h < h || f.x + w > withinW || f.y + h > withinH) continue;
        const long corner = long(std::max(usedW_, f.x + w)) * long(std::max(usedH_, f.y + h));
        const long area = long(f.w) * long(f.h);
        if (best < 0 || corner < bestCorner || (corner == bestCorner && area < bestArea)) {
            best = int(i);
            bestCorner = corner;
            bestArea = area;
        }
    }
    if (best < 0) return std::nullopt;
    const PixelRect f = free_[size_t(best)];
    free_.erase(free_.begin() + best);
    usedW_ = std::max(usedW_, f.x + w);
    usedH_ = std::max(usedH_, f.y + h);
    // Split along the longer leftover so the bigger piece stays whole.
    PixelRect right{f.x + w, f.y, f.w - w, h}, below{f.x, f.y + h, f.w, f.h - h};
    // A 30x20 request in a free 100x50 leaves 70 beside and 30 below, so the right piece is 70x50
    // and the lower one 30x30.
    if (f.w - w > f.h - h) {
        right = {f.x + w, f.y, f.w - w, f.h};
        below = {f.x, f.y + h, w, f.h - h};
    }
    if (right.w > 0 && right.h > 0) free_.push_back(right);
    if (below.w > 0 && below.h > 0) free_.push_back(below);
    return PixelRect{f.x, f.y, w, h};
}

void AtlasPacker::give(PixelRect r) {
    if (r.w <= 0 || r.h <= 0) return;
    free_.push_back(r);
    merge();
    if (empty()) usedW_ = usedH_ = 0;
}

void AtlasPacker::merge() {
    // Each join erases an entry and shifts the indexes, so the scan starts over until no pair
    // shares a full edge.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < free_.size() && !merged; ++i) {
            for (size_t j = 0; j < free_.size() && !merged; ++j) {
                if (i == j) continue;
                PixelRect& a = free_[i];
                const PixelRect& b = free_[j];
                if (a.y == b.y && a.h == b.h && a.x + a.w == b.x) {
                    a.w += b.w;
                } else if (a.x == b.x && a.w == b.w && a.y + a.h == b.y) {
                    a.h += b.h;
                } else {
                    continue;
                }
                free_.erase(free_.begin() + long(j));
                merged = true;
            }
        }
    }
}

// Rounds up to whole texture steps, at least one, and never beyond the page side.
int AtlasPacker::textureSide(int used) const {
    return std::min(size_, std::max(1, (used + kTextureStep - 1) / kTextureStep) * kTextureStep);
}

bool AtlasPacker::empty() const {
    return free_.size() == 1 && free_[0] == PixelRect{0, 0, size_, size_};
}

}  // namespace engine
