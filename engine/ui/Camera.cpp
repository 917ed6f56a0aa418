/*
 * Converts points between world, viewport (0..1 across the screen) and pixel spaces, and keeps the
 * list of enabled cameras that the two static look-ups search. The viewport is the middle step:
 * world to screen and screen to world each chain two of the conversions. OnEnable and OnDisable
 * maintain the shared list of handles in the order of enabling, and the look-ups drop dead handles
 * before they filter it.
 */
#include "engine/ui/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Screen.h"

namespace engine {

REGISTER_COMPONENT(Camera);

namespace {
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> list;
    return list;
}
void Prune() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Camera>& r) { return !r; }), list.end());
}
}  // namespace

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

// With orthographicSize 5 on a 1920 x 1080 screen the view is 10 units high and about 17.78 wide,
// so a point 5 units above the camera gets y = 5 / 10 + 0.5 = 1, the top edge. orthographicSize
// and the screen's sides must not be zero, since they end up as divisors.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = transform().position();
    float h = orthographicSize * 2.0f;
    float w = h * aspect();
    return {(world.x - c.x) / w + 0.5f, (world.y - c.y) / h + 0.5f, world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 c = transform().position();
    float h = orthographicSize * 2.0f;
    float w = h * aspect();
    return {c.x + (viewport.x - 0.5f) * w, c.y + (viewport.y - 0.5f) * h, c.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
    // Dead handles have to go first, as the loop dereferences each ref without testing it.
    Prune();
    for (auto& ref : Enabled()) {
        if (ref->isActiveAndEnabled() && ref->gameObject().CompareTag("MainCamera")) return ref.Get();
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    Prune();
    std::vector<Camera*> list;
    for (auto& ref : Enabled())
        if (ref->isActiveAndEnabled()) list.push_back(ref.Get());
    return list;
}

void Camera::Configure(const FieldReader& f) {
    f.Read("orthographicSize", orthographicSize);
    f.Read("depth", depth);
    f.Read("nearClipPlane", nearClipPlane);
    f.Read("farClipPlane", farClipPlane);
    f.Read("backgroundColor", backgroundColor);
    f.Read("orthographic", orthographic);  // read, but every view is orthographic
}

void Camera::OnEnable() {
    Prune();
    Enabled().emplace_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; }),
               list.end());
}

}  // namespace engine
