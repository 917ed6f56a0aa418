#pragma once
// A button that shows one of two child images, "ToggleOnOff" or "SelectionIcon", and can be
// greyed out. The upgrade screen's entries derive from it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VelmoraToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> toggleOnOffObject;
    engine::Ref<engine::GameObject> selectionIcon;

    void Awake() override;

    // True shows "ToggleOnOff" and hides "SelectionIcon"; false the reverse.
    void SwitchToggleOn(bool condition);
    bool isToggleOn() const;
    // The button's interactable flag, and its content at full or a fifth of its opacity.
    void ChangeInteractable(bool condition);

private:
    void FindChildren();
};
