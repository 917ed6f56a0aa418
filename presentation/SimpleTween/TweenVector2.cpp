/*
 * Blends a 2D vector one component at a time and hands the result to the setter.
 */
#include "presentation/SimpleTween/TweenVector2.h"

#include <algorithm>
#include <utility>

namespace SimpleTween {

TweenVector2::TweenVector2(Setter<engine::Vector2> setter, engine::Vector2 start, engine::Vector2 end, float duration)
    : setter(std::move(setter)), startVal(start), endVal(end) {
    this->duration = std::max(0.01f, duration);
    if (this->setter) this->setter(start);
}

void TweenVector2::SetValue(float blend) {
    const float rest = 1.0f - blend;
    // From (0, 10) to (20, 30), a blend of 0.25 gives (5, 15).
    const engine::Vector2 value(endVal.x * blend + rest * startVal.x, endVal.y * blend + rest * startVal.y);
    if (setter) setter(value);
}

}  // namespace SimpleTween
