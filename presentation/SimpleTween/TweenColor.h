#pragma once
// A tween of an RGBA colour.
#include "engine/core/Color.h"
#include "presentation/SimpleTween/Tween.h"

namespace SimpleTween {

class TweenColor : public Tween {
public:
    TweenColor(Setter<engine::Color> setter, engine::Color start, engine::Color end, float duration);

    Setter<engine::Color> setter;
    engine::Color startVal;
    engine::Color endVal;

    void SetValue(float blend) override;
};

}  // namespace SimpleTween
