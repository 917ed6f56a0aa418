/*
 * Listens to the level events while enabled and answers them by showing, hiding or playing the
 * particle system. isAnimationActive ties the answers together: PlayAnim sets it, PauseAnim clears
 * it, and the pause, reset and resume handlers act only while it is set.
 */
#include "presentation/ParticleAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/events/Handler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "presentation/GamePlayEvents.h"

REGISTER_COMPONENT(ParticleAnimator);

using engine::Bind;

void ParticleAnimator::Configure(const engine::FieldReader& fields) { fields.Read("startOnAwake", startOnAwake); }

void ParticleAnimator::Awake() { particleAnimation = GetComponentInChildren<engine::ParticleSystem>(); }

void ParticleAnimator::OnEnable() {
    GamePlayEvents::OnGameStart += Bind(this, &ParticleAnimator::StartJob);
    GamePlayEvents::OnGameResume += Bind(this, &ParticleAnimator::ResumeJob);
    GamePlayEvents::OnGamePause += Bind(this, &ParticleAnimator::PauseJob);
    // Reset uses the pause handler, so it hides the effect but leaves the flag set, and a later
    // resume shows it again.
    GamePlayEvents::OnResetGameMechanics += Bind(this, &ParticleAnimator::PauseJob);
}

// Each line must mirror one in OnEnable: the events are static and outlive this object, so a
// handler left behind would still be called.
void ParticleAnimator::OnDisable() {
    GamePlayEvents::OnGameStart -= Bind(this, &ParticleAnimator::StartJob);
    GamePlayEvents::OnGameResume -= Bind(this, &ParticleAnimator::ResumeJob);
    GamePlayEvents::OnGamePause -= Bind(this, &ParticleAnimator::PauseJob);
    GamePlayEvents::OnResetGameMechanics -= Bind(this, &ParticleAnimator::PauseJob);
}

void ParticleAnimator::ShowEffect(bool shown) {
    if (particleAnimation) particleAnimation->gameObject().SetActive(shown);
}

void ParticleAnimator::StartJob() {
    // Without startOnAwake a level start changes nothing here, and the effect waits for a direct
    // call to PlayAnim.
    if (!startOnAwake) return;
    // Shown before playing, so that Play reaches an active object; PlayAnim itself does not show
    // it.
    ShowEffect(true);
    PlayAnim();
}

void ParticleAnimator::PlayAnim() {
    isAnimationActive = true;
    if (particleAnimation) particleAnimation->Play();
}

void ParticleAnimator::PauseJob() {
    // Hides the object without touching the flag, which is how ResumeJob knows what to bring back.
    if (isAnimationActive) ShowEffect(false);
}

void ParticleAnimator::ResumeJob() {
    if (isAnimationActive) ShowEffect(true);
}

void ParticleAnimator::PauseAnim() {
    isAnimationActive = false;
    if (particleAnimation) particleAnimation->Pause();
}

void ParticleAnimator::StopAnim() {
    if (particleAnimation) particleAnimation->Stop();
}
