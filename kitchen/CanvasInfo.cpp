/*
 * Looks upwards for the kitchen's canvas and downwards for the finder that marks the drag canvas;
 * without a finder, canvasForDraggedObject keeps its earlier value.
 */
#include "kitchen/CanvasInfo.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "presentation/CanvasFinder.h"

REGISTER_COMPONENT(CanvasInfo);

void CanvasInfo::Awake() {
    canvas = GetComponentInParent<engine::Canvas>();
    canvasFinder = GetComponentInChildren<CanvasFinder>();
    if (CanvasFinder* finder = canvasFinder.Get()) canvasForDraggedObject = finder->gameObject().GetComponent<engine::Canvas>();
}
