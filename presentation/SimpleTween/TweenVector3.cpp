/*
 * Blends a 3D vector per component; construction already passes the start value to the setter.
 */
#include "presentation/SimpleTween/TweenVector3.h"

#include <algorithm>
#include <utility>

namespace SimpleTween {

TweenVector3::TweenVector3(Setter<engine::Vector3> setter, engine::Vector3 start, engine::Vector3 end, float duration)
    : setter(std::move(setter)), startVal(start), endVal(end) {
    // The floor of 0.01 keeps the duration positive even when a caller passes zero or a negative
    // number.
    this->duration = std::max(0.01f, duration);
    if (this->setter) this->setter(start);
}

void TweenVector3::SetValue(float blend) {
    const float rest = 1.0f - blend;
    const engine::Vector3 value(endVal.x * blend + rest * startVal.x, endVal.y * blend + rest * startVal.y,
                                endVal.z * blend + rest * startVal.z);
    if (setter) setter(value);
}

}  // namespace SimpleTween
