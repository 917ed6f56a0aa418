/*
 * Turns a waiting cube into a falling one and removes it after it has slowed down. Start makes the
 * body kinematic and looks up the manager, OnThrow releases the body, and FixedUpdate then checks
 * the speed until it starts the delayed destruction.
 */
#include "rewards/screens/Sugar.h"

#include "engine/anim/LineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "rewards/screens/MiniGameManager.h"

REGISTER_COMPONENT(Sugar);

namespace {
engine::GameObject* TrailOf(engine::GameObject& cube) {
    return cube.childCount() > 0 ? cube.Children().front().get() : nullptr;
}
}  // namespace

void Sugar::Start() {
    if (engine::GameObject* trail = TrailOf(gameObject())) {
        trail->SetActive(false);
        if (auto* renderer = trail->GetComponent<engine::TrailRenderer>()) renderer->sortingLayerName = "Foreground";
    }
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetIsKinematic(true);
    state = SugarState::BeforeThrown;
    canvas = GetComponentInParent<engine::Canvas>();
    if (engine::Canvas* c = canvas.Get()) gm = c->GetComponentInChildren<MiniGameManager>(true);
    if (!gm) gm = GetComponentInParent<MiniGameManager>();
}

void Sugar::OnThrow() {
    if (engine::GameObject* trail = TrailOf(gameObject())) trail->SetActive(true);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetIsKinematic(false);
        body->SetGravityScale(ThrownGravityScale);
    }
    state = SugarState::Thrown;
}

void Sugar::FixedUpdate() {
    if (state != SugarState::Thrown || sugarDestroyed) return;
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    engine::Vector2 v = body->velocity();
    // This is the squared speed, so the limit is a squared one too: a minVelocity of 0.04 would
    // stand for a speed of 0.2.
    if (v.x * v.x + v.y * v.y > Constants::minVelocity) return;
    // The trail is a child of the cube and would be destroyed with it, so it is handed over first.
    if (MiniGameManager* manager = gm.Get()) manager->KeepTrail(gameObject());
    StartCoroutine(DestroyAfter(1.0f));
}

engine::Routine Sugar::DestroyAfter(float seconds) {
    // Set before the wait, so that physics steps during that time return early and do not start a
    // second routine.
    sugarDestroyed = true;
    engine::Ref<Sugar> self(this);
    co_await engine::WaitForSeconds(seconds);
    if (self) engine::Destroy(&self->gameObject());
}
