#pragma once
// A decorative chase light: the chase images light one after the other, then the main light
// blinks; on the game clock, so it stands still while the game is paused.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
}

class HeliportLight : public engine::Component {
public:
    engine::Ref<engine::Image> mainHeliLight;
    // The main light's own image first, then the chase lights.
    std::vector<engine::Ref<engine::Image>> heliLightArray;

    // The endless light routine.
    engine::Routine TurnOn();

    void Start() override;
};
