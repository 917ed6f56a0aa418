#pragma once
// A periodic pulse: while enabled, a kick to 1.3 over 0.3 s every 2 s of real time.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

class KickEffect : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BlinkToggle();
};
