#pragma once
// A body of the 2D world on Box2D. The body is made when the component is enabled and taken
// down when it is disabled; its object's world position and z rotation follow the body after
// each step, and a position set on the object by code is taken over before the next step.
// Units are world units and seconds; gravity scale multiplies Physics2D::gravity.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType() const { return type; }
    void SetBodyType(RigidbodyType2D value);
    bool isKinematic() const { return type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    float gravityScale() const { return gravity; }
    void SetGravityScale(float value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Torque in Box2D's units (newton-metres of the world's units).
    void AddTorque(float torque);
    Vector2 position() const;

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    void MakeBody();
    void DropBody();
    // Before a step: a place set on the object by code moves the body there.
    void TakeOverObjectPlace();
    // After a step: the object goes where the body is.
    void PlaceObject();

    b2Body* body = nullptr;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float gravity = 1.0f;
    Vector2 pendingVelocity;
    float pendingAngular = 0.0f;
    Vector3 lastPosition;   // where the body last put its object
    float lastRotation = 0.0f;
    std::vector<Collider2D*> attached;
};

}  // namespace engine
