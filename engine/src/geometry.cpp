// Geometry helpers that need more than a line.
#include "engine/geometry.h"

#include <algorithm>

namespace engine {

// Maps all four corners, since rotation or skew can make any of them the outermost, and returns
// the upright box around them: a 2 by 1 rect turned 90 degrees gives 1 by 2.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.maxX(), r.maxY()}), apply(Vec2{r.minX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
