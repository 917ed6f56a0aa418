#pragma once
// One graphic under a screen point, as a hit test found it.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;

struct RaycastResult {
    Ref<Graphic> graphic;
    Ref<Camera> eventCamera;  // none for overlay canvases
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingOrder = 0;  // of the graphic's sorting canvas
    int depth = 0;         // draw order inside that canvas (later is in front)
    int index = 0;         // place in the hit list, 0 front-most

    GameObject* gameObject() const { return graphic ? &graphic->gameObject() : nullptr; }
    bool isValid() const { return bool(graphic); }
};

}  // namespace engine
