#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vector3 RotateBy(Vector3 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Most transforms are not rotated: that test stays where the point is carried.
inline Vector3 Rotate(Vector3 v, float degrees) { return degrees == 0.0f ? v : RotateBy(v, degrees); }

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vector3 inParent = Rotate(scaled, localRotationZ) + localPosition;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

namespace {

// The parent's transform, read in place (Transform::parent is a call out of the library).
inline const Transform* Above(const Transform& t) {
    const GameObject* p = t.gameObject().parent();
    return p ? &p->transform() : nullptr;
}

// One level of the way down: the point in the parent's space into this transform's. A scale of
// one divides nothing: a / 1 is a.
[[gnu::always_inline]] inline Vector3 IntoLocal(const Transform& t, Vector3 inParent) {
    Vector3 v = Rotate(inParent - t.localPosition, -t.localRotationZ);
    const Vector3 s = t.localScale;
    if (s.x == 1.0f && s.y == 1.0f && s.z == 1.0f) return v;
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

}  // namespace

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The chain is gathered, then walked down from its top: the same steps, in the same order,
    // as each parent converting the point for its child. Above a long chain's gathered part, the
    // rest converts the point first.
    constexpr int kChain = 32;
    const Transform* chain[kChain];
    int n = 0;
    const Transform* t = this;
    for (; t && n < kChain; t = Above(*t)) chain[n++] = t;
    Vector3 v = t ? t->InverseTransformPoint(world) : world;
    while (n > 0) v = IntoLocal(*chain[--n], v);
    return v;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition.get();
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Above(*this);
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
    const Transform* p = parent();
    return p ? p->rotationZ() + localRotationZ : localRotationZ.get();
}

void Transform::SetRotationZ(float worldDegrees) {
    const Transform* p = parent();
    localRotationZ = p ? worldDegrees - p->rotationZ() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale;
    Vector3 ps = p->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

}  // namespace engine
