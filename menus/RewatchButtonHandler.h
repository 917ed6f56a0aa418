#pragma once
// The story's rewatch button: hidden until the scene shows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class StoryTeller;

class RewatchButtonHandler : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<StoryTeller> parentStoryTeller;

    void Awake() override;
    void Start() override;
};
