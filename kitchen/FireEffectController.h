#pragma once
// The fire under a grill or oven: burns from the level start, goes out while paused and at
// every kitchen reset, and comes back on resume.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParticleAnimator;

class FireEffectController : public engine::Component {
public:
    engine::Ref<ParticleAnimator> particleAnimator;
    bool startAnimationOnStart = true;

    void StartAnimation();
    void StopAnimation();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
