/*
 * Awake gathers the dots once, and a named coroutine started on enable walks along that list,
 * asking one dot per step to kick itself. Disabling stops the walk and sets the surviving dots
 * back to normal scale.
 */
#include "presentation/LoadingKickEffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(LoadingKickEffectManager);

namespace {
constexpr const char* kLoop = "BlinkToggle";
}

void LoadingKickEffectManager::Awake() {
    auto found = GetComponentsInChildren<LoadingKickEffect>();
    dotsArray.assign(found.begin(), found.end());
}

void LoadingKickEffectManager::OnEnable() { StartCoroutine(kLoop, BlinkToggle()); }

void LoadingKickEffectManager::OnDisable() {
    StopCoroutine(kLoop);
    for (auto& dot : dotsArray)
        if (dot) dot->transform().localScale = engine::Vector3::one();
}

engine::Routine LoadingKickEffectManager::BlinkToggle() {
    while (true) {
        // Three dots give steps 0 to 3, so a round takes about 0.8 s. The extra step also makes an
        // empty list wait once per round; without it the outer loop would spin and never yield.
        for (size_t step = 0; step <= dotsArray.size(); ++step) {  // the last step kicks nothing
            if (step < dotsArray.size() && dotsArray[step]) dotsArray[step]->KickEffect();
            co_await engine::WaitForSecondsRealtime(0.2f);
        }
    }
}
