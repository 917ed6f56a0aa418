#pragma once
// A control that hides the focus tutorial's mask when it is used: its button's click, or
// without a button its toggle's change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine
class FocusedButton;

class MenuTutorialHalt : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Toggle> toggle;
    std::vector<engine::Ref<FocusedButton>> focusedButtons;  // kept, not used

    void Awake() override;
    void Start() override;

private:
    static void HideTheMask();
};
