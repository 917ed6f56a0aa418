#pragma once
// The pulsing overlay of a cooked item during its burn countdown: fades in and out while shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "presentation/Color32.h"

namespace engine {
class Image;
}

class CookingSpriteAnimator : public engine::Component {
public:
    Color32 alphaZeroColor{255, 255, 255, 0};
    engine::Ref<engine::Image> imageOfTheItem;

    void Awake() override;
    void StartSpriteAnimation();
    void StopSpriteAnimation();

private:
    engine::Routine CookingTheFoodAnim();
    void SetColor(Color32 color);
};
