#pragma once
// The story's start button: ends the story; hidden until the scene shows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class StartGameButtonHandler : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void Awake() override;
    void Start() override;
};
