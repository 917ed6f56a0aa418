/*
 * Drives a ladle animation from a machine's preparation. At game start the controller adds a
 * listener to the machine's OnPrepare; each time that fires, a coroutine holds the animator flag
 * on for enough clip lengths to cover waitingTimeLeft, then turns it off. Restart and quit cut the
 * spin short. Separately, events in the animation play and stop a particle effect.
 */
#include "kitchen/SpoonAnimPeriodController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/Slot.h"
#include "kitchen/SlotPreparedOneTapCell.h"

REGISTER_COMPONENT(SpoonAnimPeriodController);

void SpoonAnimPeriodController::Configure(const engine::FieldReader& fields) {
    if (fields.Has("slotPreparedOneTapCell"))
        slotPreparedOneTapCell = fields.ReadComponent<SlotPreparedOneTapCell>("slotPreparedOneTapCell");
    fields.Read("ladleAnimParam", ladleAnimParam);
}

void SpoonAnimPeriodController::Awake() {
    // A machine given by Configure wins; otherwise the search goes up to the enclosing Slot and
    // down again, which finds the machine of the same place.
    if (!slotPreparedOneTapCell)
        if (Slot* place = GetComponentInParent<Slot>())
            slotPreparedOneTapCell = place->GetComponentInChildren<SlotPreparedOneTapCell>();
    anim = GetComponent<engine::Animator>();
    particleEffect = GetComponentInChildren<engine::ParticleSystem>();
}

void SpoonAnimPeriodController::OnEnable() {
    GamePlayController::OnGameStart += engine::Bind(this, &SpoonAnimPeriodController::MatchBurnTimeWithAnimation);
    GamePlayController::OnGameRestart += engine::Bind(this, &SpoonAnimPeriodController::ResetAnimationTrigger);
    GamePlayController::OnGameQuit += engine::Bind(this, &SpoonAnimPeriodController::ResetAnimationTrigger);
}

void SpoonAnimPeriodController::OnDisable() {
    GamePlayController::OnGameStart -= engine::Bind(this, &SpoonAnimPeriodController::MatchBurnTimeWithAnimation);
    GamePlayController::OnGameRestart -= engine::Bind(this, &SpoonAnimPeriodController::ResetAnimationTrigger);
    GamePlayController::OnGameQuit -= engine::Bind(this, &SpoonAnimPeriodController::ResetAnimationTrigger);
}

// The listener is not removed in OnDisable, so alreadyAdded keeps later game starts from adding a
// second one. The flag is set after binding, so a start without an animator or machine can be
// retried at the next one.
void SpoonAnimPeriodController::MatchBurnTimeWithAnimation() {
    SlotPreparedOneTapCell* machine = slotPreparedOneTapCell.Get();
    if (!anim || alreadyAdded || !machine) return;
    engine::Ref<SpoonAnimPeriodController> self(this);
    machine->OnPrepare.AddListener([self] {
        if (SpoonAnimPeriodController* ladle = self.Get()) ladle->LaddlePeriodCoroutine();
    });
    alreadyAdded = true;
}

void SpoonAnimPeriodController::LaddlePeriodCoroutine() {
    SlotPreparedOneTapCell* machine = slotPreparedOneTapCell.Get();
    if (!machine || !gameObject().activeInHierarchy()) return;
    // A resumed preparation starts a new spin; the old one would stop the ladle too early.
    if (animCoroutine) StopCoroutine(animCoroutine);
    // OnPrepare is raised after waitingTimeLeft is set, so this is the full time on a tap and the
    // remainder on a resume.
    animCoroutine = StartCoroutine(LaddlePeriodSetterRoutine(machine->waitingTimeLeft));
}

engine::Routine SpoonAnimPeriodController::LaddlePeriodSetterRoutine(float prepTime) {
    engine::Animator* animator = anim.Get();
    if (!animator) co_return;
    const engine::AnimatorController* controller = animator->runtimeAnimatorController();
    const float clip = controller && !controller->animationClips.empty() ? controller->animationClips.front().length : 0.0f;
    // A clip of no length gives an endless quotient, read as no spin at all.
    const float quotient = prepTime / clip;
    // For 5 s and a 2 s clip the quotient is 2.5 and the period 2; checker runs from 0 to 2,
    // giving three clips or 6 s. An exact 4 s also gives three. A period of -1 skips the loop.
    const long long period = std::isfinite(quotient) ? static_cast<long long>(std::trunc(quotient)) : -1;
    long long checker = 0;
    while (checker <= period) {
        if (engine::Animator* a = anim.Get()) a->SetBool(ladleAnimParam, true);
        ++checker;
        co_await engine::WaitForSeconds(clip);
    }
    if (engine::Animator* a = anim.Get()) a->SetBool(ladleAnimParam, false);
}

void SpoonAnimPeriodController::ResetAnimationTrigger() {
    // A stopped routine never reaches its own last SetBool, so the flag has to be cleared here as
    // well.
    if (animCoroutine) StopCoroutine(animCoroutine);
    animCoroutine = engine::Coroutine();
    if (engine::Animator* animator = anim.Get()) animator->SetBool(ladleAnimParam, false);
}

void SpoonAnimPeriodController::StartExtraAnimations() {
    if (engine::ParticleSystem* particles = particleEffect.Get()) particles->Play();
}

void SpoonAnimPeriodController::StopExtraAnimations() {
    if (engine::ParticleSystem* particles = particleEffect.Get()) particles->Stop();
}

void SpoonAnimPeriodController::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "StartExtraAnimations") StartExtraAnimations();
    else if (event.functionName == "StopExtraAnimations") StopExtraAnimations();
}
