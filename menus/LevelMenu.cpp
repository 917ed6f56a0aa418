/*
 * Builds one button per entry of the saved star list, opens or locks each by the stars of the
 * level before it, and scrolls to the last open one. Start creates the buttons, and later enables
 * refresh their stars and locks. The star list is copied from the running level controller's data,
 * so a list position, a button and a level index belong together. The play button bypasses the
 * list and asks the data for the last unlocked level.
 */
#include "menus/LevelMenu.h"

#include "data/DataManager.h"
#include "devtools/Cheater.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "menus/ButtonListManager.h"
#include "menus/LevelButton.h"
#include "menus/MenuSystem.h"
#include "menus/ScrollRectController.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchievementUpdateHelper.h"
#include "services/AdsManager.h"

REGISTER_COMPONENT(LevelMenu);

namespace {

// The constant exists so that its initializer runs at program start and makes PlayTheGame
// reachable by name.
const bool kActions = engine::ActionRegistry::Register<LevelMenu>("LevelMenu", "PlayTheGame",
                                                                  [](LevelMenu& menu, const std::string&) { menu.PlayTheGame(); });

}  // namespace

void LevelMenu::Configure(const engine::FieldReader& fields) {
    if (fields.Has("levelButtonObject")) levelButtonObject = fields.ReadTemplate("levelButtonObject");
}

void LevelMenu::Awake() {
    buttonListManager = GetComponentInChildren<ButtonListManager>(true);
    scrollRectController = GetComponentInChildren<ScrollRectController>(true);
}

// Without data the previous copy of the stars stays in place.
void LevelMenu::ReadStars() {
    const DataManager* data = GamePlayController::RunningData();
    if (data && data->levelUnlockInfo) levelStarArray = data->levelUnlockInfo->LevelStars;
}

void LevelMenu::Start() {
    const DataManager* data = GamePlayController::RunningData();
    if (!data) {
        engine::Log::Error("LevelMenu: There is no level controller with the map's data");
        return;
    }
    lastOpenedLevelId = data->GetLastUnlockedLevelId();
    ReadStars();
    ButtonListManager* list = buttonListManager.Get();
    if (!list || !levelButtonObject) {
        engine::Log::Error("LevelMenu: The level list needs a ButtonListManager and a level button template");
        return;
    }
    // The buttons must exist before SetButtons and UpdateTheButtons run, as the refresh pairs
    // stars and buttons by position.
    for (size_t i = 0; i < levelStarArray.size(); ++i) engine::Instantiate(levelButtonObject.Get(), &list->gameObject());
    startFlag = true;
    list->SetButtons();
    UpdateTheButtons();
}

// An enable that comes before Start finds startFlag false and leaves the buttons alone. The
// achievement update runs at once when the achievements are loaded, otherwise from a listener
// whose Ref guards against a menu that is gone by then.
void LevelMenu::OnEnable() {
    if (startFlag && buttonListManager && !buttonListManager->ButtonTypeArray().empty()) UpdateTheButtons();
    if (gameObject().activeInHierarchy()) StartCoroutine("RelocateTheScroll", RelocateAfterDelay());
    if (AchievementManager* achievements = engine::FindObjectOfType<AchievementManager>()) {
        if (achievements->HasLoadedBefore) UpdateInitialAchivements();
        else
            achievements->RegisterOnLoadListener([self = engine::Ref<LevelMenu>(this)] {
                if (self) self->UpdateInitialAchivements();
            });
    }
}

void LevelMenu::UpdateInitialAchivements() {
    AchievementUpdateHelper::UpdateUpgradeStars();
    AchievementUpdateHelper::UpdateLevelAchievements();
}

void LevelMenu::UpdateTheButtons() {
    ReadStars();
    if (!buttonListManager) return;
    const auto& buttons = buttonListManager->ButtonTypeArray();
    for (size_t k = 0; k < levelStarArray.size() && k < buttons.size(); ++k) {
        auto* button = dynamic_cast<LevelButton*>(buttons[k].Get());
        if (!button) continue;
        // The first level has no predecessor, so a 1 stands in and keeps it open. With stars 3, 2,
        // 0, 0 the first three buttons open, and the fourth locks because the third has 0.
        const int prev = k == 0 ? 1 : levelStarArray[k - 1];
        ArrangeButtonSettings(button, prev, levelStarArray[k]);
    }
}

void LevelMenu::ArrangeButtonSettings(LevelButton* levelButton, int prevStarCount, int currentStarCount) {
    if (!levelButton) return;
    levelButton->Init();
    levelButton->SetStars(currentStarCount);
    if (prevStarCount <= 0) {
        levelButton->LockTheButton(true);
        return;
    }
    levelButton->LockTheButton(false);
    // The buttons are visited in ascending order, so after a full refresh this holds the last open
    // one, the target of the scroll.
    lastOpenedLevelId = levelButton->itemID;
}

engine::Routine LevelMenu::RelocateAfterDelay() {
    co_await engine::WaitForSeconds(RelocateDelay);
    RelocateTheScroll();
}

void LevelMenu::RelocateTheScroll() {
    ScrollRectController* scroll = scrollRectController.Get();
    if (levelStarArray.empty() || !scroll || !scroll->isActiveAndEnabled()) return;
    // The animation runs as a coroutine of the scroll controller itself, which is why that
    // component must be active and enabled.
    scroll->StartCoroutine(scroll->SnapToIndexAnim(lastOpenedLevelId, int(levelStarArray.size()), ColumnCount));
}

void LevelMenu::PlayTheGame() {
    AdsManager::HideBannerAd(AdsManager::ShowAdSourceType::LoadingBanner, true);
    GamePlayController* level = GamePlayController::Instance.Get();
    const DataManager* data = GamePlayController::RunningData();
    if (!level || !data) {
        engine::Log::Error("LevelMenu: There is no level controller to start a level");
        return;
    }
    if (IScreenStack* menus = level->menuSystem.Get()) menus->ShowScreen("GameMenu", 0.5f);
    const int lastUnlocked = data->GetLastUnlockedLevelId();
    const int next = level->lastPlayedLevelID + 1;
    // With last played index 2 and last unlocked 5, the switch on starts 3 and the switch off
    // starts 5. With last played 5, the next index 6 is beyond the unlocked ones, so 5 starts
    // again.
    if (Cheater::IsOn(&Cheater::CheaterValues::NextButtonChanged) && next <= lastUnlocked) level->StartTheGame(next);
    else level->StartTheGame(lastUnlocked);
}
