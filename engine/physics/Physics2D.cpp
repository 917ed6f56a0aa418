/*
 * Drives a single Box2D world and turns its contacts into calls on components. Simulate has Sync
 * bring bodies and fixtures in line with their objects, steps the world, copies body places back
 * and then lets Dispatch hand each queued note to both sides through Send. Point queries run the
 * same Sync, so they also see what moved since the last step. State owns the world, the notes and
 * the lists of registered bodies and colliders.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Holds Refs because a collider may be destroyed between the report and Dispatch; Get then gives
// null.
struct ContactNote {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool began = true;
    bool trigger = false;
    Vector2 relativeVelocity;
};

// The cast holds only while a fixture's user data is a Collider2D pointer or zero; callers check
// for null.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Box2D reports contacts while it steps (and while bodies are taken down); nothing may change
// the world then, so the notes wait for the end of the step.
class ContactQueue final : public b2ContactListener {
public:
    std::vector<ContactNote> notes;

    void BeginContact(b2Contact* contact) override { Note(contact, true); }
    void EndContact(b2Contact* contact) override { Note(contact, false); }

private:
    void Note(b2Contact* contact, bool began) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        ContactNote note{Ref<Collider2D>(a), Ref<Collider2D>(b), began,
                         contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(), {}};
        // Read at the report, since solving the contact can change both velocities before the note
        // is sent.
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        note.relativeVelocity = {va.x - vb.x, va.y - vb.y};
        notes.push_back(std::move(note));
    }
};

struct WorldState {
    b2World world{b2Vec2(0.0f, -9.81f)};
    ContactQueue contacts;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    WorldState() { world.SetContactListener(&contacts); }
};

WorldState& State() {
    static WorldState state;
    return state;
}

bool Receives(Collider2D* c) { return c && c->isActiveAndEnabled(); }

void Send(Collider2D& self, Collider2D& other, const ContactNote& note, bool selfIsA) {
    std::vector<ICollisionHandler2D*> handlers;
    for (Component* c : self.gameObject().GetComponents<Component>())
        if (auto* h = dynamic_cast<ICollisionHandler2D*>(c)) handlers.push_back(h);
    for (ICollisionHandler2D* h : handlers) {
        // Checked again before each handler, because the previous one may have disabled either
        // collider.
        if (!Receives(&self) || !Receives(&other)) return;
        if (auto* comp = dynamic_cast<Component*>(h); comp && !comp->isActiveAndEnabled()) continue;
        if (note.trigger) {
            if (note.began) h->OnTriggerEnter2D(other);
            else h->OnTriggerExit2D(other);
            continue;
        }
        Collision2D collision;
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        // The note holds a's velocity minus b's. With a at (3, 0) and b at (1, 0), a's handlers
        // get (2, 0) and b's get (-2, 0).
        collision.relativeVelocity = selfIsA ? note.relativeVelocity : note.relativeVelocity * -1.0f;
        if (note.began) h->OnCollisionEnter2D(collision);
        else h->OnCollisionExit2D(collision);
    }
}

void Dispatch() {
    std::vector<ContactNote> notes;
    // Swapped out first: a handler that takes a body down adds new end notes, which then wait for
    // the next step instead of growing the list being walked.
    notes.swap(State().contacts.notes);
    for (const ContactNote& note : notes) {
        Collider2D* a = note.a.Get();
        Collider2D* b = note.b.Get();
        if (!Receives(a) || !Receives(b)) continue;
        Send(*a, *b, note, true);
        // Fetched again, since a's handlers may have destroyed or disabled either collider.
        a = note.a.Get();
        b = note.b.Get();
        if (!Receives(a) || !Receives(b)) continue;
        Send(*b, *a, note, false);
    }
}

// Sibling indices from the scene root: a later key is drawn later, so on top.
std::vector<int> DrawKey(const GameObject& object) {
    std::vector<int> key;
    for (const GameObject* go = &object; go; go = go->parent()) key.push_back(go->GetSiblingIndex());
    // Collected from the object upwards, so turned round to compare from the root. Child 0 of root
    // 1 has {1, 0}: above its parent {1}, below root 2 with {2}.
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

b2World& Physics2D::World() { return State().world; }

int Physics2D::bodyCount() { return State().world.GetBodyCount(); }

void Physics2D::Register(Collider2D& collider) { State().colliders.push_back(&collider); }
void Physics2D::Unregister(Collider2D& collider) { std::erase(State().colliders, &collider); }
void Physics2D::Register(Rigidbody2D& body) { State().bodies.push_back(&body); }
void Physics2D::Unregister(Rigidbody2D& body) { std::erase(State().bodies, &body); }

void Physics2D::Sync() {
    WorldState& state = State();
    // Bodies come before colliders, so a collider that attaches below can find its Rigidbody2D's
    // body already made.
    for (Rigidbody2D* body : state.bodies) {
        if (!body->body) body->MakeBody();
        else body->TakeOverObjectPlace();
    }
    // Walks a copy, so the registered list may change while colliders detach and attach.
    for (Collider2D* collider : std::vector<Collider2D*>(state.colliders)) {
        if (collider->changed || !collider->fixture) {
            collider->Detach();
            collider->Attach();
        } else {
            collider->TakeOverObjectPlace();
        }
    }
}

void Physics2D::Simulate(float step) {
    WorldState& state = State();
    // Waiting notes count too: taking down the last body can leave end notes after both lists are
    // empty.
    if (state.bodies.empty() && state.colliders.empty() && state.contacts.notes.empty()) return;
    state.world.SetGravity(b2Vec2(gravity.x, gravity.y));
    Sync();
    state.world.Step(step, velocityIterations, positionIterations);
    for (Rigidbody2D* body : state.bodies) body->PlaceObject();
    Dispatch();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(p))
                if (Collider2D* c = ColliderOf(fixture); c && c->isActiveAndEnabled()) found.push_back(c);
            return true;
        }
    } query;
    Sync();
    query.p = b2Vec2(point.x, point.y);
    b2AABB box;
    // The small box only picks candidates from the broad phase; TestPoint decides whether the
    // point is really inside.
    box.lowerBound = query.p - b2Vec2(0.001f, 0.001f);
    box.upperBound = query.p + b2Vec2(0.001f, 0.001f);
    State().world.QueryAABB(&query, box);
    std::stable_sort(query.found.begin(), query.found.end(), [](Collider2D* x, Collider2D* y) {
        return DrawKey(x->gameObject()) > DrawKey(y->gameObject());
    });
    return query.found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
