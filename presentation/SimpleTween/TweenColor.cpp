/*
 * Blends the four colour channels separately and passes the result to the setter.
 */
#include "presentation/SimpleTween/TweenColor.h"

#include <algorithm>
#include <utility>

namespace SimpleTween {

TweenColor::TweenColor(Setter<engine::Color> setter, engine::Color start, engine::Color end, float duration)
    : setter(std::move(setter)), startVal(start), endVal(end) {
    // The minimum keeps Tween::Update from dividing by zero.
    this->duration = std::max(0.01f, duration);
    // The parameter hides the member and has been moved from, so this-> is needed.
    if (this->setter) this->setter(start);
}

void TweenColor::SetValue(float blend) {
    const float rest = 1.0f - blend;
    const engine::Color value(endVal.r * blend + rest * startVal.r, endVal.g * blend + rest * startVal.g,
                              endVal.b * blend + rest * startVal.b, endVal.a * blend + rest * startVal.a);
    if (setter) setter(value);
}

}  // namespace SimpleTween
