#pragma once
// The depth-first walk over the enabled canvases that layout, hit-testing and drawing share.
// It lays out each rectangle against its parent's on the way down, keeps the effective
// canvas-group values and clips, and numbers graphics in draw order inside sorting groups.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;

class CanvasWalker {
public:
    // Every hit-testable graphic under the screen point, front-most first.
    static void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // The draw items of every enabled canvas, back to front.
    static void CollectDrawItems(std::vector<UiDrawItem>& out);
    // Lays out every rectangle below a root canvas.
    static void UpdateLayout(Canvas& root);
};

}  // namespace engine
