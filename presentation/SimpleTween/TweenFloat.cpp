/*
 * Blends two floats and passes the result to the setter, beginning with the start value on
 * construction.
 */
#include "presentation/SimpleTween/TweenFloat.h"

#include <algorithm>
#include <utility>

namespace SimpleTween {

TweenFloat::TweenFloat(Setter<float> setter, float start, float end, float duration)
    : setter(std::move(setter)), startVal(start), endVal(end) {
    this->duration = std::max(0.01f, duration);
    if (this->setter) this->setter(start);
}

void TweenFloat::SetValue(float blend) {
    // From 10 to 20, a blend of 0.25 gives 12.5.
    const float value = endVal * blend + (1.0f - blend) * startVal;
    if (setter) setter(value);
}

}  // namespace SimpleTween
