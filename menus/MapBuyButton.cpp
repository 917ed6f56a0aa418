/*
 * Sells the map whose id and costs the panel above currently holds. A tap checks the balance, then
 * pays, switches the panel to its info window and saves the ownership in one save step, and
 * finally reports the purchase.
 */
#include "menus/MapBuyButton.h"

#include "data/SaveManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "menus/MapInfoSetter.h"
#include "menus/MenuSystem.h"
#include "engine/ui/Text.h"
#include "menus/TopMenuManager.h"
#include "rewards/GeneralDataCollecter.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(MapBuyButton);

void MapBuyButton::Awake() {
    ButtonType::Awake();
    mapInfoSetter = GetComponentInParent<MapInfoSetter>();
    menuSystem = GetComponentInParent<MenuSystem>();
}

void MapBuyButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    MapInfoSetter* panel = mapInfoSetter.Get();
    if (!panel) {
        engine::Log::Error("MapBuyButton: There is no map panel above " + name());
        return;
    }
    if (!SaveManager::HasSufficientCoinsAndDiamonds(panel->coinCost, panel->diamondCost)) {
        MenuSystem* menus = menuSystem.Get();
        if (!menus) return;
        // Coins are tested first, so a player short of both currencies sees the coin pop-up.
        if (!SaveManager::HasSufficientCoins(panel->coinCost)) menus->ShowPopUp("NoCoinsPopupMenu");
        else menus->ShowPopUp("NoDiamondPopupMenu");
        return;
    }
    {
        // The braces end the step before the analytics and collector calls below, which therefore
        // run after it.
        SaveManager::Step purchase;  // paid and owned together
        MakePayment();
        panel->ListMemberActivator("InfoPopup");
        SaveManager::SaveIsMapPurchased(panel->mapID, true);
    }
    AnalyticsBroadcaster::SetUserProperties("Is_" + panel->mapID + "_Unlocked", "true");
    if (GeneralDataCollecter* collecter = GeneralDataCollecter::instance.Get()) collecter->UpdatePurchasedMaps();
}

// Charges the costs as the panel holds them now, so after MapInfoSetter::SetMapCampaign has
// replaced them the campaign price is paid.
void MapBuyButton::MakePayment() {
    MapInfoSetter* panel = mapInfoSetter.Get();
    if (!panel) return;
    TopMenuManager::Charge(MoneyType::Coin, panel->coinCost, "MapBuyButton");
    TopMenuManager::Charge(MoneyType::Diamond, panel->diamondCost, "MapBuyButton");
    AnalyticsBroadcaster::LogSpendVirtualCurrency("Map_Purchase", panel->mapID, "Coin", float(panel->coinCost));
    AnalyticsBroadcaster::LogSpendVirtualCurrency("Map_Purchase", panel->mapID, "Diamond", float(panel->diamondCost));
}
