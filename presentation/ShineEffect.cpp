/*
 * Starts a scale kick of random size and length again and again, in a named routine bound to the
 * enabled state.
 */
#include "presentation/ShineEffect.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "presentation/ScaleKick.h"

REGISTER_COMPONENT(ShineEffect);

namespace {
constexpr const char* kLoop = "Shine";
}

void ShineEffect::OnEnable() { StartCoroutine(kLoop, Shine()); }

void ShineEffect::OnDisable() {
    StopCoroutine(kLoop);
    transform().localScale = engine::Vector3::one();
}

engine::Routine ShineEffect::Shine() {
    while (true) {
        const float size = engine::Random::Range(0.1f, 1.3f);
        const float time = engine::Random::Range(0.3f, 0.7f);
        ScaleKick::Kick(gameObject(), engine::Vector3(size, size, size), time);
        // The wait counts from the start of the kick; at normal time scale even the longest, 0.7
        // s, is over before the shortest wait of 2 s.
        co_await engine::WaitForSecondsRealtime(engine::Random::Range(2.0f, 3.0f));
    }
}
