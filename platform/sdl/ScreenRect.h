#pragma once
// An axis-aligned rectangle on screen: top-left corner and size, y down.
#include <algorithm>

namespace engine {

struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool Contains(float px, float py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    // The common part of two rectangles; empty (zero size) when they do not meet.
    ScreenRect Intersect(const ScreenRect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(r - l, 0.0f), std::max(b - t, 0.0f)};
    }
    bool empty() const { return w <= 0.0f || h <= 0.0f; }
};

}  // namespace engine
