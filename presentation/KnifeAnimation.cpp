/*
 * Clears both flags on exit without asking which one was set, so that neither carries over into a
 * later state.
 */
#include "presentation/KnifeAnimation.h"

#include "engine/anim/Animator.h"

REGISTER_STATE_BEHAVIOUR(KnifeAnimation);

void KnifeAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                 int layerIndex) {
    (void)stateInfo, (void)layerIndex;
    animator.SetBool("LeftClick", false);
    animator.SetBool("RightClick", false);
}
