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
    // Every hit-testable graphic under the screen point, front-most first: from a flat list
    // of each node's layout, which follows the walk tree where the hierarchy changed and is
    // worked out again in place for the nodes whose watched values changed.
    static void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // The same answer by walking the hierarchy's objects themselves, from a tree made anew
    // (what the list must match).
    static void RaycastByWalk(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // How often the flat list was made (for tests and benchmarks).
    static unsigned long long HitListBuilds();
    // How often some of its entries were worked out again in place (for tests and benchmarks).
    static unsigned long long HitListRefreshes();
    // How often it followed a walk tree made again in part (for tests and benchmarks).
    static unsigned long long HitListFollows();
    // How often the walk tree was made anew, and made again in part after a hierarchy change.
    static unsigned long long WalkTreeBuilds();
    static unsigned long long WalkTreeUpdates();
    // The draw items of every enabled canvas, back to front.
    static void CollectDrawItems(std::vector<UiDrawItem>& out);
    // Lays out every rectangle below a root canvas.
    static void UpdateLayout(Canvas& root);
};

}  // namespace engine
