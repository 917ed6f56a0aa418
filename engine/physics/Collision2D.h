#pragma once
// What a collision or trigger notification tells its receiver, and the receiver's interface.
// Notifications are sent in the fixed step that found the contact, right after the world's
// step, to the components of each collider's own object that implement ICollisionHandler2D.
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own
    GameObject* gameObject = nullptr;     // the other collider's object
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, none when static
    Vector2 relativeVelocity;
};

class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(Collision2D& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace engine
