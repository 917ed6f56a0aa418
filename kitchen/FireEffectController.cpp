/*
 * Switches a child particle animator on and off with the level's events. Awake finds the animator,
 * Start ties StartAnimation and StopAnimation to the controller's static events, and OnDestroy
 * unties them.
 */
#include "kitchen/FireEffectController.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "kitchen/GamePlayController.h"
#include "presentation/ParticleAnimator.h"

REGISTER_COMPONENT(FireEffectController);

using engine::Bind;

void FireEffectController::Configure(const engine::FieldReader& fields) {
    fields.Read("startAnimationOnStart", startAnimationOnStart);
}

void FireEffectController::Awake() { particleAnimator = GetComponentInChildren<ParticleAnimator>(); }

void FireEffectController::Start() {
    // Only the level start depends on the flag; a resume lights the fire even when it is false.
    if (startAnimationOnStart) GamePlayController::OnGameStart += Bind(this, &FireEffectController::StartAnimation);
    GamePlayController::OnGameResume += Bind(this, &FireEffectController::StartAnimation);
    GamePlayController::OnGamePause += Bind(this, &FireEffectController::StopAnimation);
    GamePlayController::OnResetGameMechanics += Bind(this, &FireEffectController::StopAnimation);
}

void FireEffectController::OnDestroy() {
    // The events are static and outlive this object, so the bindings made in Start have to be
    // removed here.
    GamePlayController::OnGameStart -= Bind(this, &FireEffectController::StartAnimation);
    GamePlayController::OnGameResume -= Bind(this, &FireEffectController::StartAnimation);
    GamePlayController::OnGamePause -= Bind(this, &FireEffectController::StopAnimation);
    GamePlayController::OnResetGameMechanics -= Bind(this, &FireEffectController::StopAnimation);
}

void FireEffectController::StartAnimation() {
    ParticleAnimator* fire = particleAnimator.Get();
    if (!fire) return;
    // The object is activated before PlayAnim because StopAnimation leaves it inactive.
    fire->gameObject().SetActive(true);
    fire->PlayAnim();
}

void FireEffectController::StopAnimation() {
    if (ParticleAnimator* fire = particleAnimator.Get()) fire->gameObject().SetActive(false);
}
