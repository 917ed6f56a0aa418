#pragma once
// Keeps a machine's ladle spinning for the length of the machine's preparation: whole clip
// lengths, at least as long as the time left when the preparation starts or resumes.
#include <string>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine
class SlotPreparedOneTapCell;

class SpoonAnimPeriodController : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<SlotPreparedOneTapCell> slotPreparedOneTapCell;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> particleEffect;
    std::string ladleAnimParam = "canSpin";
    engine::Coroutine animCoroutine;
    bool alreadyAdded = false;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Level start: binds the ladle to the machine's OnPrepare, once per object.
    void MatchBurnTimeWithAnimation();
    void LaddlePeriodCoroutine();
    engine::Routine LaddlePeriodSetterRoutine(float prepTime);
    // Restart and quit: the ladle stops.
    void ResetAnimationTrigger();
    void StartExtraAnimations();
    void StopExtraAnimations();

    // "StartExtraAnimations" and "StopExtraAnimations" of the ladle animation.
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};
