#pragma once
// What the renderer draws of the interface this frame: every visible graphic of every
// enabled canvas, back to front (camera canvases by camera depth, then overlay canvases;
// each by sorting order, then hierarchy order: parents before children, earlier siblings
// before later ones). Graphics that draw nothing (RaycastBlocker), hidden mask graphics and
// fully transparent ones are left out.
#include <vector>

#include "engine/ui/UiDrawItem.h"

namespace engine {

class UiDrawList {
public:
    static std::vector<UiDrawItem> Collect();
    static void Collect(std::vector<UiDrawItem>& out);
};

}  // namespace engine
