/*
 * Pauses and continues the particle system itself instead of hiding its object. It is subscribed
 * from Start to OnDestroy, so level events also reach it while it is disabled. Burning begins with
 * a call to StartJob, which is not bound to any level event here; PlayAnim and StopAnim then set
 * and clear the flag that the pause and resume handlers check.
 */
#include "presentation/ParticleBurnAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/events/Handler.h"
#include "engine/scene/ComponentRegistry.h"
#include "presentation/GamePlayEvents.h"

REGISTER_COMPONENT(ParticleBurnAnimator);

using engine::Bind;

void ParticleBurnAnimator::Awake() { burnAnimation = GetComponent<engine::ParticleSystem>(); }

void ParticleBurnAnimator::Start() {
    if (!burnAnimation) burnAnimation = GetComponent<engine::ParticleSystem>();
    GamePlayEvents::OnGameResume += Bind(this, &ParticleBurnAnimator::ResumeJob);
    GamePlayEvents::OnGamePause += Bind(this, &ParticleBurnAnimator::PauseJob);
    GamePlayEvents::OnResetGameMechanics += Bind(this, &ParticleBurnAnimator::PauseJob);
}

void ParticleBurnAnimator::OnDestroy() {
    GamePlayEvents::OnGameResume -= Bind(this, &ParticleBurnAnimator::ResumeJob);
    GamePlayEvents::OnGamePause -= Bind(this, &ParticleBurnAnimator::PauseJob);
    GamePlayEvents::OnResetGameMechanics -= Bind(this, &ParticleBurnAnimator::PauseJob);
}

void ParticleBurnAnimator::StartJob() {
    // Looked up again if missing, so that the call does not depend on Awake having run.
    if (!burnAnimation) burnAnimation = GetComponent<engine::ParticleSystem>();
    if (!burnAnimation) return;
    burnAnimation->gameObject().SetActive(true);
    PlayAnim();
}

void ParticleBurnAnimator::PlayAnim() {
    if (!burnAnimation) return;
    isAnimationActive = true;
    burnAnimation->Play();
}

void ParticleBurnAnimator::PauseJob() {
    // The flag stays set, marking the effect as one to continue.
    if (burnAnimation && isAnimationActive) burnAnimation->Pause();
}

void ParticleBurnAnimator::ResumeJob() {
    // The isPaused test keeps a resume without an earlier pause from restarting an effect that has
    // already played out.
    if (burnAnimation && isAnimationActive && burnAnimation->isPaused()) burnAnimation->Play();
}

void ParticleBurnAnimator::StopAnim() {
    if (!burnAnimation) return;
    // Cleared so that a later resume does not revive a stopped effect.
    isAnimationActive = false;
    burnAnimation->Stop();
}
