#pragma once
// The rate-us pop-up: confirming opens the game's page in the store; when the player comes
// back to the game, the pop-up closes, the rate-us button goes for good and the flag "RateUs"
// is saved. No reward is paid.
#include <string>

#include "engine/core/Ref.h"
#include "menus/PopUpMenu.h"

class MenuSystem;
class RateUsButton;

class RateUsPopupMenu : public PopUpMenu {
public:
    bool leftForRate = false;  // never cleared
    engine::Ref<MenuSystem> menuSystem;
    engine::Ref<RateUsButton> rateusButton;
    // The store page of the game: a setting, authored.
    std::string storeLink = "market://details?id=com.velmoragames.brisolakitchen";

    void RateTheAppConfirm();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
};
