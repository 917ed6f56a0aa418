#pragma once
// A steady spin while enabled: one degree about its own z axis every 0.01 s of game time.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

class Rotater : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RotateObject();
};
