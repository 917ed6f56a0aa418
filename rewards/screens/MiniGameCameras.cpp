/*
 * Three independent camera components: one sets the orthographic size once at the start, the other
 * two work every frame. Size and zoom act on a camera on their own object, or on the main camera
 * if there is none. The parallax layer follows the main camera it found at its start.
 */
#include "rewards/screens/MiniGameCameras.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"

REGISTER_COMPONENT(CameraFixAspectRatio);
REGISTER_COMPONENT(CameraPinchToZoom);
REGISTER_COMPONENT(ParallaxScrolling);

namespace {
engine::Camera* CameraOf(const engine::Component& c) {
    engine::Camera* own = c.GetComponent<engine::Camera>();
    return own ? own : engine::Camera::main();
}
}  // namespace

// An aspect of 0.5625 becomes 56.25, then 56, then 0.56.
double CameraFixAspectRatio::RoundedAspect(float aspect) { return std::nearbyint(double(aspect) * 100.0) / 100.0; }

void CameraFixAspectRatio::Start() {
    engine::Camera* camera = CameraOf(*this);
    if (!camera) return;
    // Comparing whole hundredths avoids testing floating-point values for equality. Shapes other
    // than 60 and 56 keep the size the camera already has.
    const long hundredths = std::lround(RoundedAspect(camera->aspect()) * 100.0);
    if (hundredths == 60) camera->orthographicSize = 5.0f;
    else if (hundredths == 56) camera->orthographicSize = 4.6f;
}

void CameraPinchToZoom::Configure(const engine::FieldReader& fields) { fields.Read("orthoZoomSpeed", orthoZoomSpeed); }

void CameraPinchToZoom::Update() {
    if (engine::Input::touchCount() != 2) return;
    engine::Camera* camera = CameraOf(*this);
    if (!camera) return;
    engine::Touch a = engine::Input::GetTouch(0);
    engine::Touch b = engine::Input::GetTouch(1);
    // A position minus its delta is where the finger was before this move. Fingers spreading from
    // 100 to 120 apart give (100 - 120) * 0.5 = -10 at the default speed, so the size shrinks and
    // the view zooms in, within the limits.
    const float before = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = engine::Vector2::Distance(a.position, b.position);
    camera->orthographicSize = std::clamp(camera->orthographicSize + (before - now) * orthoZoomSpeed, MinSize, MaxSize);
}

void ParallaxScrolling::Configure(const engine::FieldReader& fields) { fields.Read("parallaxFactor", parallaxFactor); }

void ParallaxScrolling::Start() {
    camera = engine::Camera::main();
    // Without this starting point the first Update would take the camera's whole position as a
    // move.
    if (camera) previousCameraTransform = camera->transform().position();
}

void ParallaxScrolling::Update() {
    engine::Camera* main = camera.Get();
    // A factor of 0 leaves the layer still, since the step below divides by it.
    if (!main || parallaxFactor == 0.0f) return;
    engine::Vector3 now = main->transform().position();
    engine::Vector3 at = transform().position();
    // With a factor of 4 a camera move of 2 shifts the layer by 0.5; y and z stay as they are.
    at.x += (now.x - previousCameraTransform.x) / parallaxFactor;
    transform().SetPosition(at);
    previousCameraTransform = now;
}
