#pragma once
// Conversions between screen points and rectangles. The camera is the canvas's event camera
// (none for overlay canvases, where world units are screen pixels).
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the rectangle's own space; false when the rectangle is collapsed.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint, Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 worldPoint);
    // The event camera of the canvas over an object (none: overlay, or no canvas).
    static Camera* EventCameraFor(const GameObject& object);
    // The screen point at the centre of an object's rectangle, through its canvas's camera.
    static Vector2 ScreenCenterOf(RectTransform& rect);
};

}  // namespace engine
