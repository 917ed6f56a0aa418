/*
 * Builds a kick from one Vector3 tween whose getter and setter tolerate the object being destroyed
 * on the way.
 */
#include "presentation/ScaleKick.h"

#include "engine/core/Ref.h"
#include "presentation/SimpleTween/SimpleTweener.h"

void ScaleKick::Kick(engine::GameObject& target, engine::Vector3 endScale, float time, SimpleTween::Callback then) {
    engine::Ref<engine::GameObject> kicked = &target;
    SimpleTween::SimpleTweener::AddTween<engine::Vector3>(
        [kicked] { return kicked ? kicked->transform().localScale.get() : engine::Vector3::one(); },
        [kicked](engine::Vector3 v) {
            if (kicked) kicked->transform().localScale = v;
        },
        endScale, time, &target)
        ->Ease(SimpleTween::Easing::EaseKick)
        .OnCompleted([kicked, then] {
            // EaseKick ends at the scale the kick began with, so one begun at 1.2 would stay there
            // without this reset.
            if (kicked) kicked->transform().localScale = engine::Vector3::one();
            if (then) then();
        });
}
