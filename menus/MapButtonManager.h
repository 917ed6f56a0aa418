#pragma once
// Numbers the map buttons of a page: ids from 0, names "Map" + the button's map in two digits,
// and the number on each button's first text.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menus/ButtonType.h"

class MapButton;

class MapButtonManager : public engine::Component {
public:
    std::string typeName;
    bool setButtonsOnAwake = false;
    std::vector<engine::Ref<ButtonType>> buttonTypeArray;
    engine::Ref<engine::GameObject> lastButtonLocation;
    std::vector<engine::Ref<MapButton>> mapButton;

    engine::GameObject* LastButtonLocation() const { return lastButtonLocation.Get(); }
    void SetLastButtonLocation(engine::GameObject* location) { lastButtonLocation = location; }

    void SetButtons();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
};
