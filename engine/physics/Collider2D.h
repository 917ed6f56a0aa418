#pragma once
// A shape of the 2D world: a circle or a box, solid or a trigger area. It joins the nearest
// enabled Rigidbody2D on its object or above it, or else stands still on a static body of its
// own. Sizes are in the object's own units, scaled by its world scale.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class b2Fixture;
class b2Body;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    Vector2 offset() const { return shapeOffset; }
    void SetOffset(Vector2 value);
    // The body this collider is attached to; none for one on its own static body.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the shape.
    bool OverlapPoint(Vector2 worldPoint) const;

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Rebuilds the fixture at the next step.
    void MarkChanged();

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    virtual void AddShape(b2Body& target, Vector2 localOffset, float scale) = 0;
    void Attach();
    void Detach();
    // Before a step: an unattached collider's static body follows its object.
    void TakeOverObjectPlace();

    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;      // the static body of an unattached collider
    Rigidbody2D* rigidbody = nullptr;
    bool trigger = false;
    Vector2 shapeOffset;
    bool changed = true;

protected:
    b2Fixture* MakeFixture(b2Body& target, const void* shape);
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return circleRadius; }
    void SetRadius(float value);

    void Configure(const FieldReader& fields) override;

private:
    void AddShape(b2Body& target, Vector2 localOffset, float scale) override;
    float circleRadius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return boxSize; }
    void SetSize(Vector2 value);

    void Configure(const FieldReader& fields) override;

private:
    void AddShape(b2Body& target, Vector2 localOffset, float scale) override;
    Vector2 boxSize{1.0f, 1.0f};
};

}  // namespace engine
