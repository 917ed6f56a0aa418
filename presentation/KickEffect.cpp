/*
 * Enabling starts an endless coroutine under a fixed name, and disabling stops it by that same
 * name and restores the scale.
 */
#include "presentation/KickEffect.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "presentation/ScaleKick.h"

REGISTER_COMPONENT(KickEffect);

namespace {
constexpr const char* kLoop = "BlinkToggle";
}

void KickEffect::OnEnable() { StartCoroutine(kLoop, BlinkToggle()); }

void KickEffect::OnDisable() {
    StopCoroutine(kLoop);
    // The object may be disabled in mid-kick, with its scale still away from 1.
    transform().localScale = engine::Vector3::one();
}

engine::Routine KickEffect::BlinkToggle() {
    while (true) {
        ScaleKick::Kick(gameObject(), engine::Vector3(1.3f, 1.3f, 1.3f), 0.3f);
        // The kick is not awaited, so the 2 s run from its start and leave about 1.7 s of rest.
        co_await engine::WaitForSecondsRealtime(2.0f);
    }
}
