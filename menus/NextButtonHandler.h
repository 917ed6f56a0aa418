#pragma once
// The story's next button: hidden until the third page.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class StoryTeller;

class NextButtonHandler : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<StoryTeller> parentStoryTeller;

    void Awake() override;
    void Start() override;
};
