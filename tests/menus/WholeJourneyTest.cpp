// The whole game on one fresh save, as a player goes through it: from the main menu's map page
// the next map is bought with the coins and diamonds the earlier maps earned, its level list
// opens, and the headless player plays its levels in turn, each from the list or the result's
// next button, map after map, for as long as the next map has a kitchen. Every step is a tap of
// pointer events. The coins, diamonds and experience at each map's end are printed and kept in
// the test output folder, and the save file, opened again, reads back the same.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sound/SoundEngine.h"
#include "engine/ui/Button.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "menus/ButtonListManager.h"
#include "menus/FocusMaskManager.h"
#include "menus/FocusedButton.h"
#include "menus/LevelButton.h"
#include "menus/LevelMenu.h"
#include "menus/MapButton.h"
#include "menus/MenuSystem.h"
#include "menus/fixtures/GameAssetsFixture.h"
#include "support/LoadedScenes.h"
#include "support/MapsWithAKitchen.h"
#include "support/UiTestDriver.h"
#include "support/game/KitchenBot.h"

namespace {

// The last map the journey must finish; raised as the kitchens of later maps land.
constexpr int kLastMapToReach = 21;
constexpr int kLevelsPerMap = 40;
constexpr float kFrame = 1.0f / 60.0f;

const std::string kMapPage = "MainMenu/MenuCanvas/";
const std::string kLevelMenus = "Level/MenuCanvas/";
const std::string kInfoPopup = kMapPage + "MapInfoPopup/InfoPopup/";
const std::string kBuyButton = kMapPage + "MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton";
const std::string kResultButtons = kLevelMenus + "RestartMenu/RestartWindow/ButtonRow/";

// The wallet and the experience when a map's last level has been paid.
struct MapEnd {
    int map = 0;
    int coins = 0;
    int diamonds = 0;
    int experience = 0;
    int experienceLevel = 0;
    int stars = 0;
};

struct Wallet {
    int coins = 0;
    int diamonds = 0;
    int experience = 0;
    int experienceLevel = 0;
    bool operator==(const Wallet&) const = default;
    static Wallet Saved() {
        return {SaveManager::GetCoinCount(), SaveManager::GetDiamondCount(), SaveManager::GetExperiencePoints(),
                SaveManager::GetExperienceLevel()};
    }
};

class WholeJourneyTest : public GameAssetsFixture {
protected:
    // The player's data, state and settings folders lie in the test's own folder.
    void SetUp() override {
        GameAssetsFixture::SetUp();
        // No sound backend: a recording one keeps every voice of the journey playing, and the
        // sound engine's list of them would grow with every level.
        engine::SoundEngine::Get().SetBackend(nullptr);
        for (const char* variable : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = getenv(variable);
            saved.push_back({variable, value ? std::optional<std::string>(value) : std::nullopt});
            const std::string own = folder + "/" + variable;
            std::filesystem::create_directories(own);
            setenv(variable, own.c_str(), 1);
        }
    }
    void TearDown() override {
        GameAssetsFixture::TearDown();
        for (const auto& [variable, value] : saved) {
            if (value) setenv(variable.c_str(), value->c_str(), 1);
            else unsetenv(variable.c_str());
        }
    }

    static std::string MapText(int map) { return engine::Format("Map{0:D2}", map); }
    static engine::GameObject* FindShown(const std::string& path) {
        return engine::testing::IsShown(path) ? engine::testing::FindLoaded(path) : nullptr;
    }
    void Step() { platform.Step(kFrame); }
    bool Until(const std::function<bool()>& condition, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
    void Wait(float seconds) { Until([] { return false; }, seconds); }
    std::string Top(const std::string& canvas) const {
        engine::GameObject* go = engine::testing::FindLoaded(canvas);
        MenuSystem* menus = go ? go->GetComponent<MenuSystem>() : nullptr;
        return menus && menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none";
    }
    // A tap of pointer events on the middle of the shown object at the path, once it is shown.
    void Tap(const std::string& path, float within = 5.0f) {
        ASSERT_TRUE(Until([&] { return FindShown(path) != nullptr; }, within)) << path << " is shown";
        ASSERT_TRUE(ui.TapObject(FindShown(path))) << path;
    }
    void TapObject(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(ui.TapObject(object)) << object->name;
    }

    // The shown button that leaves the top screen of the map page, or none.
    static engine::GameObject* LeaveButtonOf(const std::string& top) {
        MenuSystem* menus = engine::testing::FindLoaded("MainMenu/MenuCanvas")->GetComponent<MenuSystem>();
        if (!menus->CurrentScreen() || menus->CurrentScreen()->name() != top) return nullptr;
        const auto buttons = menus->CurrentScreen()->gameObject().GetComponentsInChildren<engine::Button>();
        for (const char* name : {"CloseButton", "LaterButton", "NoButton", "OkButton", "BackButton"})
            for (engine::Button* button : buttons)
                if (button->gameObject().name == name && button->gameObject().activeInHierarchy() &&
                    button->IsInteractable())
                    return &button->gameObject();
        return nullptr;
    }

    // The pop-ups that come up over the map page (a promotion, the fortune wheel, a request to
    // rate the game), each left with its own close, later or back button, until the map page is
    // on top.
    void BackToTheMapPage() {
        for (int popUp = 0; popUp < 10; ++popUp) {
            Wait(0.5f);
            const std::string top = Top("MainMenu/MenuCanvas");
            if (top == "MapsMenu") return;
            engine::GameObject* leave = nullptr;
            Until([&] { return (leave = LeaveButtonOf(top)) != nullptr; }, 3.0f);
            ASSERT_NE(leave, nullptr) << top << " has a button to leave it";
            popUps.push_back(top);
            TapObject(leave);
        }
        FAIL() << "the map page stays under " << Top("MainMenu/MenuCanvas");
    }

    // On the map page that holds the map: its button, or none when the page cannot be reached.
    MapButton* OpenThePageOf(int map) {
        MapButton* found = nullptr;
        auto onThisPage = [&] {
            for (const char* group : {"MapGroup01/", "MapGroup02/"}) {
                engine::GameObject* button = engine::testing::FindLoaded(kMapPage + "MapsMenu/TurkeyMap/" + group + MapText(map));
                if (button && button->activeInHierarchy()) found = button->GetComponent<MapButton>();
            }
            return found != nullptr;
        };
        for (int turn = 0; turn < 2; ++turn) {
            if (Until(onThisPage, 1.0f)) return found;
            // The other page: the next one holds the later maps.
            const std::string pages = kMapPage + "MapsMenu/PageButtons/NewTurkeyButtons/";
            const std::string scene = ActiveScene();
            Tap(pages + (scene == "MainMenu" ? "NextButton" : "PreviousButton"));
            if (::testing::Test::HasFatalFailure()) return nullptr;
            Until([&] { return ActiveScene() != scene && FindShown(kMapPage + "MapsMenu") != nullptr; }, 6.0f);
            BackToTheMapPage();
            if (::testing::Test::HasFatalFailure()) return nullptr;
        }
        return onThisPage() ? found : nullptr;
    }

    // From the map page: the map bought when it is not yet owned, and its kitchen opened on its
    // level list. False (with a failure) when the player could not buy it.
    void OpenTheKitchen(int map, const Wallet& before) {
        MapButton* button = OpenThePageOf(map);
        ASSERT_NE(button, nullptr) << MapText(map) << " is on a map page";
        TapObject(&button->gameObject());
        if (!SaveManager::GetIsMapPurchased(MapText(map))) {
            MapRequirementsInfo* requirements = MapRequirementsInfo::Instance().get();
            ASSERT_NE(requirements, nullptr);
            ASSERT_TRUE(Until([&] { return FindShown(kBuyButton) != nullptr; }, 2.0f))
                << MapText(map) << " can be bought after the maps before it: it asks for experience level "
                << requirements->GetXpByMapID(map) << ", " << requirements->GetCoinByMapID(map) << " coins and "
                << requirements->GetDiamondByMapID(map) << " diamonds; the player has level " << before.experienceLevel
                << ", " << before.coins << " coins and " << before.diamonds << " diamonds (the page shows "
                << Top("MainMenu/MenuCanvas") << ")";
            Tap(kBuyButton);
            ASSERT_TRUE(SaveManager::GetIsMapPurchased(MapText(map)));
            EXPECT_EQ(SaveManager::GetCoinCount(), before.coins - requirements->GetCoinByMapID(map));
            EXPECT_EQ(SaveManager::GetDiamondCount(), before.diamonds - requirements->GetDiamondByMapID(map));
        }
        Tap(kInfoPopup + "StartButton");
        ASSERT_TRUE(Until([&] { return ActiveScene() == MapText(map); }, 8.0f)) << MapText(map) << "'s kitchen opened";
        ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "MainMenu(LevelMenu)"; }, 3.0f));
        Wait(1.0f);  // the list scrolls to the last open level
    }

    // While a tour of the menus shows, the buttons it points at, in turn.
    void FollowTheTour() {
        for (int step = 0; step < 10; ++step) {
            Wait(0.5f);
            FocusMaskManager* tour = FocusMaskManager::instance.Get();
            if (!tour || !tour->IsMaskShown() || !tour->MainFocusedButton) return;
            if (tour->MainFocusedButton->name() == "NextLevelButton" || tour->MainFocusedButton->name() == "PlayButton")
                return;  // the tour leads on to the level
            tours.push_back(tour->MainFocusedButton->name());
            TapObject(&tour->MainFocusedButton->gameObject());
        }
    }

    // On the level list: the button of the level (0-based) tapped; while the first start's tour
    // of the menus shows, the button it points at (its play button opens the first level).
    void StartFromTheList(int level) {
        FocusMaskManager* tour = FocusMaskManager::instance.Get();
        if (tour && tour->IsMaskShown() && tour->MainFocusedButton) {
            TapObject(&tour->MainFocusedButton->gameObject());
            return;
        }
        auto* list = engine::testing::FindLoaded(kLevelMenus + "MainMenu(LevelMenu)");
        ASSERT_NE(list, nullptr);
        LevelMenu* menu = list->GetComponent<LevelMenu>();
        ASSERT_TRUE(menu && menu->buttonListManager);
        const auto& buttons = menu->buttonListManager->ButtonTypeArray();
        ASSERT_GT(buttons.size(), static_cast<size_t>(level));
        auto* button = dynamic_cast<LevelButton*>(buttons[static_cast<size_t>(level)].Get());
        ASSERT_TRUE(button && button->button);
        TapObject(&button->button->gameObject());
    }

    // The running level played to its end and its result's screens passed until the result's
    // buttons can be tapped.
    void PlayTheLevel(int map, int level) {
        GamePlayController* kitchen = GamePlayController::Instance.Get();
        ASSERT_NE(kitchen, nullptr);
        ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "GameMenu"; }, 3.0f))
            << "the level started, not " << Top("Level/MenuCanvas") << " in " << ActiveScene();
        ASSERT_EQ(kitchen->mapID, map);
        ASSERT_EQ(kitchen->lastPlayedLevelID, level);
        KitchenBot bot([this] { Step(); });
        ASSERT_TRUE(bot.PlayLevel(60 * 300)) << "the level ends";
        // Between the end and the result: the level-up pop-up, left with its continue button.
        for (float t = 0.0f; t < 20.0f; t += kFrame) {
            const std::string top = Top("Level/MenuCanvas");
            if (top == "RestartMenu" && FindShown(kResultButtons + "LevelsButton")) break;
            if (top == "LevelUpPopupMenu" && FindShown(kLevelMenus + "LevelUpPopupMenu/Window/ContinueButton")) {
                Wait(3.5f);  // the pop-up counts its reward first
                Tap(kLevelMenus + "LevelUpPopupMenu/Window/ContinueButton");
                continue;
            }
            Step();
        }
        ASSERT_TRUE(FindShown(kResultButtons + "LevelsButton")) << "the result shows, not " << Top("Level/MenuCanvas");
        EXPECT_GE(kitchen->finalStarCount, 1) << MapText(map) << " level " << level + 1;
    }

    // From the kitchen's level list, every level of the map in turn: the first from the list,
    // each next one from the result's next button; the last one's result leads back to the map page.
    void PlayTheMap(int map) {
        StartFromTheList(0);
        for (int level = 0; level < kLevelsPerMap; ++level) {
            SCOPED_TRACE(engine::Format("{0} level {1}", MapText(map), level + 1));
            ASSERT_NO_FATAL_FAILURE(PlayTheLevel(map, level));
            if (level + 1 < kLevelsPerMap) {
                // The next button leads through the upgrade screen, left with its own next button:
                // the player keeps the coins for the maps ahead.
                Tap(kResultButtons + "NextButton");
                ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "UpgradeMenu"; }, 4.0f));
                ASSERT_NO_FATAL_FAILURE(FollowTheTour());
                Tap(kLevelMenus + "UpgradeMenu/UpgradeWindow/NextLevelButton");
            }
        }
        Tap(kResultButtons + "LevelsButton");
        ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "MainMenu(LevelMenu)"; }, 4.0f));
        Tap(kLevelMenus + "MainMenu(LevelMenu)/BackButton");
        ASSERT_TRUE(Until([&] { return ActiveScene().rfind("MainMenu", 0) == 0; }, 8.0f)) << "back on the map page";
        ASSERT_TRUE(Until([&] { return FindShown(kMapPage + "MapsMenu") != nullptr; }, 4.0f));
        ASSERT_NO_FATAL_FAILURE(BackToTheMapPage());
    }

    // The game's very first start, up to the map page: the logos, the login menu left as a guest,
    // the story skipped.
    void FirstStart() {
        Load("VelmoraLogo");
        ASSERT_TRUE(Until([&] { return ActiveScene() == "BrisolaLogo"; }, 6.0f));
        Tap("LogoCanvas/Logo/LoginMenu/Window/GuestButton", 4.0f);
        ASSERT_TRUE(Until([&] { return ActiveScene() == "Story"; }, 7.5f)) << "the very first start tells the story";
        Wait(1.0f);  // the buttons hide themselves when the story starts
        Tap("StoryCanvas/StoryTeller/StoryManager/SkipButton", 20.0f);
        ASSERT_TRUE(Until([&] { return ActiveScene() == "MainMenu"; }, 3.0f)) << "the story was skipped";
        ASSERT_TRUE(Until([&] { return !engine::testing::FindLoaded(kMapPage + "Fader")->activeSelf(); }, 2.0f));
        Wait(0.5f);
    }

    // The table of the maps' ends with the last line, kept in the test output folder as the
    // journey goes (a failed journey keeps the maps it finished).
    std::string Report(const std::vector<MapEnd>& ends, const std::string& last) const {
        std::ostringstream table;
        table << "map      coins  diamonds  experience  level  stars\n";
        for (const MapEnd& end : ends)
            table << MapText(end.map) << std::setw(9) << end.coins << std::setw(10) << end.diamonds << std::setw(12)
                  << end.experience << std::setw(7) << end.experienceLevel << std::setw(7) << end.stars << "\n";
        if (!last.empty()) table << last << "\n";
        std::map<std::string, int> left;
        for (const std::string& popUp : popUps) ++left[popUp];
        for (const std::string& tour : tours) ++left["the tour's " + tour];
        for (const auto& [what, times] : left) table << "left on the way: " << what << " x" << times << "\n";
        std::filesystem::create_directories(TEST_OUTPUT_DIR);
        std::ofstream(std::string(TEST_OUTPUT_DIR) + "/whole_journey.txt") << table.str();
        return table.str();
    }

    engine::UiTestDriver ui{[this] { Step(); }};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::vector<std::string> tours;  // the buttons the tours pointed at
    std::vector<std::string> popUps;  // the pop-ups left on the way
};

// What the save holds of the journey: the wallet, the experience, and per map its purchase,
// its levels' stars and its statistics.
struct SavedJourney {
    Wallet wallet;
    std::vector<bool> purchased;
    std::vector<std::vector<int>> stars;
    std::vector<std::vector<int>> statistics;
    static SavedJourney Read(int maps) {
        SavedJourney saved{Wallet::Saved(), {}, {}, {}};
        for (int map = 1; map <= maps; ++map) {
            const std::string id = engine::Format("Map{0:D2}", map);
            saved.purchased.push_back(SaveManager::GetIsMapPurchased(id));
            const auto unlock = SaveManager::GetLevelUnlockInfo(id);
            saved.stars.push_back(unlock ? unlock->LevelStars : std::vector<int>{});
            const auto info = SaveManager::GetMapInfo(id, "main");
            std::vector<int> figures;
            if (info) {
                figures = {info->CompletedLevelCount, info->TotalStarCount, info->TotalServedCustomers,
                           info->EarnedMoney};
                figures.insert(figures.end(), info->StarCountForLevels.begin(), info->StarCountForLevels.end());
            }
            saved.statistics.push_back(figures);
        }
        return saved;
    }
    bool operator==(const SavedJourney&) const = default;
};

TEST_F(WholeJourneyTest, AFreshSavePlaysMapAfterMapThroughTheMenusAndReadsBackTheSame) {
    ASSERT_NO_FATAL_FAILURE(FirstStart());

    std::vector<MapEnd> ends;
    int withoutAKitchen = 0;
    for (int map = 1; map <= kShippedMapCount && !withoutAKitchen; ++map) {
        MapButton* button = OpenThePageOf(map);
        ASSERT_NE(button, nullptr) << MapText(map) << " is on a map page";
        if (button->isUnderConstruction) {
            withoutAKitchen = map;
            break;
        }
        ASSERT_NO_FATAL_FAILURE(OpenTheKitchen(map, Wallet::Saved()));
        ASSERT_NO_FATAL_FAILURE(PlayTheMap(map));
        const Wallet now = Wallet::Saved();
        const auto unlock = SaveManager::GetLevelUnlockInfo(MapText(map));
        ASSERT_TRUE(unlock);
        int stars = 0, starred = 0;
        for (int s : unlock->LevelStars) {
            stars += s;
            if (s >= 1) ++starred;
        }
        EXPECT_EQ(starred, kLevelsPerMap) << MapText(map) << ": a star on every level";
        const auto statistics = SaveManager::GetMapInfo(MapText(map), "main");
        ASSERT_TRUE(statistics);
        EXPECT_EQ(statistics->CompletedLevelCount, kLevelsPerMap) << MapText(map);
        EXPECT_EQ(statistics->TotalStarCount, stars) << MapText(map);
        ends.push_back({map, now.coins, now.diamonds, now.experience, now.experienceLevel, stars});
        Report(ends, "");
    }
    const std::string end = withoutAKitchen
                                ? MapText(withoutAKitchen) + " has no kitchen yet: the journey ends there"
                                : "every map played";
    std::cout << Report(ends, end);
    ASSERT_GE(static_cast<int>(ends.size()), kLastMapToReach) << end;

    std::map<std::string, int> errors;
    for (const auto& entry : Logs().Entries())
        if (entry.level == engine::LogLevel::Error) ++errors[entry.line];
    for (const auto& [line, times] : errors)
        ADD_FAILURE() << "logged on the way: " << line << " (" << times << " times)";

    // The save file, opened again, reads back what the journey left.
    const int maps = withoutAKitchen ? withoutAKitchen : kShippedMapCount;
    const SavedJourney before = SavedJourney::Read(maps);
    EXPECT_EQ(before.wallet.coins, ends.back().coins);
    EXPECT_EQ(before.stars[ends.size() - 1].size(), static_cast<size_t>(kLevelsPerMap));
    if (withoutAKitchen) {
        EXPECT_FALSE(before.purchased.back()) << "the map without a kitchen is not bought";
    }
    engine::PreferenceStore::CloseShared();
    SaveManager::ResetInitialization();
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    const SavedJourney after = SavedJourney::Read(maps);
    EXPECT_TRUE(after == before) << "the save file reads back the same";
    EXPECT_EQ(after.wallet.coins, before.wallet.coins);
    EXPECT_EQ(after.wallet.diamonds, before.wallet.diamonds);
    EXPECT_EQ(after.wallet.experience, before.wallet.experience);
    EXPECT_EQ(after.wallet.experienceLevel, before.wallet.experienceLevel);
    EXPECT_EQ(after.purchased, before.purchased);
    EXPECT_EQ(after.stars, before.stars);
    EXPECT_EQ(after.statistics, before.statistics);
}

}  // namespace
