#pragma once
// The buy button of the map panel: charges the map's coin and diamond price through the
// wallet and marks the map owned, or opens the pop-up of the currency that is short.
#include "engine/core/Ref.h"
#include "menus/ButtonType.h"

class MapInfoSetter;
class MenuSystem;

class MapBuyButton : public ButtonType {
public:
    engine::Ref<MapInfoSetter> mapInfoSetter;
    engine::Ref<MenuSystem> menuSystem;

    void OnButtonClick() override;
    void MakePayment();

    void Awake() override;
};
