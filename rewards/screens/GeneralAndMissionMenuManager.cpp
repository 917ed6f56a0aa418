/*
 * Keeps the pop-up's toggles and tab contents in step. Awake finds the menu system and the menu
 * button, hooks the button, then collects the tabs and toggles below this object. A tap on the
 * menu button opens the pop-up on the mission tab. From then on a toggle that turns on calls
 * ShowTheTab through the static instance.
 */
#include "rewards/screens/GeneralAndMissionMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Log.h"
#include "menus/MenuSystem.h"
#include "rewards/screens/GeneralAchievementMenuUI.h"
#include "rewards/screens/GeneralAndMissionTab.h"
#include "rewards/screens/GeneralAndMissionTabToggleButton.h"
#include "rewards/screens/MissionMenuUI.h"

REGISTER_COMPONENT(GeneralAndMissionMenuManager);

void GeneralAndMissionMenuManager::Configure(const engine::FieldReader& fields) {
    fields.Read("socialFriendMapMenuButton", menuButtonName);
}

// The button is joined here rather than at the start: the menu system hides every screen (this
// pop-up too) in its own start, which comes first, and a hidden object's start waits for its
// next activation.
void GeneralAndMissionMenuManager::Awake() {
    // The tab toggles reach the manager through this reference, so the manager that woke last is
    // the one they call.
    instance = this;
    FindMenuSystem();
    JoinMenuButton();
    socialFriendTabArray.clear();
    for (GeneralAndMissionTab* tab : GetComponentsInChildren<GeneralAndMissionTab>(true)) socialFriendTabArray.emplace_back(tab);
    toggleArray.clear();
    for (engine::Toggle* toggle : GetComponentsInChildren<engine::Toggle>(true)) toggleArray.emplace_back(toggle);
}

// The "MenuCanvas" directly under the root of this object's hierarchy, and the menu button by its
// name below that canvas.
void GeneralAndMissionMenuManager::FindMenuSystem() {
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    // The climb may end on the canvas itself, and then there is nothing to look up below it.
    engine::GameObject* canvas = root->name == "MenuCanvas" ? root : root->Find("MenuCanvas");
    menuSystem = canvas ? canvas->GetComponent<MenuSystem>() : nullptr;
    // A button that is already set is kept, so a repeated call from DisplaySocialWindow only
    // renews the menu system.
    if (!canvas || menuButtonName.empty() || socialFriendMapMenuButton) return;
    engine::GameObject* found = nullptr;
    canvas->Walk(
        [&](engine::GameObject& go) {
            if (!found && go.name == menuButtonName) found = &go;
            return !found;
        },
        true);
    socialFriendMapMenuButton = found ? found->GetComponent<engine::Button>() : nullptr;
    if (!socialFriendMapMenuButton)
        engine::Log::Error("GeneralAndMissionMenuManager: no menu button named " + menuButtonName);
}

void GeneralAndMissionMenuManager::JoinMenuButton() {
    engine::Button* button = socialFriendMapMenuButton.Get();
    if (!button) return;
    button->gameObject().SetActive(true);
    engine::Ref<GeneralAndMissionMenuManager> self(this);
    // The listener holds a reference to the manager and tests it on each tap, so a tap after the
    // manager is gone does nothing.
    button->onClick.AddListener([self] {
        if (GeneralAndMissionMenuManager* manager = self.Get()) manager->OpenFromMenuButton();
    });
}

void GeneralAndMissionMenuManager::OpenFromMenuButton() {
    DisplaySocialWindow(GeneralAndMissionMenuType::Mission);
    if (MissionMenuUI* missions = GetComponent<MissionMenuUI>()) missions->OnShow();
    // Called directly because a mission toggle that is already on does not change, and so would
    // not run its handler.
    ShowTheTab(GeneralAndMissionMenuType::Mission);
}

void GeneralAndMissionMenuManager::OnDestroy() {
    // Clears the button's whole click list, not just the listener that JoinMenuButton added.
    if (engine::Button* button = socialFriendMapMenuButton.Get()) button->onClick.RemoveAllListeners();
}

void GeneralAndMissionMenuManager::DisplaySocialWindow(GeneralAndMissionMenuType menuType) {
    if (!menuSystem) FindMenuSystem();
    if (MenuSystem* menus = menuSystem.Get()) menus->ShowPopUp(PopUpName);
    ActivateToggle(menuType);
}

void GeneralAndMissionMenuManager::ActivateToggle(GeneralAndMissionMenuType tabType) {
    for (const engine::Ref<engine::Toggle>& toggle : toggleArray) {
        if (!toggle) continue;
        // A toggle without a tab component matches no tab and is switched off.
        auto* tab = toggle->gameObject().GetComponent<GeneralAndMissionTabToggleButton>();
        toggle->SetIsOn(tab && tab->menuType == tabType);
    }
}

void GeneralAndMissionMenuManager::ShowTheTab(GeneralAndMissionMenuType tabType) {
    for (const engine::Ref<GeneralAndMissionTab>& tab : socialFriendTabArray) {
        if (!tab) continue;
        const bool shown = tab->menuType == tabType;
        tab->gameObject().SetActive(shown);
        if (!shown) continue;
        // The content object is already active when its screen's OnShow runs. The screens are
        // looked up on this object, not on the tab. An achievement tab without its screen runs
        // nothing rather than falling through to the missions.
        if (tabType == GeneralAndMissionMenuType::GeneralAchievement) {
            if (auto* general = GetComponent<GeneralAchievementMenuUI>()) general->OnShow();
        } else if (auto* missions = GetComponent<MissionMenuUI>()) {
            missions->OnShow();
        }
    }
}
