/*
 * Runs the tabs of the social screen and the ways into it. Each tab panel, toggle and button reads
 * its own menu type from its scene fields, and that type is what links them. A button click goes
 * through the shared manager instance to DisplaySocialWindow, which opens the screen and sets the
 * toggles; a toggle that reports itself on goes back to the manager, which shows the matching
 * panel. The manager's Awake must have run before that, since it sets the instance and gathers the
 * toggles and panels.
 */
#include "accounts/screens/SocialFriendMenu.h"

#include <memory>

#include "accounts/screens/FriendList.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "menus/MenuSystem.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(SocialFriendTab);
REGISTER_COMPONENT(InviteMenu);
REGISTER_COMPONENT(SocialFriendTabToggleButton);
REGISTER_COMPONENT(InviteAndFriendsMenuButton);
REGISTER_COMPONENT(SocialFriendMenuManager);

SocialFriendMenuType ReadSocialFriendMenuType(const engine::FieldReader& fields) {
    std::string name;
    fields.Read("menuType", name);
    if (name == "FriendAndSendGift") return SocialFriendMenuType::FriendAndSendGift;
    if (name == "Gifts") return SocialFriendMenuType::Gifts;
    return SocialFriendMenuType::Invite;
}

void SocialFriendTab::Configure(const engine::FieldReader& fields) { menuType = ReadSocialFriendMenuType(fields); }

void SocialFriendTabToggleButton::Configure(const engine::FieldReader& fields) {
    menuType = ReadSocialFriendMenuType(fields);
}

void SocialFriendTabToggleButton::ToggleValueChanged(engine::Toggle* changed) {
    ToggleType::ToggleValueChanged(changed);
    // A toggle going off is ignored, so only the one switched on asks for a panel.
    if (!changed || !changed->isOn()) return;
    if (SocialFriendMenuManager* manager = SocialFriendMenuManager::Instance()) manager->ShowTheTab(menuType);
}

void InviteAndFriendsMenuButton::Configure(const engine::FieldReader& fields) {
    menuType = ReadSocialFriendMenuType(fields);
}

void InviteAndFriendsMenuButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    if (SocialFriendMenuManager* manager = SocialFriendMenuManager::Instance()) manager->DisplaySocialWindow(menuType);
}

void SocialFriendMenuManager::Configure(const engine::FieldReader& fields) {
    fields.Read("socialFriendMapMenuButton", socialFriendMapMenuButtonPath);
}

void SocialFriendMenuManager::Awake() {
    instance = this;
    engine::GameObject* root = gameObject().root();
    if (engine::GameObject* canvas = root->Find("MenuCanvas")) menuSystem = canvas->GetComponent<MenuSystem>();
    // MenuCanvas is tried first; the root's own component is the fallback when the canvas or its
    // MenuSystem is missing.
    if (!menuSystem) menuSystem = root->GetComponent<MenuSystem>();
    for (engine::Toggle* toggle : GetComponentsInChildren<engine::Toggle>(true)) toggleArray.emplace_back(toggle);
    for (SocialFriendTab* tab : GetComponentsInChildren<SocialFriendTab>(true)) socialFriendTabArray.emplace_back(tab);

    engine::GameObject* button = root->Find(socialFriendMapMenuButtonPath);
    socialFriendMapMenuButton = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    std::shared_ptr<GeneralConfig> general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    // Without a "general" config the button stays hidden, as it does when either switch is off or
    // the login is of another type.
    const bool shown = general && general->Enabled && general->FriendsInviteEnabled && SaveManager::GetLoginType() == "Facebook";
    button->SetActive(shown);
    if (!shown || !socialFriendMapMenuButton) return;
    // The listener holds a Ref rather than a bare this, so a click after the manager is gone finds
    // it null and does nothing.
    engine::Ref<SocialFriendMenuManager> self(this);
    socialFriendMapMenuButton->onClick.AddListener([self] {
        if (!self) return;
        self->DisplaySocialWindow(SocialFriendMenuType::Invite);
        if (FriendList* list = self->GetComponent<FriendList>()) list->SetUI();
    });
}

void SocialFriendMenuManager::OnDestroy() {
    if (engine::Button* button = socialFriendMapMenuButton.Get()) button->onClick.RemoveAllListeners();
    // A later manager's Awake may already have taken the instance over; only the current holder
    // clears it.
    if (instance.Get() == this) instance = nullptr;
}

void SocialFriendMenuManager::DisplaySocialWindow(SocialFriendMenuType menuType) {
    // Looks again when Awake found no menu system or the one it found is gone. If there is still
    // none, no screen is shown but the toggles are set all the same.
    if (!menuSystem) menuSystem = engine::FindObjectOfType<MenuSystem>();
    if (MenuSystem* menus = menuSystem.Get()) menus->ShowScreen("InviteAndGift");
    ActivateToggle(menuType);
}

void SocialFriendMenuManager::ActivateToggle(SocialFriendMenuType tabType) {
    for (const engine::Ref<engine::Toggle>& toggle : toggleArray) {
        engine::Toggle* t = toggle.Get();
        if (!t) continue;
        // A child toggle without a tab component is switched off too: for Gifts, only toggles
        // whose menuType is Gifts end up on.
        auto* tab = t->GetComponent<SocialFriendTabToggleButton>();
        t->SetIsOn(tab && tab->menuType == tabType);
    }
}

void SocialFriendMenuManager::ShowTheTab(SocialFriendMenuType tabType) {
    for (const engine::Ref<SocialFriendTab>& tab : socialFriendTabArray)
        if (SocialFriendTab* t = tab.Get()) t->gameObject().SetActive(t->menuType == tabType);
}
