#pragma once
// Holds the two canvases dragged items need: the kitchen's canvas, on which pointer positions
// are measured, and the canvas dragged items are drawn on. The one created last sets them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}
class CanvasFinder;

class CanvasInfo : public engine::Component {
public:
    inline static engine::Ref<engine::Canvas> canvas;
    inline static engine::Ref<engine::Canvas> canvasForDraggedObject;
    engine::Ref<CanvasFinder> canvasFinder;

    void Awake() override;
};
