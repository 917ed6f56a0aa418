#pragma once
// A row of loading dots kicked one after another, 0.2 s of real time apart, with one empty
// step before the row starts again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "presentation/LoadingKickEffect.h"

class LoadingKickEffectManager : public engine::Component {
public:
    std::vector<engine::Ref<LoadingKickEffect>> dotsArray;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BlinkToggle();
};
