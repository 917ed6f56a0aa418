#pragma once
// What one pointer (a finger or a mouse button) is doing, passed to every pointer handler.
// Kept by the EventSystem per pointer id across frames; object references are weak handles.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
public:
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    int pointerId = kMouseLeft;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;          // movement since this pointer's previous event
    Vector2 pressPosition;
    Vector2 scrollDelta;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // the object that took the press (its down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerDrag;      // the object that receives drag events
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may turn it off (sliders)
    int clickCount = 0;
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }

    // Whether the pointer is held down (kept by the EventSystem).
    bool pressed = false;
};

}  // namespace engine
