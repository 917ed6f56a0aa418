#pragma once
// Marks a button (or a toggle) as one step of the focus tutorial: its list ("MainMenu" or
// "Map01", the list every level scene shares), its place in the list and the term of the tutor
// bubble's text. The control is read when it is first needed, so the order in which the
// manager and the step are created does not matter.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

class FocusedButton : public engine::Component {
public:
    std::string sceneName;
    int OrderNumber = 0;
    // The step's button gets the step listener in place of the listeners added by code.
    bool IsActiveOnToggleChange = false;
    engine::Ref<engine::Button> button;
    std::string menuTutorialLocalizedString;

    const std::string& GetSceneName() const { return sceneName; }
    const std::string& GetMenuTutorialLocalizedString() const { return menuTutorialLocalizedString; }
    // The button on this object; none when it has none.
    engine::Button* GetButton();
    engine::Toggle* GetToggle() const;

    // The step listener: passes this step (and any before it) and presents the next one.
    void FocusMaskIncrementation();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
};
