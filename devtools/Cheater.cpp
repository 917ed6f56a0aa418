/*
 * Runs the tester panel, from creating it out of its template to saving what its buttons change.
 * RunOnLoad waits for one scene load and then lets OnRuntimeLoad create the panel; OnEnable claims
 * Instance and IsActive, which IsOn reads on behalf of the rest of the program. The one-time grant
 * is paid in OnEnable, and Start then applies the level and upgrade cheats to the saved records.
 * Changes that span several records are grouped in a SaveManager::Step, and the events are raised
 * after saving, so that listeners read the new values.
 */
#include "devtools/Cheater.h"

#include <algorithm>

#include "data/CommonDataManager.h"
#include "data/IStorageService.h"
#include "data/MapInfo.h"
#include "data/ProgressInfo.h"
#include "data/SaveManager.h"
#include "data/UpgradeInfo.h"
#include "devtools/FPSCounter.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Handler.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(Cheater);

namespace {

// Size of the star and statistics records made for a map that has none saved, and the completed
// count UnlockLevels writes for each map.
constexpr int kLevelsPerMap = 40;
// One banner cycle takes 3 * (0.5 + 0.5) + 30 = 33 seconds, of which the banner shows for 1.5.
constexpr float kBlinkSeconds = 0.5f;
constexpr int kBlinks = 3;
constexpr float kRestSeconds = 30.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The switches

void Cheater::CheaterValues::OnEnableDailyBonusCheat() {
    MakeDailyBonusCheckLocalTime = true;
    EarnDailyBonusInMinutes = 5;
}

// Copies the switch instead of just setting it, so turning EnableEarnMore off turns
// EnableLessCustomer off too.
void Cheater::CheaterValues::OnEnableEarnMore() { EnableLessCustomer = EnableEarnMore; }

// Analytics and ads go off whichever way the main switch was moved; the other switches follow its
// value, so turning it off clears them.
void Cheater::CheaterValues::OnEnableMainTestAttributes() {
    EnableAnalytics = false;
    EnableAds = false;
    EnableUnlockLevels = EnableMainTestVariables;
    EnableExpUnlock = EnableMainTestVariables;
    EnableTutorial = EnableMainTestVariables;
    NextButtonChanged = EnableMainTestVariables;
    EnableFPSCounter = EnableMainTestVariables;
    EnableRemovalOfUnlockedItems = EnableMainTestVariables;
    EnableStory = EnableMainTestVariables;
}

// The pointer to member lets one function answer for any bool switch, as in
// IsOn(&CheaterValues::EnableAds). Both IsActive and a live Instance are required, so callers need
// no null test of their own.
bool Cheater::IsOn(bool CheaterValues::*option) {
    if (!IsActive) return false;
    Cheater* panel = Instance.Get();
    return panel && panel->CheaterOptions.*option;
}

void Cheater::Configure(const engine::FieldReader& fields) {
    CheaterValues& v = CheaterOptions;
    fields.Read("EnableSelfInstantiate", v.EnableSelfInstantiate);
    fields.Read("EnableMainTestVariables", v.EnableMainTestVariables);
    fields.Read("EnableUnlockLevels", v.EnableUnlockLevels);
    fields.Read("EnableExpUnlock", v.EnableExpUnlock);
    fields.Read("EnableTutorial", v.EnableTutorial);
    fields.Read("EnableAnalytics", v.EnableAnalytics);
    fields.Read("DisableComputerHoldingPointChange", v.DisableComputerHoldingPointChange);
    fields.Read("EnableFocusMask", v.EnableFocusMask);
    fields.Read("NextButtonChanged", v.NextButtonChanged);
    fields.Read("EnableRemovalOfUnlockedItems", v.EnableRemovalOfUnlockedItems);
    fields.Read("EnableAds", v.EnableAds);
    fields.Read("EnableStory", v.EnableStory);
    fields.Read("EnableFPSCounter", v.EnableFPSCounter);
    fields.Read("EnableConnectionText", v.EnableConnectionText);
    fields.Read("EnableEarnMore", v.EnableEarnMore);
    fields.Read("EnableLessCustomer", v.EnableLessCustomer);
    fields.Read("EnableDailyBonusCheat", v.EnableDailyBonusCheat);
    fields.Read("MakeDailyBonusCheckLocalTime", v.MakeDailyBonusCheckLocalTime);
    fields.Read("EarnDailyBonusInMinutes", v.EarnDailyBonusInMinutes);
    fields.Read("InitialCoin", InitialCoin);
    fields.Read("InitialDiamond", InitialDiamond);
    fields.Read("InitialTicket", InitialTicket);
    fields.Read("InitialExp", InitialExp);
    // The clamp runs only when the template supplied a value: 5 becomes 3 and 0 becomes 1.
    // UnlockLevels relies on at least 1 here, since it treats 0 as a level without stars.
    if (fields.Read("initialLevelStar", initialLevelStar)) initialLevelStar = std::clamp(initialLevelStar, 1, 3);
    if (fields.Read("MinItemUpgradeStars", MinItemUpgradeStars)) MinItemUpgradeStars = std::clamp(MinItemUpgradeStars, 0, 3);
    fields.Read("coin", coin);
    fields.Read("diamond", diamond);
    fields.Read("exp", exp);
}

// ---------------------------------------------------------------------------------------------
// Start-up and life

void Cheater::OnRuntimeLoad() {
    if (Instance) return;
    auto* original = engine::Resources::Load<engine::GameObject>(TemplatePath);
    // The switch is read from the template's own component, so a template that has it off is
    // turned away before any object is created.
    Cheater* options = original ? original->GetComponent<Cheater>() : nullptr;
    if (!options || !options->CheaterOptions.EnableSelfInstantiate) return;
    engine::Instantiate(original);
}

void Cheater::RunOnLoad() {
    // Static, because the handler must outlive this call and the lambda must be able to name it to
    // remove itself. Taking the old one off before replacing it keeps repeated calls down to one
    // pending run.
    static engine::Handler<const std::string&> once;
    engine::SceneManager::sceneLoaded -= once;
    once = engine::Handler<const std::string&>([](const std::string&) {
        engine::SceneManager::sceneLoaded -= once;
        OnRuntimeLoad();
    });
    engine::SceneManager::sceneLoaded += once;
}

void Cheater::Awake() {
    // Instance is claimed in OnEnable, not here, so a panel that wakes while no other is enabled
    // passes this test.
    if (!Instance || Instance.Get() == this) return;
    // A second panel goes without ever standing in for the first.
    duplicate = true;
    engine::Destroy(&gameObject());
}

// The duplicate test comes first because a second panel must not overwrite Instance or pay the
// grant, even if this still runs after its Destroy call.
void Cheater::OnEnable() {
    if (duplicate) return;
    Instance = this;
    IsActive = true;
    if (!SaveManager::GetCheaterStartedBefore()) GiveTheFirstTimeGrant();
}

void Cheater::OnDisable() {
    // Only the panel holding Instance may switch the cheats off; when a duplicate goes down, the
    // first panel stays in force.
    if (Instance.Get() != this) return;
    Instance.Reset();
    IsActive = false;
}

void Cheater::Start() {
    if (duplicate) return;
    engine::DontDestroyOnLoad(&gameObject());
    UnlockLevels();
    SetupFPS();
    SetItemUpgrades();
    StartCoroutine(BlinkTheBanner());
}

// Asked again every frame, so the flag follows a storage service that is set or removed while the
// panel lives.
void Cheater::Update() { HasNotAuthenticated = !SaveManager::HasStorageService(); }

void Cheater::GiveTheFirstTimeGrant() {
    {
        // The inner block ends the step before the log line and the event, so listeners run once
        // the whole grant has been closed.
        SaveManager::Step grant;  // paid together with the mark that it was paid
        SaveManager::AddCoins(InitialCoin);
        SaveManager::AddDiamonds(InitialDiamond);
        SaveManager::AddTickets(InitialTicket);
        SaveManager::SetExperienceLevel(InitialExp);
        SaveManager::SetCheaterStartedBefore(true);
    }
    engine::Log::Info(engine::Format("Cheater: first start grant of {0} coins, {1} diamonds, {2} tickets and experience level {3}",
                                     InitialCoin, InitialDiamond, InitialTicket, InitialExp));
    OnTopMenuDataChanged.Invoke();
}

engine::Routine Cheater::BlinkTheBanner() {
    // The condition is tested once per cycle, after the rest, and the banner is already hidden by
    // then.
    while (isActiveAndEnabled()) {
        for (int i = 0; i < kBlinks; ++i) {
            onGUIEnabled = true;
            co_await engine::WaitForSeconds(kBlinkSeconds);
            onGUIEnabled = false;
            co_await engine::WaitForSeconds(kBlinkSeconds);
        }
        co_await engine::WaitForSeconds(kRestSeconds);
    }
    co_await engine::EndOfFrame{};
}

// ---------------------------------------------------------------------------------------------
// Levels and upgrades

void Cheater::UnlockLevels() {
    if (!CheaterOptions.EnableUnlockLevels) return;
    SaveManager::Step unlock;  // the maps' stars and statistics with the cross-map progress
    std::shared_ptr<ProgressInfo> progress = SaveManager::GetProgressInfo();
    if (!progress) progress = std::make_shared<ProgressInfo>();
    // The length of the saved list decides how many maps are unlocked. Index i belongs to map
    // number i + 1, and the star list is lengthened to match so that both can be written at i.
    const size_t maps = progress->CompletedLevelCounts.size();
    if (progress->TotalStarCounts.size() < maps) progress->TotalStarCounts.resize(maps, 0);
    for (size_t i = 0; i < maps; ++i) {
        const std::string map = SaveManager::MapText(int(i) + 1);
        std::shared_ptr<LevelUnlockInfo> stars = SaveManager::GetLevelUnlockInfo(map);
        if (!stars) stars = std::make_shared<LevelUnlockInfo>(kLevelsPerMap);
        std::shared_ptr<MapInfo> statistics = SaveManager::GetMapInfo(map, "main");
        if (!statistics) {
            statistics = std::make_shared<MapInfo>(kLevelsPerMap);
            SaveManager::SaveMapInfo(map, "main", *statistics);
        }
        int total = 0;
        for (int& levelStars : stars->LevelStars) {
            // Stars already earned are kept, and the total is counted afresh. With
            // initialLevelStar 1, a map of 40 levels with 10 at three stars and 30 at none gets 30
            // + 30 = 60.
            if (levelStars <= 0) levelStars = initialLevelStar;
            total += levelStars;
        }
        statistics->CompletedLevelCount = kLevelsPerMap;
        statistics->TotalStarCount = total;
        progress->CompletedLevelCounts[i] = kLevelsPerMap;
        progress->TotalStarCounts[i] = total;
        SaveManager::SaveMapInfo(map, "main", *statistics);
        SaveManager::SaveLevelUnlockInfo(map, *stars);
    }
    SaveManager::SaveProgressInfo(*progress);
    engine::Log::Info(engine::Format("Cheater: every level of {0} maps unlocked", int(maps)));
}

// Raises every upgrade of every map to MinItemUpgradeStars + 1. Only the values it raises count
// as upgraded items, so that starting the panel again counts nothing twice.
void Cheater::SetItemUpgrades() {
    if (MinItemUpgradeStars <= 0) return;
    const int floor = MinItemUpgradeStars + 1;
    SaveManager::Step raise;  // the upgrades with the counts they add to
    int raisedInAll = 0;
    for (int mapID = 1; mapID <= CommonDataManager::TOTAL_MAP_COUNT; ++mapID) {
        const std::string map = SaveManager::MapText(mapID);
        std::shared_ptr<MapInfo> statistics = SaveManager::GetMapInfo(map, "main");
        if (!statistics) {
            statistics = std::make_shared<MapInfo>(kLevelsPerMap);
            SaveManager::SaveMapInfo(map, "main", *statistics);
        }
        std::shared_ptr<UpgradeInfo> upgrades = SaveManager::GetMapUpgradeInfo(map);
        // A new record is built with floor, so the level test alone would pass over its entries;
        // the flag makes them count. In a saved record with floor 3, a level of 2 is raised, while
        // 3 and 4 are left alone.
        const bool fresh = !upgrades || !upgrades->UpgradeValues;
        if (fresh) upgrades = std::make_shared<UpgradeInfo>(mapID, floor);
        for (auto& [key, level] : *upgrades->UpgradeValues) {
            if (!fresh && level >= floor) continue;
            level = std::max(level, floor);
            statistics->UpgradedItemCount += level;
            ++raisedInAll;
        }
        SaveManager::SaveMapInfo(map, "main", *statistics);
        SaveManager::SaveMapUpgradeInfo(map, *upgrades);
    }
    engine::Log::Info(engine::Format("Cheater: {0} upgrades raised to level {1}", raisedInAll, floor));
}

void Cheater::SetupFPS() {
    // A counter already on the object keeps its own settings, and calling this again adds no
    // second one.
    if (!CheaterOptions.EnableFPSCounter || GetComponent<FPSCounter>()) return;
    FPSCounter* counter = gameObject().AddComponent<FPSCounter>();
    // The figure is renewed every 100 frames, which is every two seconds at 50 frames per second.
    counter->frameCountThreshold = 100;
    counter->fontSize = 42;
    counter->textColor = engine::Color(1.0f, 0.0f, 185.0f / 255.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void Cheater::AddCoin() {
    SaveManager::AddCoins(coin);
    engine::Log::Info(engine::Format("Cheater: {0} coins added", coin));
    OnMoneyChanged.Invoke(MoneyType::Coin);
}

void Cheater::AddDiamond() {
    SaveManager::AddDiamonds(diamond);
    engine::Log::Info(engine::Format("Cheater: {0} diamonds added", diamond));
    OnMoneyChanged.Invoke(MoneyType::Diamond);
}

void Cheater::AddExp() {
    // Sets the level instead of adding to it, so a second press changes nothing. The level is no
    // currency, hence the general header event in place of OnMoneyChanged.
    SaveManager::SetExperienceLevel(exp);
    engine::Log::Info(engine::Format("Cheater: experience level set to {0}", exp));
    OnTopMenuDataChanged.Invoke();
}

void Cheater::GetLevelInfo() {
    const int mapID = RunningMapID.Invoke();
    if (mapID <= 0) {
        engine::Log::Warning("Cheater: no level is running, so there are no level stars to edit");
        return;
    }
    // May leave levelInfo null when nothing is saved for the map, which SaveLevelInfo checks.
    levelInfo = SaveManager::GetLevelUnlockInfo(SaveManager::MapText(mapID));
}

// GetLevelInfo must have run first in the same map: the map number is asked for anew here, and
// levelInfo is written under it.
void Cheater::SaveLevelInfo() {
    const int mapID = RunningMapID.Invoke();
    if (mapID <= 0 || !levelInfo) {
        engine::Log::Warning("Cheater: no level stars to save");
        return;
    }
    SaveManager::SaveLevelUnlockInfo(SaveManager::MapText(mapID), *levelInfo);
    engine::Log::Info("Cheater: level stars of " + SaveManager::MapText(mapID) + " saved");
}

void Cheater::UploadUserData() { SaveManager::UploadUserData(); }

void Cheater::OnUploadClick() { UploadUserData(); }

void Cheater::RemoveUserData() {
    // The service is dereferenced below, so without one the button does nothing.
    if (!SaveManager::HasStorageService()) return;
    SaveManager::GetStorageService()->RemoveUserData();
}

void Cheater::OnRemoveClick() { RemoveUserData(); }
