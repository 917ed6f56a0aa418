#pragma once
// A tween of an int, held as float while it runs.
#include "presentation/SimpleTween/Tween.h"

namespace SimpleTween {

class TweenInt : public Tween {
public:
    TweenInt(Setter<int> setter, int start, int end, float duration);

    Setter<int> setter;
    float startVal;
    float endVal;

    void SetValue(float blend) override;
};

}  // namespace SimpleTween
