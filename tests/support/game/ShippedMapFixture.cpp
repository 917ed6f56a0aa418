#include "support/game/ShippedMapFixture.h"

#include <filesystem>

#include "data/CommonDataManager.h"
#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuManager.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"
#include "rewards/AchievementManager.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/MissionManager.h"
#include "support/TempFolder.h"
#include "support/game/LevelEventsReset.h"

using engine::GameObject;

namespace {

// The head-up display's share of a level: the stars follow the level's coins and the experience
// is saved.
class StarHud : public MenuManager {
public:
    // Thresholds are tried from the highest down, and reaching one exactly counts. With a goal of
    // 100 and ratios of 1.5 and 2, 160 coins miss 200 but pass 150, which gives two stars. Without
    // level information the earlier count stays as it was.
    void SetTotalInGameCoin(float, int, int updatedTotalCoin) override {
        GamePlayController* level = GamePlayController::Instance.Get();
        const auto info = level && level->dataManager ? level->dataManager->levelInfo : nullptr;
        if (!info) return;
        const float coins = static_cast<float>(updatedTotalCoin);
        const float goal = level->goalMoney;
        int stars = 0;
        if (coins >= goal * info->thirdStarRatio) stars = 3;
        else if (coins >= goal * info->secondStarRatio) stars = 2;
        else if (coins >= goal) stars = 1;
        level->finalStarCount = stars;
    }
    void SetTotalExperience(int, int updatedExperience, bool) override { SaveManager::SetExperiencePoints(updatedExperience); }
};

}  // namespace

void ResultStandIn::Start() { GamePlayController::OnEndOfGame += engine::Bind(this, &ResultStandIn::Paid); }

// The event is static and outlives the component, so the binding made in Start has to be removed
// here or a later end of game would call a destroyed object.
void ResultStandIn::OnDestroy() { GamePlayController::OnEndOfGame -= engine::Bind(this, &ResultStandIn::Paid); }

// Adds the level's earnings to the saved coins: 500 in the wallet and 120 earned are saved as 620.
// With no controller it returns before counting, so WaitForTheResult does not take the event for a
// payment.
void ResultStandIn::Paid() {
    GamePlayController* level = GamePlayController::Instance.Get();
    if (!level) return;
    ++ended;
    lastEarnings = level->totalEarnings;
    lastStars = level->finalStarCount;
    SaveManager::SetCoinCount(SaveManager::GetCoinCount() + lastEarnings);
}

void ShippedMapFixture::SetUp() {
    RuntimeFixture::SetUp();
    logs = std::make_unique<engine::LogCapture>();
    engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(engine::Resources::AssetsRoot()));
    engine::LocalizationManager::Reset();
    engine::LocalizationManager::SetCurrentLanguage("English");
    folder = engine::testing::MakeTempFolder("shipped_map");  // one writing copy per folder
    ASSERT_FALSE(folder.empty());
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    SaveManager::Init();
    // The level events are static, so listeners left from before this test would otherwise hear
    // its level too.
    ClearLevelEvents();
    GameObject::Create("CommonData")->AddComponent<CommonDataManager>();
}

void ShippedMapFixture::TearDown() {
    RuntimeFixture::TearDown();
    ClearLevelEvents();
    CommonDataManager::Instance.Reset();
    engine::LocalizationManager::Reset();
    engine::PreferenceStore::CloseShared();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    logs.reset();
}

void ShippedMapFixture::LoadMap(int mapID) {
    engine::SceneManager::LoadScene(engine::Format("Map{0:D2}", mapID));
    controller = GamePlayController::Instance.Get();
    // Ends LoadMap on a missing controller, since the next call dereferences it.
    ASSERT_NE(controller, nullptr);
    AddTheServicesOfOtherScreens();
    Frame(1.0f / 60.0f);  // Starts
}

// The menus, the head-up display and the reward lists belong to other screens of the game;
// stand-ins give the level what it asks of them.
void ShippedMapFixture::AddTheServicesOfOtherScreens() {
    GameObject* level = controller->gameObject().parent();
    // The shipped level menus would cover the kitchen with their level list: the stand-ins serve.
    if (GameObject* shipped = level->Find("MenuCanvas"))
        if (auto* canvas = shipped->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    // Created after the lookup above because it bears the same name; in the other order Find could
    // return this canvas and switch it off.
    GameObject* menus = GameObject::Create("MenuCanvas", level);
    menus->AddComponent<engine::Canvas>()->sortingOrder = 10;
    for (const char* name : {"MainMenu(LevelMenu)", "GameMenu", "PauseMenu", "RestartMenu", "LevelUpPopupMenu", "UpgradeMenu"}) {
        GameObject* screen = GameObject::Create(name, menus);
        screen->AddComponent<engine::CanvasGroup>();
        screen->AddComponent<MenuScreen>();
    }
    controller->menuSystem = menus->AddComponent<MenuSystem>();
    controller->menuManager = GameObject::Create("HUD", level)->AddComponent<StarHud>();
    result = GameObject::Create("Result", level)->AddComponent<ResultStandIn>();
    GameObject* rewards = GameObject::Create("Rewards");
    rewards->AddComponent<AchievementManager>();
    rewards->AddComponent<GeneralAchievementManager>();
    rewards->AddComponent<MissionManager>();
}

// The step function captures the fixture, so the bot must not be used after the test has ended.
KitchenBot ShippedMapFixture::Bot() {
    return KitchenBot([this] { Frame(1.0f / 60.0f); });
}

// Filters the capture at the moment of the call; the text is empty when no error was logged, so a
// test can compare it with an empty string.
std::string ShippedMapFixture::Errors() const {
    std::string lines;
    for (const auto& entry : logs->Entries())
        if (entry.level == engine::LogLevel::Error) lines += entry.line + "\n";
    return lines;
}

bool ShippedMapFixture::WaitForTheResult() {
    // Remembers the count at the time of the call, so a payment made earlier does not satisfy the
    // wait: from 1 it waits for 2. The loop stops at the first new payment or after 120 frames of
    // 1/60 second.
    const int ended = result->ended;
    for (int i = 0; i < 120 && result->ended == ended; ++i) Frame(1.0f / 60.0f);
    return result->ended > ended;
}
