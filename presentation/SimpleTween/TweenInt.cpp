/*
 * Moves an int through float blending, writing the start value at once, before any update.
 */
#include "presentation/SimpleTween/TweenInt.h"

#include <algorithm>
#include <utility>

namespace SimpleTween {

TweenInt::TweenInt(Setter<int> setter, int start, int end, float duration)
    : setter(std::move(setter)), startVal(float(start)), endVal(float(end)) {
    this->duration = std::max(0.01f, duration);
    // Needs this->, because the parameter of the same name has already been moved from.
    if (this->setter) this->setter(start);
}

void TweenInt::SetValue(float blend) {
    const float value = endVal * blend + (1.0f - blend) * startVal;
    if (setter) setter(static_cast<int>(value));  // truncated toward zero
}

}  // namespace SimpleTween
