/*
 * Shows one level's stars, number and lock, and starts that level on a click. LevelMenu drives it
 * from outside: Init finds the parts, then SetStars and LockTheButton set the look.
 */
#include "menus/LevelButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuSystem.h"
#include "presentation/StarManager.h"
#include "services/AdsManager.h"

REGISTER_COMPONENT(LevelButton);

// May run again on each refresh, since a part that is already known is not searched for again.
void LevelButton::Init() {
    if (!starManager) starManager = GetComponentInChildren<StarManager>(true);
    if (!lockSign) lockSign = gameObject().Find("LockIcon");
    if (!levelText) levelText = GetComponentInChildren<engine::Text>(true);
}

void LevelButton::SetStars(int starCount) {
    if (!starManager) starManager = GetComponentInChildren<StarManager>(true);
    if (StarManager* stars = starManager.Get()) stars->SetStars(starCount);
}

// Lock icon and level number exclude each other, and a locked button takes no clicks.
void LevelButton::LockTheButton(bool condition) {
    if (engine::GameObject* lock = lockSign.Get()) lock->SetActive(condition);
    if (engine::Text* text = levelText.Get()) text->SetEnabled(!condition);
    if (engine::Button* b = button.Get()) b->SetInteractable(!condition);
}

void LevelButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    AdsManager::HideBannerAd(AdsManager::ShowAdSourceType::LoadingBanner, true);
    GamePlayController* level = GamePlayController::Instance.Get();
    if (!level) {
        engine::Log::Error("LevelButton: There is no level controller to start level " + std::to_string(itemID + 1));
        return;
    }
    // A missing menu system skips the screen change, yet the level still starts.
    if (IScreenStack* menus = level->menuSystem.Get()) menus->ShowScreen("GameMenu", 0.5f);
    level->StartTheGame(itemID);
}
