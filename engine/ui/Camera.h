#pragma once
// An orthographic camera: what part of the world fills the screen. Screen points are pixels
// with the origin at the bottom-left; the camera's object gives the centre of the view
// (its rotation is not applied). The main camera is the first enabled one tagged
// "MainCamera".
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera final : public Component {
public:
    float orthographicSize = 5.0f;  // half the height of the view, in world units
    bool orthographic = true;       // only orthographic views are supported
    float depth = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // z of a screen point: distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    static Camera* main();
    static std::vector<Camera*> allCameras();

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
