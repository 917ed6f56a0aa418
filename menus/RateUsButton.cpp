/*
 * Pulses the button at a fixed pause until it is disabled, or hides it at once if the rated flag
 * is already saved.
 */
#include "menus/RateUsButton.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "presentation/ScaleKick.h"

REGISTER_COMPONENT(RateUsButton);

namespace {
constexpr const char* kPulse = "BlinkToggle";
}

void RateUsButton::Awake() {
    ButtonType::Awake();
    if (SaveManager::GetBonusCollected(RatedFlag)) {
        gameObject().SetActive(false);
        return;
    }
    // Started under a name, so that OnDisable can stop it by that name.
    StartCoroutine(kPulse, BlinkToggle());
}

// The pulse ends with the disable and does not come back with a later enable.
void RateUsButton::OnDisable() {
    StopCoroutine(kPulse);
    // The pulse may be cut off mid-kick, so the scale is put back to 1.
    transform().localScale = engine::Vector3::one();
}

engine::Routine RateUsButton::BlinkToggle() {
    while (true) {
        ScaleKick::Kick(gameObject(), engine::Vector3(PulseScale, PulseScale, PulseScale), PulseSeconds);
        // Real time keeps the pulse going while the game is paused.
        co_await engine::WaitForSecondsRealtime(PulsePause);
    }
}
