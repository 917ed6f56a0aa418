#pragma once
// One running tween: moves a value from its start to an end value over a duration along an
// easing curve. The typed tweens apply the value; the runner steps them once per frame.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "presentation/SimpleTween/Delegates.h"
#include "presentation/SimpleTween/Easing.h"

namespace SimpleTween {

class Tween {
public:
    virtual ~Tween() = default;

    float duration = 1.0f;
    float delay = 0.0f;
    float t = 0.0f;
    Easing ease = Easing::EaseOut;
    SimpleTween::Callback callback;
    bool useRealTime = false;

    // Chained settings; each replaces an earlier value.
    Tween& Ease(Easing e);
    Tween& Delay(float d);
    Tween& UseRealTime(bool b);
    Tween& OnCompleted(SimpleTween::Callback cb);

    bool IsComplete() const { return t >= 1.0f; }
    const SimpleTween::Callback& Callback() const { return callback; }

    void Update(float dT);
    float CalcEase(float progress) const;
    virtual void SetValue(float blend) = 0;

    // The object the tween animates; once it is destroyed the runner drops the tween.
    void SetTarget(engine::Object* object);
    bool TargetLost() const { return hasTarget && !target; }

private:
    engine::Ref<engine::Object> target;
    bool hasTarget = false;
};

}  // namespace SimpleTween
