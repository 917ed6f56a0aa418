#pragma once
// A tween of a float.
#include "presentation/SimpleTween/Tween.h"

namespace SimpleTween {

class TweenFloat : public Tween {
public:
    TweenFloat(Setter<float> setter, float start, float end, float duration);

    Setter<float> setter;
    float startVal;
    float endVal;

    void SetValue(float blend) override;
};

}  // namespace SimpleTween
