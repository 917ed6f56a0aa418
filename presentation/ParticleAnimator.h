#pragma once
// A station's or item's working effect, driven by the level events: shown and played when a
// level starts (if startOnAwake), hidden on pause and reset, shown again on resume.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParticleAnimator : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleAnimation;
    bool isAnimationActive = false;
    bool startOnAwake = false;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartJob();
    void PauseJob();
    void ResumeJob();
    void PlayAnim();
    void PauseAnim();
    void StopAnim();

private:
    void ShowEffect(bool shown);
};
