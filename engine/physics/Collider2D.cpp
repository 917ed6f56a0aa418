/*
 * Gives a scene object its Box2D fixture. Attach puts the shape on the nearest enabled rigid body
 * at or above the object, or on a static body of its own when there is none; the subclasses size
 * it in AddShape and create it through MakeFixture. Setters just mark the collider, so a change
 * reaches Box2D when Attach runs again. Attach releases no earlier fixture, so Detach has to come
 * first.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

namespace engine {

REGISTER_COMPONENT(CircleCollider2D);
REGISTER_COMPONENT(BoxCollider2D);

namespace {
// Transforms turn in degrees, Box2D in radians: 90 becomes about 1.5708.
constexpr float kRadians = 3.14159265358979323846f / 180.0f;

// One factor for both axes, so a circle stays a circle; fabs makes mirrored objects count, and
// scales of 2 and -3 give 3.
float ScaleOf(const Transform& t) {
    Vector3 s = t.lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

// The nearest enabled body on the object or above it.
Rigidbody2D* BodyAbove(GameObject& object) {
    // A disabled body is passed over and the search goes on with the parent.
    for (GameObject* go = &object; go; go = go->parent())
        if (Rigidbody2D* body = go->GetComponent<Rigidbody2D>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}
}  // namespace

void Collider2D::Configure(const FieldReader& fields) {
    fields.Read("isTrigger", trigger);
    fields.Read("offset", shapeOffset);
}

void Collider2D::OnEnable() {
    // No fixture is made here; the mark shows that one is due.
    changed = true;
    Physics2D::Register(*this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(*this);
    Detach();
}

void Collider2D::SetIsTrigger(bool value) {
    trigger = value;
    MarkChanged();
}

void Collider2D::SetOffset(Vector2 value) {
    shapeOffset = value;
    MarkChanged();
}

void Collider2D::MarkChanged() { changed = true; }

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody; }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // False while the collider has no fixture.
    return fixture && fixture->TestPoint(b2Vec2(worldPoint.x, worldPoint.y));
}

void Collider2D::Attach() {
    changed = false;
    Rigidbody2D* body = BodyAbove(gameObject());
    // The rigid body may not have its Box2D body yet, and the shape needs one to sit on.
    if (body && !body->body) body->MakeBody();
    b2Body* target = body ? body->body : nullptr;
    Vector3 at = transform().position();
    if (!target) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(at.x, at.y);
        def.angle = transform().rotationZ() * kRadians;
        ownBody = Physics2D::World().CreateBody(&def);
        target = ownBody;
    }
    float scale = ScaleOf(transform());
    Vector2 offset = shapeOffset * scale;
    if (body) {
        // The shape sits where this object lies on the body's object.
        b2Vec2 local = target->GetLocalPoint(b2Vec2(at.x, at.y));
        // With an unrotated body at (10, 0), this object at (12, 0) and an offset of 0.5 along x,
        // the shape's centre lies at 2.5.
        offset = offset + Vector2{local.x, local.y};
        body->attached.push_back(this);
        rigidbody = body;
    }
    AddShape(*target, offset, scale);
}

void Collider2D::Detach() {
    if (rigidbody) {
        std::erase(rigidbody->attached, this);
        // Other colliders may share this body, so just the one fixture goes; when the Box2D body
        // is gone, its fixtures went with it.
        if (fixture && rigidbody->body) rigidbody->body->DestroyFixture(fixture);
    }
    // Destroying a body destroys its fixtures, so the fixture needs no call of its own here.
    if (ownBody) Physics2D::World().DestroyBody(ownBody);
    ownBody = nullptr;
    fixture = nullptr;
    rigidbody = nullptr;
}

void Collider2D::TakeOverObjectPlace() {
    if (!ownBody) return;
    Vector3 at = transform().position();
    b2Vec2 p = ownBody->GetPosition();
    float angle = transform().rotationZ() * kRadians;
    // Exact comparison works because the body holds the very values it was given; it spares an
    // object at rest the broad-phase update in SetTransform.
    if (p.x == at.x && p.y == at.y && ownBody->GetAngle() == angle) return;
    ownBody->SetTransform(b2Vec2(at.x, at.y), angle);
}

b2Fixture* Collider2D::MakeFixture(b2Body& target, const void* shape) {
    b2FixtureDef def;
    // Box2D copies the shape, so the caller's local variable may go out of scope.
    def.shape = static_cast<const b2Shape*>(shape);
    def.isSensor = trigger;
    def.density = 1.0f;
    def.friction = 0.4f;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture = target.CreateFixture(&def);
    return fixture;
}

// Circle

void CircleCollider2D::Configure(const FieldReader& fields) {
    Collider2D::Configure(fields);
    fields.Read("radius", circleRadius);
}

void CircleCollider2D::SetRadius(float value) {
    circleRadius = value;
    MarkChanged();
}

void CircleCollider2D::AddShape(b2Body& target, Vector2 localOffset, float scale) {
    b2CircleShape shape;
    shape.m_p.Set(localOffset.x, localOffset.y);
    // The lower bound keeps a zero or negative radius from reaching Box2D.
    shape.m_radius = std::max(circleRadius * scale, 0.0001f);
    MakeFixture(target, &shape);
}

// Box

void BoxCollider2D::Configure(const FieldReader& fields) {
    Collider2D::Configure(fields);
    fields.Read("size", boxSize);
}

void BoxCollider2D::SetSize(Vector2 value) {
    boxSize = value;
    MarkChanged();
}

void BoxCollider2D::AddShape(b2Body& target, Vector2 localOffset, float scale) {
    b2PolygonShape shape;
    // SetAsBox takes half sizes: a width of 2 at scale 3 gives 3.
    float hx = std::max(std::fabs(boxSize.x) * scale / 2.0f, 0.0001f);
    float hy = std::max(std::fabs(boxSize.y) * scale / 2.0f, 0.0001f);
    shape.SetAsBox(hx, hy, b2Vec2(localOffset.x, localOffset.y), 0.0f);
    MakeFixture(target, &shape);
}

}  // namespace engine
