/*
 * Works out the scale and the centred viewport on Resize, which the conversions between window and
 * reference points then read.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Letterbox::Resize(int windowWidth, int windowHeight) {
    // At least one pixel, so scale stays above zero and ToReference can divide by it.
    windowW = std::max(windowWidth, 1);
    windowH = std::max(windowHeight, 1);
    // A 1280x1024 window gives min(0.667, 0.948) = 0.667: a viewport of 1280x720 at y 152.
    scale = std::min(windowW / kReferenceWidth, windowH / kReferenceHeight);
    // Whole pixels, so that the bars have clean edges.
    viewport.w = std::round(kReferenceWidth * scale);
    viewport.h = std::round(kReferenceHeight * scale);
    viewport.x = std::floor((windowW - viewport.w) / 2.0f);
    viewport.y = std::floor((windowH - viewport.h) / 2.0f);
}

Vector2 Letterbox::ToReference(Vector2 p) const {
    return {(p.x - viewport.x) / scale, (p.y - viewport.y) / scale};
}

Vector2 Letterbox::ToWindow(Vector2 p) const { return {viewport.x + p.x * scale, viewport.y + p.y * scale}; }

ScreenRect Letterbox::ToWindow(const ScreenRect& r) const {
    return {viewport.x + r.x * scale, viewport.y + r.y * scale, r.w * scale, r.h * scale};
}

}  // namespace engine
