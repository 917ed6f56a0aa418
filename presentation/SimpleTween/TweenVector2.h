/*
 * SetValue works out each value from the two end points and the blend alone, so its result doesn't
 * depend on earlier calls.
 */
#pragma once
// A tween of a 2D vector.
#include "engine/core/Vector2.h"
#include "presentation/SimpleTween/Tween.h"

namespace SimpleTween {

class TweenVector2 : public Tween {
public:
    TweenVector2(Setter<engine::Vector2> setter, engine::Vector2 start, engine::Vector2 end, float duration);

    Setter<engine::Vector2> setter;
    engine::Vector2 startVal;
    engine::Vector2 endVal;

    void SetValue(float blend) override;
};

}  // namespace SimpleTween
