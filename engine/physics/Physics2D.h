#pragma once
// The one 2D world (Box2D). The runtime steps it once per fixed step, right after that step's
// FixedUpdate calls: bodies take over positions set on their objects, the world advances by
// Time::fixedDeltaTime, objects take the bodies' places, then the contacts that began or ended
// are sent to their colliders' objects (ICollisionHandler2D), enter before exit, in the order
// Box2D found them. A collider destroyed or disabled before its notification receives nothing
// and is named to nobody.
#include <vector>

#include "engine/core/Vector2.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    static inline Vector2 gravity{0.0f, -9.81f};
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    // The topmost collider at a world point (the one drawn last), or none.
    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);

    // One fixed step (the runtime calls this).
    static void Simulate(float step);
    // Bodies now in the world (tests, benchmarks).
    static int bodyCount();

    static b2World& World();

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    // Bodies and shapes take over what changed on their objects since the last step.
    static void Sync();
    static void Register(Collider2D& collider);
    static void Unregister(Collider2D& collider);
    static void Register(Rigidbody2D& body);
    static void Unregister(Rigidbody2D& body);
};

}  // namespace engine
