/*
 * Converts between screen points and rectangles by way of world space. The local conversion builds
 * on the world one, and the containment test on the local one, so a collapsed rectangle makes all
 * three return false. With no camera, world x, y are taken as screen pixels unchanged.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A zero x or y scale anywhere up the chain flattens the rectangle and leaves no usable inverse
// for the local conversion. Scale z is not looked at.
bool Collapsed(const GameObject& go) {
    for (const GameObject* at = &go; at; at = at->parent()) {
        const Vector3& s = at->transform().localScale;
        if (s.x == 0.0f || s.y == 0.0f) return true;
    }
    return false;
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screen, Camera* camera,
                                                              Vector3& world) {
    if (Collapsed(rect.gameObject())) return false;
    float z = rect.transform().position().z;
    if (camera) {
        Vector3 w = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
        world = {w.x, w.y, z};
    } else {
        world = {screen.x, screen.y, z};
    }
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen, Camera* camera,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    // Layout may still move the transform, so it has to run before the inverse is taken.
    rect.Refresh();
    Vector3 l = rect.transform().InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen, Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Camera* RectTransformUtility::EventCameraFor(const GameObject& object) {
    // The nearest enabled canvas decides, starting with the object itself; disabled ones are
    // passed over.
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (Canvas* c = Canvas::On(*at); c && c->enabled()) return c->eventCamera();
    }
    return nullptr;
}

Vector2 RectTransformUtility::ScreenCenterOf(RectTransform& rect) {
    std::array<Vector3, 4> corners = rect.GetWorldCorners();
    // Opposite corners average to the middle of the rectangle wherever its pivot lies.
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return WorldToScreenPoint(EventCameraFor(rect.gameObject()), centre);
}

}  // namespace engine
