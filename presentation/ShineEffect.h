#pragma once
// A random twinkle: while enabled, kicks to a random size over a random time, then rests
// 2 to 3 s of real time.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

class ShineEffect : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Shine();
};
