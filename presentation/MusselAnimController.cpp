/*
 * Awake gathers the animators at or below the object, and the two other methods switch one bool
 * parameter on or off for those still alive.
 */
#include "presentation/MusselAnimController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"

REGISTER_COMPONENT(MusselAnimController);

void MusselAnimController::Awake() {
    auto found = GetComponentsInChildren<engine::Animator>();
    anims.assign(found.begin(), found.end());
}

void MusselAnimController::StartAnimation() {
    for (auto& anim : anims) {
        if (!anim) continue;
        anim->SetBool(canStart, true);
        // Drawn afresh for each animator at each start, so they fall out of step; animSpeed is
        // left holding the last draw.
        animSpeed = engine::Random::Range(0.5f, 1.5f);
        anim->SetSpeed(animSpeed);
    }
}

void MusselAnimController::FinishAnimation() {
    for (auto& anim : anims)
        if (anim) anim->SetBool(canStart, false);
}
