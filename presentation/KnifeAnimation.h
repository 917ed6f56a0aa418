#pragma once
// Attached to a state of the tap board's knife animation: leaving the state clears the
// flags "LeftClick" and "RightClick".
#include "engine/anim/StateMachineBehaviour.h"

class KnifeAnimation : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
