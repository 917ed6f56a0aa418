/*
 * Numbers the buttons below this object, either from Awake or when SetButtons is called. Each call
 * clears the array and searches again, so repeating it after buttons change leaves no duplicates.
 */
#include "menus/ButtonListManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"

REGISTER_COMPONENT(ButtonListManager);

void ButtonListManager::Configure(const engine::FieldReader& fields) {
    fields.Read("typeName", typeName);
    fields.Read("setButtonsOnAwake", setButtonsOnAwake);
    if (fields.Has("lastButtonLocation")) lastButtonLocation = fields.ReadComponent<engine::RectTransform>("lastButtonLocation");
}

void ButtonListManager::Awake() {
    if (setButtonsOnAwake) SetButtons();
}

void ButtonListManager::SetButtons() {
    buttonTypeArray.clear();
    std::vector<ButtonType*> found = GetComponentsInChildren<ButtonType>();
    for (size_t i = 0; i < found.size(); ++i) {
        ButtonType* button = found[i];
        // The id counts from 0, the name and text from 1. With typeName "Food" the first button
        // gets id 0, name "Food01" and text "1"; the tenth gets id 9 and "Food10".
        const int number = int(i) + 1;
        button->SetItemID(int(i));
        button->SetItemName(engine::Format("{0}{1:D2}", typeName, number));
        if (engine::Text* text = button->GetComponentInChildren<engine::Text>()) text->text = std::to_string(number);
        buttonTypeArray.emplace_back(button);
    }
}
