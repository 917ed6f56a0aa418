#pragma once
// Numbers a row of buttons: ids from 0, names typeName + 01, 02, ... and the number on each
// button's first text.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/ButtonType.h"

namespace engine {
class RectTransform;
}

class ButtonListManager : public engine::Component {
public:
    std::string typeName;
    bool setButtonsOnAwake = false;
    std::vector<engine::Ref<ButtonType>> buttonTypeArray;
    engine::Ref<engine::RectTransform> lastButtonLocation;  // authored; kept for the row

    const std::vector<engine::Ref<ButtonType>>& ButtonTypeArray() const { return buttonTypeArray; }
    engine::RectTransform* LastButtonLocation() const { return lastButtonLocation.Get(); }

    // Every active button on and below this object, in hierarchy order.
    void SetButtons();

    void Awake() override;
    void Configure(const engine::FieldReader& fields) override;
};
