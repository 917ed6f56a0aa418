#pragma once
// A station object that shakes while its station prepares: -rotationVal, +2 rotationVal and
// -rotationVal degrees about z in 0.05 s, 0.1 s and 0.05 s, again and again from initialRot.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "presentation/Orientation.h"

class PickleTransformAnimator : public engine::Component {
public:
    Orientation initialRot;
    float rotationVal = 0.0f;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;

    void StartSpriteAnimation();
    void StopSpriteAnimation();

private:
    engine::Routine PickleShakeAnim();
};
