#pragma once
// Turns what the interface draws this frame (every enabled canvas, back to front) and the
// particle systems into draw commands in reference space, and picks the background from
// the main camera.
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/UiDrawItem.h"
#include "platform/sdl/DrawList.h"

namespace engine {

class CanvasDrawer {
public:
    void Collect(DrawList& list, Color& background);
    // One interface item as a command (screen pixels from the bottom left of a 1920 x 1080
    // screen to reference space); false when it draws nothing.
    static bool ToCommand(const UiDrawItem& item, DrawCommand& out);

private:
    std::vector<UiDrawItem> items;
    std::vector<DrawCommand> worldParticles;
    std::vector<DrawCommand> canvasParticles;
};

}  // namespace engine
