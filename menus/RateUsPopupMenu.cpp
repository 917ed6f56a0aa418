/*
 * Splits rating into two steps joined by leftForRate: confirming sets it and opens the store link,
 * and the follow-up runs from the focus callback once the application is in front again. Awake
 * looks up the menu system and the button once, and both are checked again at use.
 */
#include "menus/RateUsPopupMenu.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/host/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/ActionRegistry.h"
#include "menus/MenuSystem.h"
#include "menus/RateUsButton.h"

REGISTER_COMPONENT(RateUsPopupMenu);

namespace {
const bool kActions = engine::ActionRegistry::Register<RateUsPopupMenu>(
    "RateUsPopupMenu", "RateTheAppConfirm", [](RateUsPopupMenu& popUp, const std::string&) { popUp.RateTheAppConfirm(); });
}  // namespace

void RateUsPopupMenu::Configure(const engine::FieldReader& fields) {
    PopUpMenu::Configure(fields);
    fields.Read("storeLink", storeLink);
}

void RateUsPopupMenu::Awake() {
    PopUpMenu::Awake();
    menuSystem = engine::FindObjectOfType<MenuSystem>();
    rateusButton = engine::FindObjectOfType<RateUsButton>();
}

void RateUsPopupMenu::RateTheAppConfirm() {
    // Set before the link opens, because opening it may take the focus away.
    leftForRate = true;
    engine::UrlOpener::OpenURL(storeLink);
}

// Focus changes before a confirm are ignored, and so is the loss of focus itself. The flag is
// saved even if the menu system or the button is missing.
void RateUsPopupMenu::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !leftForRate) return;
    if (MenuSystem* menus = menuSystem.Get()) menus->GoBack();
    if (RateUsButton* button = rateusButton.Get()) button->gameObject().SetActive(false);
    SaveManager::SetBonusCollected(RateUsButton::RatedFlag, true);
}
