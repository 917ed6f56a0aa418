#include "presentation/ScaleKick.h"

#include "engine/core/Ref.h"
#include "presentation/SimpleTween/SimpleTweener.h"

void ScaleKick::Kick(engine::GameObject& target, engine::Vector3 endScale, float time) {
    engine::Ref<engine::GameObject> kicked = &target;
    SimpleTween::SimpleTweener::AddTween<engine::Vector3>(
        [kicked] { return kicked ? kicked->transform().localScale : engine::Vector3::one(); },
        [kicked](engine::Vector3 v) {
            if (kicked) kicked->transform().localScale = v;
        },
        endScale, time, &target)
        ->Ease(SimpleTween::Easing::EaseKick)
        .OnCompleted([kicked] {
            if (kicked) kicked->transform().localScale = engine::Vector3::one();
        });
}
