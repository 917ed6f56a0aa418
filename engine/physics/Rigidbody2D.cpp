/*
 * Ties a component to a Box2D body that exists only between a Sync and the next disable. Enabling
 * merely registers the component; Physics2D::Sync then calls MakeBody, and later
 * TakeOverObjectPlace before each step, with PlaceObject following it. Setters store their value
 * and pass it to the body if there is one, so they also work before the body is made. Angles are
 * degrees outside and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody2D);

namespace {
// Radians in one degree: multiply on the way into Box2D, divide on the way out. 90 degrees becomes
// about 1.5708.
constexpr float kRadians = 3.14159265358979323846f / 180.0f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

// Sets fields only; a body that already exists is not changed. An unknown kind leaves the type as
// it was.
void Rigidbody2D::Configure(const FieldReader& fields) {
    std::string kind;
    if (fields.Read("bodyType", kind)) {
        if (kind == "Kinematic") type = RigidbodyType2D::Kinematic;
        else if (kind == "Static") type = RigidbodyType2D::Static;
        else if (kind == "Dynamic") type = RigidbodyType2D::Dynamic;
        else Log::Warning("Rigidbody2D: unknown body type \"" + kind + "\", a dynamic body is made");
    }
    fields.Read("gravityScale", gravity);
}

void Rigidbody2D::OnEnable() { Physics2D::Register(*this); }

void Rigidbody2D::OnDisable() {
    Physics2D::Unregister(*this);
    DropBody();
}

void Rigidbody2D::MakeBody() {
    b2BodyDef def;
    def.type = ToBox2D(type);
    Vector3 at = transform().position();
    def.position.Set(at.x, at.y);
    def.angle = transform().rotationZ() * kRadians;
    def.gravityScale = gravity;
    def.linearVelocity.Set(pendingVelocity.x, pendingVelocity.y);
    def.angularVelocity = pendingAngular * kRadians;
    body = Physics2D::World().CreateBody(&def);
    // Remembered so that the next TakeOverObjectPlace sees no move and leaves the new body alone.
    lastPosition = at;
    lastRotation = transform().rotationZ();
}

void Rigidbody2D::DropBody() {
    if (!body) return;
    // Colliders on this body are left without a fixture; they find a body again at the next step.
    for (Collider2D* collider : attached) {
        collider->fixture = nullptr;
        collider->rigidbody = nullptr;
        collider->changed = true;
    }
    attached.clear();
    // Read while the body still exists, so that a body made after re-enabling starts with the same
    // motion.
    pendingVelocity = velocity();
    pendingAngular = angularVelocity();
    Physics2D::World().DestroyBody(body);
    body = nullptr;
}

void Rigidbody2D::TakeOverObjectPlace() {
    Vector3 at = transform().position();
    float rotation = transform().rotationZ();
    // Exact comparison works because PlaceObject stores what the transform itself returned. A
    // change of z alone moves nothing.
    if (at.x == lastPosition.x && at.y == lastPosition.y && rotation == lastRotation) return;
    body->SetTransform(b2Vec2(at.x, at.y), rotation * kRadians);
    // A sleeping body is not simulated, so one moved by code has to be woken to fall or collide
    // from its new place.
    body->SetAwake(true);
    lastPosition = at;
    lastRotation = rotation;
}

void Rigidbody2D::PlaceObject() {
    if (!body || type == RigidbodyType2D::Static) return;
    b2Vec2 p = body->GetPosition();
    // Starts from the object's own position so that its z survives; Box2D knows only x and y.
    Vector3 at = transform().position();
    at.x = p.x;
    at.y = p.y;
    transform().SetPosition(at);
    transform().SetRotationZ(body->GetAngle() / kRadians);
    // Read back from the transform, not from the body: any rounding there would otherwise look
    // like a move made by code.
    lastPosition = transform().position();
    lastRotation = transform().rotationZ();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    type = value;
    if (body) {
        body->SetType(ToBox2D(value));
        body->SetAwake(true);
    }
}

void Rigidbody2D::SetGravityScale(float value) {
    gravity = value;
    if (body) body->SetGravityScale(value);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body) return pendingVelocity;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 value) {
    pendingVelocity = value;
    if (body) {
        body->SetLinearVelocity(b2Vec2(value.x, value.y));
        body->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body ? body->GetAngularVelocity() / kRadians : pendingAngular;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngular = degreesPerSecond;
    if (body) body->SetAngularVelocity(degreesPerSecond * kRadians);
}

void Rigidbody2D::AddTorque(float torque) {
    // Without a body the torque is dropped, not kept for later as velocities are.
    if (!body) return;
    body->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::position() const {
    if (!body) {
        Vector3 at = transform().position();
        return {at.x, at.y};
    }
    b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
}

}  // namespace engine
