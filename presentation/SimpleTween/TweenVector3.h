/*
 * Pairs two end points with the setter that receives each blended value; an empty setter is
 * allowed and simply gets no calls.
 */
#pragma once
// A tween of a 3D vector.
#include "engine/core/Vector3.h"
#include "presentation/SimpleTween/Tween.h"

namespace SimpleTween {

class TweenVector3 : public Tween {
public:
    TweenVector3(Setter<engine::Vector3> setter, engine::Vector3 start, engine::Vector3 end, float duration);

    Setter<engine::Vector3> setter;
    engine::Vector3 startVal;
    engine::Vector3 endVal;

    void SetValue(float blend) override;
};

}  // namespace SimpleTween
