#pragma once
// The smoke of a burned item: frozen in place while the game is paused or reset, continued
// on resume.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParticleBurnAnimator : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> burnAnimation;
    bool isAnimationActive = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartJob();
    void PlayAnim();
    void PauseJob();
    void ResumeJob();
    void StopAnim();
};
