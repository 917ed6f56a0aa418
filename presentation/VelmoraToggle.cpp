/*
 * Switches two child objects so that one is active while the other is not, and reads the on state
 * back from the first. The children are found by name at wake-up and looked up again if a
 * reference is empty when switching.
 */
#include "presentation/VelmoraToggle.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "presentation/OpacitySetter.h"

REGISTER_COMPONENT(VelmoraToggle);

namespace {
// Searches one level deep and returns the first living match, or null.
engine::GameObject* DirectChild(const engine::GameObject& parent, const std::string& name) {
    for (const auto& child : parent.Children())
        if (child->IsAlive() && child->name == name) return child.get();
    return nullptr;
}
}  // namespace

void VelmoraToggle::Awake() { FindChildren(); }

void VelmoraToggle::FindChildren() {
    toggleOnOffObject = DirectChild(gameObject(), "ToggleOnOff");
    selectionIcon = DirectChild(gameObject(), "SelectionIcon");
}

void VelmoraToggle::SwitchToggleOn(bool condition) {
    if (!toggleOnOffObject || !selectionIcon) FindChildren();
    if (toggleOnOffObject) toggleOnOffObject->SetActive(condition);
    if (selectionIcon) selectionIcon->SetActive(!condition);
}

// Without the "ToggleOnOff" child the toggle reads as off.
bool VelmoraToggle::isToggleOn() const { return toggleOnOffObject && toggleOnOffObject->activeSelf(); }

void VelmoraToggle::ChangeInteractable(bool condition) {
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(condition);
    OpacitySetter::SetOpacity(&transform(), condition ? 1.0f : 0.2f);
}
