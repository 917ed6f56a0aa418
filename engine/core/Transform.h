#pragma once
// Where an object sits: local position, z rotation and scale under its parent.
#include "engine/core/Vector3.h"
#include "engine/core/Watched.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    // Watched: a change counts (WatchedChanges), so hit-tests notice it.
    WatchedVector3 localPosition;
    WatchedFloat localRotationZ = 0.0f;  // degrees
    WatchedVector3 localScale = Vector3::one();

    GameObject& gameObject() const { return owner; }
    Transform* parent() const;

    // World values, through every parent.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    GameObject& owner;
};

}  // namespace engine
