// Between the levels and around them, in the window as a player drives it with the mouse: the
// upgrade screen after a played level, a purchase that the next level's stations hand out, the
// settings pop-up switching the language of every text, and the focus tutorial's first steps.
// Screenshots of each screen are kept in the test output folder.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/SaveManager.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "menus/FocusMaskManager.h"
#include "menus/FocusedButton.h"
#include "menus/UpgradeMenu.h"
#include "menus/UpgradeObject.h"
#include "platform/fixtures/GameFlowFixture.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "support/game/KitchenBot.h"

namespace {

using engine::GameObject;
using engine::LocalizationManager;

// Paths start at the scene's root object and name one child per slash.
constexpr const char* kMapButton = "MainMenu/MenuCanvas/MapsMenu/TurkeyMap/MapGroup01/Map01";
constexpr const char* kStartButton = "MainMenu/MenuCanvas/MapInfoPopup/InfoPopup/StartButton";
constexpr const char* kSettings = "MainMenu/MenuCanvas/SettingsMenu/SettingsWindow";

class SdlPlatformMenusFlowTest : public GameFlowFixture {
protected:
    // The configuration set by the tutorial test is static and would reach the next test, so it is
    // emptied here before the window goes.
    void TearDown() override {
        RemoteConfigContainer::Clear();
        GameFlowFixture::TearDown();
    }

    // A later start of the game as a guest (the story has been told, and the tour of the menus
    // taken unless the test says otherwise): the boot scenes, then the main menu.
    void BootToTheMainMenu(bool tourTaken = true) {
        // The save data is written before Launch, so the boot scenes already find a returning
        // guest.
        SaveManager::SetVersion(SaveManager::ApplicationVersion());
        SaveManager::SetLoginType("Guest");
        if (tourTaken) SaveManager::SetTutorialButtonIndexForAll(100000);
        SaveManager::SetCoinCount(500);
        platform->Launch("VelmoraLogo");
        ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }, 15.0f));
        // The scene can be current while its fader still covers it; the helper returns once the
        // fader is off, so that a test may click at once.
        ASSERT_TRUE(Until([&] { return !Find("MainMenu/MenuCanvas/Fader")->activeSelf(); }, 2.0f));
    }
    // Expects the main menu with its fader gone, and leaves the level list of Map01 open. The
    // fixed waits after Shown give the pop-up and the list time to settle before the next click.
    void OpenMap01() {
        Click(kMapButton);
        ASSERT_TRUE(Until([&] { return Shown(kStartButton); }, 2.0f));
        Wait(0.6f);
        Click(kStartButton);
        ASSERT_TRUE(Until([&] { return Scene() == "Map01"; }, 4.0f));
        ASSERT_TRUE(Until([&] { return Shown("Level/MenuCanvas/MainMenu(LevelMenu)/PlayButton"); }, 2.0f));
        Wait(1.5f);
    }
    // Every localized text shown under the root, as "term: text", that is not its translation.
    std::vector<std::string> TextsNotIn(const std::string& root) const {
        // An empty result means that no text differs. The expected text is looked up in the
        // current language at the time of the call, so the same check serves after each switch.
        std::vector<std::string> wrong;
        for (engine::Localize* localize : Find(root)->GetComponentsInChildren<engine::Localize>()) {
            std::string expected;
            // A term without a translation has nothing to compare with and is passed over, as is a
            // Localize whose object carries no Text.
            if (!LocalizationManager::TryGetTranslation(localize->Term, expected)) continue;
            auto* text = localize->gameObject().GetComponent<engine::Text>();
            if (text && text->text != expected) wrong.push_back(localize->Term + ": " + text->text);
        }
        return wrong;
    }
    // The templates (by their root's name) of the tea items lying in the kitchen.
    static void CollectTeaTemplates(GamePlayController& level, std::set<std::string>& names) {
        // Adds to the set without clearing it, so calls between rounds of play gather what was
        // seen during the whole level, and a repeated name counts once.
        for (DragAndDropItem* item : level.gameObject().GetComponentsInChildren<DragAndDropItem>()) {
            if (item->initialFoodTypeID != FoodTypeData{FoodType_Part1::Drink, FoodType_Part2::_0}) continue;
            // The climb starts at the parent and stops at the first ancestor whose name begins
            // with "Cay ". An item under "Cay 1" adds "Cay 1"; one without such an ancestor adds
            // nothing.
            for (GameObject* at = item->gameObject().parent(); at; at = at->parent())
                if (at->name.rfind("Cay ", 0) == 0) {
                    names.insert(at->name);
                    break;
                }
        }
    }
};

// Plays level 1, buys one tea upgrade and plays level 2, comparing the tea items seen in each.
// Level ids count from zero, so level 1 is id 0 and level 2 is id 1. The same controller serves
// both levels, which is why the pointer is fetched once.
TEST_F(SdlPlatformMenusFlowTest, AnUpgradeBoughtAfterALevelIsWhatTheNextLevelHandsOut) {
    BootToTheMainMenu();
    OpenMap01();
    Click("Level/MenuCanvas/MainMenu(LevelMenu)/LevelScroll/Viewport/Content/LevelButton");
    GamePlayController* level = GamePlayController::Instance.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->lastPlayedLevelID, 0);
    KitchenBot bot([&] { platform->Step(kFrame); });
    std::set<std::string> teaBefore;
    // The kitchen is sampled after each round because items come and go during play. The cap of
    // 400 rounds turns a level that never ends into a failed assertion instead of a hang.
    for (int round = 0; round < 400 && !level->isGameFinished; ++round) {
        bot.PlayLevel(60);
        CollectTeaTemplates(*level, teaBefore);
    }
    ASSERT_TRUE(level->isGameFinished);
    // Equality with a one-element set also fails when no tea was seen at all, so an empty sample
    // cannot pass.
    EXPECT_EQ(teaBefore, (std::set<std::string>{"Cay 1"}));
    ASSERT_TRUE(Until([&] { return Shown("Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/NextButton"); }, 8.0f));
    Click("Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/NextButton");
    ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "UpgradeMenu"; }, 2.0f));
    Wait(1.2f);
    Keep("menus_upgrade_screen.png");

    UpgradeMenu* screen = Find("Level/MenuCanvas/UpgradeMenu")->GetComponent<UpgradeMenu>();
    // The row is found by its upgrade name, not by its position in the list, and stays null if no
    // row carries that name.
    UpgradeObject* tea = nullptr;
    for (const auto& row : screen->upgradeObjects)
        if (row && row->GetUpgradeName() == "Drink_0") tea = row.Get();
    ASSERT_NE(tea, nullptr);
    // The list came up scrolled to its last open row (the pide oven): back to its top.
    Drag(Find("Level/MenuCanvas/UpgradeMenu/UpgradeWindow/RowScroll/Viewport"), 0.0f, -400.0f);
    // The list may still be moving after the drag, and the click aims at the row's place on the
    // screen.
    Wait(1.0f);
    Click(&tea->gameObject());
    Wait(0.3f);
    // Read after level 1 has paid out, so the check needs no knowledge of the earnings: with 620
    // coins before the purchase, 470 must remain.
    const int coins = SaveManager::GetCoinCount();
    ASSERT_GE(coins, 150);
    Click("Level/MenuCanvas/UpgradeMenu/UpgradeWindow/InfoBox/ButtonHolder/UpgradeButton");
    Wait(1.0f);
    Keep("menus_upgrade_bought.png");
    // The purchase is checked in the saved map data, in the coins and in the row on the screen,
    // since each could lag behind the others.
    EXPECT_EQ(SaveManager::GetMapUpgradeInfo("Map01")->GetLevel("Drink_0"), 2);
    EXPECT_EQ(SaveManager::GetCoinCount(), coins - 150);
    EXPECT_EQ(tea->CurrentUpgradeLevel(), 2);

    Click("Level/MenuCanvas/UpgradeMenu/UpgradeWindow/NextLevelButton");
    ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "GameMenu"; }, 2.0f));
    ASSERT_EQ(level->lastPlayedLevelID, 1) << "level 2 plays";
    // A fresh set, so that tea from level 1 cannot mix in. The loop below also relies on
    // isGameFinished being false again; were it still true, no round would run and the empty set
    // would fail the comparison.
    std::set<std::string> teaAfter;
    for (int round = 0; round < 400 && !level->isGameFinished; ++round) {
        bot.PlayLevel(60);
        CollectTeaTemplates(*level, teaAfter);
    }
    ASSERT_TRUE(level->isGameFinished);
    EXPECT_EQ(teaAfter, (std::set<std::string>{"Cay 2"})) << "the tea stove hands out the upgraded tea";
    EXPECT_GE(level->finalStarCount, 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(SdlPlatformMenusFlowTest, TheSettingsSwitchEveryTextOfTheMainMenuToTurkishAndArabic) {
    BootToTheMainMenu();
    Click("MainMenu/MenuCanvas/TopMenu/RightTopMenu/SettingsButton");
    ASSERT_TRUE(Until([&] { return Top("MainMenu/MenuCanvas") == "SettingsMenu"; }, 2.0f));
    Wait(0.6f);
    Keep("menus_settings.png");

    const std::string dropdownPath = std::string(kSettings) + "/LeftPanel/LanguageSettings/LanguageDropdown";
    // Opens the dropdown and clicks the list entry at a zero-based index. The list object is asked
    // for after the opening click, once IsExpanded has confirmed it.
    auto choose = [&](int entry) {
        Click(dropdownPath);
        auto* dropdown = Find(dropdownPath)->GetComponent<engine::Dropdown>();
        ASSERT_TRUE(dropdown->IsExpanded());
        Click(dropdown->ListObject()->Children()[size_t(entry)].get());
        Wait(0.2f);
    };
    // Index 1 is the second entry, Turkish. The switch must reach both the running game and the
    // saved setting.
    choose(1);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Turkish");
    EXPECT_EQ(SaveManager::GetLanguageSetting(), "Turkish");
    EXPECT_EQ(TextsNotIn("MainMenu"), std::vector<std::string>{});
    Keep("menus_settings_turkish.png");
    Click(std::string(kSettings) + "/CloseButton");
    Wait(0.8f);
    // A literal text beside the table comparison: TextsNotIn takes its expectation from the same
    // LocalizationManager as the game, so this line pins down what a player really reads.
    EXPECT_EQ(Find("MainMenu/MenuCanvas/MapsMenu/Title")->GetComponent<engine::Text>()->text, "Türkiye'nin Bölgeleri");
    EXPECT_EQ(TextsNotIn("MainMenu"), std::vector<std::string>{});
    Keep("menus_main_menu_turkish.png");

    Click("MainMenu/MenuCanvas/TopMenu/RightTopMenu/SettingsButton");
    Wait(0.8f);
    // Index 2 is Arabic, chosen while Turkish is active, so the switch is also tried from a
    // language other than the starting one.
    choose(2);
    EXPECT_TRUE(LocalizationManager::IsRight2Left());
    EXPECT_EQ(TextsNotIn("MainMenu"), std::vector<std::string>{});
    Keep("menus_settings_arabic.png");
    EXPECT_EQ(Errors(), "");
}

TEST_F(SdlPlatformMenusFlowTest, TheFocusTutorialLeadsFromTheMapToTheFirstLevel) {
    // The configuration is in place before the boot, with both the general switch and the menu
    // tutorial on. Booting with false then leaves the tutorial index unset, so the tour starts at
    // its first button.
    auto config = std::make_shared<GeneralConfig>();
    config->Enabled = true;
    config->MenuTutorialEnabled = true;
    RemoteConfigContainer::SetConfig("general", config);
    BootToTheMainMenu(false);
    Wait(0.6f);
    FocusMaskManager* focus = FocusMaskManager::instance.Get();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(focus->IsMaskShown());
    EXPECT_EQ(focus->MainFocusedButton->name(), "Map01");
    Keep("menus_focus_tutorial.png");

    OpenMap01();
    // OpenMap01 clicks the map and then its start button, two steps of the tour, hence 2. The
    // level list counts under its own key, "Map", which stands at 1 after the play button.
    EXPECT_EQ(SaveManager::GetTutorialButtonIndex("MainMenu"), 2) << "the map and its start button";
    // Fetched again because the scene has changed from MainMenu to Map01, and the earlier pointer
    // belonged to the old scene.
    focus = FocusMaskManager::instance.Get();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsMaskShown());
    EXPECT_EQ(focus->MainFocusedButton->name(), "PlayButton");
    Keep("menus_focus_tutorial_level_list.png");
    Click("Level/MenuCanvas/MainMenu(LevelMenu)/PlayButton");
    ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "GameMenu"; }, 2.0f));
    EXPECT_EQ(SaveManager::GetTutorialButtonIndex("Map"), 1);
    EXPECT_FALSE(focus->IsMaskShown());
    EXPECT_EQ(Errors(), "");
}

}  // namespace
