#pragma once
// The mini-game's camera helpers: a size fixed for two phone shapes, pinch zoom with two
// fingers, and a layer that follows the camera's sideways moves at a fraction of them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
}

class CameraFixAspectRatio : public engine::Component {
public:
    // The camera's aspect ratio rounded to two decimals, halves to even.
    static double RoundedAspect(float aspect);
    void Start() override;
};

class CameraPinchToZoom : public engine::Component {
public:
    static constexpr float MinSize = 100.0f;
    static constexpr float MaxSize = 156.0849f;

    float orthoZoomSpeed = 0.5f;

    void Configure(const engine::FieldReader& fields) override;
    void Update() override;
};

class ParallaxScrolling : public engine::Component {
public:
    float parallaxFactor = 1.0f;
    engine::Vector3 previousCameraTransform;
    engine::Ref<engine::Camera> camera;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void Update() override;
};
