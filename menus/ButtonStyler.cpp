/*
 * Shows one of two objects, depending on whether the button can be pressed. OnEnable looks the
 * button up each time the component is enabled, and Update copies its state to both objects.
 * Without a button they stay as they are.
 */
#include "menus/ButtonStyler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(ButtonStyler);

void ButtonStyler::Configure(const engine::FieldReader& fields) {
    if (fields.Has("active")) active = fields.ReadObject("active");
    if (fields.Has("disable")) disable = fields.ReadObject("disable");
}

void ButtonStyler::OnEnable() {
    button = GetComponent<engine::Button>();
    if (!button) engine::Log::Warning("A button component is needed in the object!");
}

void ButtonStyler::Update() {
    if (!button) return;
    const bool canPress = button->interactable();
    if (active) active->SetActive(canPress);
    if (disable) disable->SetActive(!canPress);
}
