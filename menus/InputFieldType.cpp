/*
 * Caches the text input of its own object once, in Awake.
 */
#include "menus/InputFieldType.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/InputField.h"

REGISTER_COMPONENT(InputFieldType);

void InputFieldType::Awake() { inputField = GetComponent<engine::InputField>(); }
