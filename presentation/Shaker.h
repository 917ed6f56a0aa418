#pragma once
// The station shake for tags of the campaign pop-up: started by being enabled, stopped by
// being disabled; each leg lasts 1 / speed seconds.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "presentation/Orientation.h"

class Shaker : public engine::Component {
public:
    Orientation initialRot;
    float rotationVal = 0.0f;
    float speed = 0.1f;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartSpriteAnimation();
    void StopSpriteAnimation();

private:
    float LegTime() const;
    engine::Routine PickleShakeAnim();
};
