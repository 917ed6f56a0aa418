#pragma once
// One graphic to draw, as the canvas walk hands it to the renderer: where it lies on screen,
// its final colour and clip, and the graphic itself for its picture or text. Valid until
// the end of the phase that collected it.
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Image;
class Text;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    Graphic::DrawKind kind = Graphic::DrawKind::None;
    const Image* image = nullptr;  // set for images
    const Text* text = nullptr;    // set for texts
    // Screen pixels, origin bottom-left: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
    // of the graphic's rectangle (rotated and mirrored as its transforms are).
    std::array<Vector2, 4> corners;
    // Clamped colour x renderer colour, alpha also x the effective canvas-group alpha.
    Color color;
    // Screen pixels per unit of the graphic's own rectangle (font sizes scale by y).
    Vector2 pixelScale{1.0f, 1.0f};
    bool clipped = false;  // draw only inside clip (screen pixels)
    Rect clip;
    int sortingOrder = 0;
    bool overlay = true;
};

}  // namespace engine
