/*
 * Pairs two lists by position: the buttons configured in the scene and the MapButton components
 * found among the children. Awake has to collect the second list before SetButtons reads map ids
 * from it.
 */
#include "menus/MapButtonManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "menus/MapButton.h"

REGISTER_COMPONENT(MapButtonManager);

void MapButtonManager::Configure(const engine::FieldReader& fields) {
    fields.Read("typeName", typeName);
    fields.Read("setButtonsOnAwake", setButtonsOnAwake);
    buttonTypeArray.clear();
    for (ButtonType* b : fields.ReadComponents<ButtonType>("buttonTypeArray")) buttonTypeArray.emplace_back(b);
}

void MapButtonManager::Awake() {
    mapButton.clear();
    for (MapButton* b : GetComponentsInChildren<MapButton>(true)) mapButton.emplace_back(b);
    if (setButtonsOnAwake) SetButtons();
}

void MapButtonManager::SetButtons() {
    for (size_t k = 0; k < buttonTypeArray.size(); ++k) {
        ButtonType* button = buttonTypeArray[k].Get();
        // A missing button still uses up its index, so the ones after it keep their numbers.
        if (!button) continue;
        button->SetItemID(int(k));
        // Map 7 gives "Map07"; a position with no MapButton gives "Map00".
        const int map = k < mapButton.size() && mapButton[k] ? mapButton[k]->mapID : 0;
        button->SetItemName(engine::Format("{0}{1:D2}", "Map", map));
        if (engine::Text* text = button->GetComponentInChildren<engine::Text>()) text->text = std::to_string(k + 1);
    }
}
