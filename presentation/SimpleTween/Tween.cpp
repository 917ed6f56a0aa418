/*
 * Advances a progress value t from 0 to 1 and hands the eased result to SetValue of the typed
 * tween. The runner calls Update each frame until t reaches 1.
 */
#include "presentation/SimpleTween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/util/Mathf.h"

namespace SimpleTween {

Tween& Tween::Ease(Easing e) {
    ease = e;
    return *this;
}

Tween& Tween::Delay(float d) {
    delay = d;
    return *this;
}

Tween& Tween::UseRealTime(bool b) {
    useRealTime = b;
    return *this;
}

Tween& Tween::OnCompleted(SimpleTween::Callback cb) {
    callback = std::move(cb);
    return *this;
}

void Tween::SetTarget(engine::Object* object) {
    target = object;
    hasTarget = object != nullptr;
}

void Tween::Update(float dT) {
    // Unscaled time replaces the runner's step, so the tween moves even at a time scale of 0.
    if (useRealTime) dT = engine::Time::unscaledDeltaTime();
    if (delay > 0.0f) {
        delay -= dT;
        // The frame that uses up the delay does not move the value, and its surplus is dropped.
        return;
    }
    // Clamping makes the last step land on exactly 1, which IsComplete tests.
    t = engine::Mathf::Clamp01(t + dT / duration);
    SetValue(CalcEase(t));
}

float Tween::CalcEase(float progress) const {
    const float x = progress;
    switch (ease) {
        case Easing::EaseLinear:
            return x;
        case Easing::EaseIn:
            return x * x * x;
        case Easing::EaseOut: {
            const float v = 1.0f - x;
            return 1.0f - v * v * v;
        }
        case Easing::EaseInOut:
            return 3.0f * x * x - 2.0f * x * x * x;
        case Easing::EaseInBack:
            // Dips below 0 first: x = 0.5 gives -0.0875. EaseOutBack mirrors it and overshoots to
            // 1.0875 there.
            return x * x * (2.7f * x - 1.7f);
        case Easing::EaseOutBack: {
            const float u = x - 1.0f;
            return u * u * (2.7f * u + 1.7f) + 1.0f;
        }
        case Easing::EaseKick: {
            // Rises to 1 at x = 0.3 and falls back to 0 at the end: x = 0.65 gives 0.5.
            if (x < 0.3f) {
                const float v = 1.0f - x / 0.3f;
                return 1.0f - v * v * v;
            }
            const float u = (x - 0.3f) / 0.7f;
            return 1.0f - (3.0f * u * u - 2.0f * u * u * u);
        }
    }
    return x;
}

}  // namespace SimpleTween
