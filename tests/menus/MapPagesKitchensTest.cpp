// The map pages of the shipped main menu open the kitchens of the maps from 2 on that have one: a map whose
// experience level the player has not reached stays locked; at its level it is bought for the
// coins and diamonds of the map requirements table, and its start button loads its kitchen.
// An owned map's panel shows its own name, pictures and statistics, and its kitchen opens on
// the list of its levels with their saved stars.
#include <string>
#include <vector>

#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "menus/ButtonListManager.h"
#include "menus/LevelButton.h"
#include "menus/LevelMenu.h"
#include "menus/MapButton.h"
#include "menus/MapInfoSetter.h"
#include "menus/fixtures/MenuPagesFixture.h"
#include "presentation/StarBar.h"
#include "presentation/StarFull.h"
#include "presentation/StarManager.h"
#include "support/MapsWithAKitchen.h"

namespace {

// The parameter is the number of a map. The helpers turn it into the map's text, its page and the
// path of its button, so one test body serves maps on both pages.
class MapPagesKitchensTest : public MenuPagesFixture, public ::testing::WithParamInterface<int> {
protected:
    // Two digits with a leading zero, so 2 becomes Map02. The same text names the save entries,
    // the button object, the translation terms and the kitchen scene.
    std::string MapText() const { return engine::Format("Map{0:D2}", GetParam()); }
    void Press(const std::string& path) {
        engine::GameObject* button = Find("MainMenu/MenuCanvas/" + path);
        // A failed ASSERT leaves this helper but not the test that called it, so the path is
        // printed to tell which press went wrong.
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<engine::Button>()->onClick.Invoke();
        // Gives a menu change time to finish, so that the next press meets an unlocked menu; 20
        // frames is the limit.
        for (int i = 0; i < 20 && menus->menuChangeLock; ++i) Frame();
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find("MainMenu/MenuCanvas/" + path);
        // A missing object counts as not shown, and so does one whose parent is off. A buy button
        // inside a closed window is therefore hidden, whatever its own flag says.
        return go && go->activeInHierarchy();
    }
    // The first page of the map of Turkey holds maps 1 to 12, the second the others.
    bool OnTheFirstPage() const { return GetParam() <= 12; }
    std::string Page() const { return OnTheFirstPage() ? "MainMenu" : "MainMenu02"; }
    // Page and group change together: map 12 is in MapGroup01 of MainMenu, map 13 in MapGroup02 of
    // MainMenu02.
    std::string MapButtonPath() const {
        return std::string("MapsMenu/TurkeyMap/") + (OnTheFirstPage() ? "MapGroup01/" : "MapGroup02/") + MapText();
    }
};

TEST_P(MapPagesKitchensTest, AMapIsBoughtAtItsLevelForItsPriceAndOpensItsKitchen) {
    MapRequirementsInfo* requirements = MapRequirementsInfo::Instance().get();
    ASSERT_NE(requirements, nullptr);
    const int level = requirements->GetXpByMapID(GetParam());
    const int coins = requirements->GetCoinByMapID(GetParam());
    const int diamonds = requirements->GetDiamondByMapID(GetParam());
    // Seven coins more than the price, so exactly 7 must be left. The diamonds match the price and
    // must end at 0.
    SaveManager::SetCoinCount(coins + 7);
    SaveManager::SetDiamondCount(diamonds);

    // First one level too low: the window opens but offers no buy button, although the balance
    // would do.
    Open(Page(), level - 1);
    auto* button = Component<MapButton>("MainMenu/MenuCanvas/" + MapButtonPath());
    ASSERT_NE(button, nullptr) << MapButtonPath();
    EXPECT_FALSE(button->isUnderConstruction);
    Press(MapButtonPath());
    EXPECT_TRUE(Shown("MapInfoPopup/BuyPopup"));
    EXPECT_FALSE(Shown("MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton")) << "locked below its level";

    // The page is opened again at the level needed, with the balance untouched so far. This is the
    // boundary: reaching the level is enough.
    Open(Page(), level);
    Press(MapButtonPath());
    // Fatal on failure, because the next step presses this very button.
    ASSERT_TRUE(Shown("MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton"));
    Press("MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton");
    EXPECT_TRUE(SaveManager::GetIsMapPurchased(MapText()));
    EXPECT_EQ(SaveManager::GetCoinCount(), 7);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 0);
    ASSERT_TRUE(Shown("MapInfoPopup/InfoPopup"));

    Press("MapInfoPopup/InfoPopup/StartButton");
    // The start button does not switch scenes at once, so the test runs on until the kitchen scene
    // is active, for at most five seconds.
    ASSERT_TRUE(RunUntilScene(MapText(), 5.0f));
    GamePlayController* kitchen = GamePlayController::Instance.Get();
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->mapID, GetParam());
}

// What a text shows: its term's translation when it carries one, else its own text.
std::string Shows(engine::Text* text) {
    if (!text) return "";
    // A localised text is judged by its term, because its own string may differ from the
    // translation.
    if (auto* localize = text->gameObject().GetComponent<engine::Localize>())
        return engine::LocalizationManager::GetTranslation(localize->Term);
    return text->text;
}

TEST_P(MapPagesKitchensTest, AnOwnedMapShowsItsStatisticsAndItsKitchenListsItsLevelsWithTheirStars) {
    // Saved as owned directly, without a purchase, so the page can be opened at level 1 whatever
    // level the map asks for.
    SaveManager::SaveIsMapPurchased(MapText(), true);
    // The stars are saved twice, in two places that must agree. These per-level stars feed the
    // kitchen's level list, the MapInfo below feeds the panel: 3 + 1 + 2 = 6 stars, three levels
    // done, and 37 of 40 without a star.
    LevelUnlockInfo stars(40);
    stars.LevelStars[0] = 3;
    stars.LevelStars[1] = 1;
    stars.LevelStars[2] = 2;
    SaveManager::SaveLevelUnlockInfo(MapText(), stars);
    MapInfo info(40);
    info.CompletedLevelCount = 3;
    info.TotalStarCount = 6;
    info.StarCountForLevels = {37, 1, 1, 1};
    info.TotalServedCustomers = 23;
    SaveManager::SaveMapInfo(MapText(), "main", info);

    Open(Page(), 1);
    Press(MapButtonPath());
    ASSERT_TRUE(Shown("MapInfoPopup/InfoPopup"));
    Frame();
    MapInfoSetter* panel = Component<MapInfoSetter>("MainMenu/MenuCanvas/MapInfoPopup");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->mapID, MapText());
    // The terms are the map text plus a suffix, such as Map02Name. A term that is found but empty
    // fails as well.
    for (const char* term : {"Name", "MainFood", "MainFoodInfo", "Slogan"}) {
        std::string text;
        EXPECT_TRUE(engine::LocalizationManager::TryGetTranslation(MapText() + term, text)) << term;
        EXPECT_FALSE(text.empty()) << term;
    }
    std::string name;
    engine::LocalizationManager::TryGetTranslation(MapText() + "Name", name);
    // The translation is looked up separately and compared with what the label shows, so a label
    // carrying another map's term is caught.
    EXPECT_EQ(Shows(panel->mapInfoName.Get()), name);
    ASSERT_TRUE(panel->mapImage && panel->fullPlateImage);
    EXPECT_TRUE(panel->mapImage->sprite) << "the map's picture";
    EXPECT_TRUE(panel->fullPlateImage->sprite) << "the picture of its main dish";
    ASSERT_TRUE(panel->numberOfCustomersServedText);
    EXPECT_EQ(panel->numberOfCustomersServedText->text, "23");
    ASSERT_EQ(panel->starBarArray.size(), 4u);
    const char* bars[] = {"37", "1", "1", "1"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(panel->starBarArray[i]->GetComponentInChildren<engine::Text>(true)->text, bars[i]) << i << " stars";

    Press("MapInfoPopup/InfoPopup/StartButton");
    ASSERT_TRUE(RunUntilScene(MapText(), 5.0f));
    Run(1.0f);
    auto* list = Component<LevelMenu>("Level/MenuCanvas/MainMenu(LevelMenu)");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->buttonListManager);
    std::vector<LevelButton*> buttons;
    // A button of another type turns into null here and is caught by the assertion inside the
    // loop.
    for (const auto& b : list->buttonListManager->ButtonTypeArray()) buttons.push_back(dynamic_cast<LevelButton*>(b.Get()));
    ASSERT_EQ(buttons.size(), 40u);
    for (size_t k = 0; k < buttons.size(); ++k) {
        ASSERT_TRUE(buttons[k]);
        int lit = 0;
        // The search includes inactive objects, so the active flag is what tells a lit star from a
        // dark one.
        for (StarFull* star : buttons[k]->starManager->gameObject().GetComponentsInChildren<StarFull>(true))
            if (star->gameObject().activeSelf()) ++lit;
        EXPECT_EQ(lit, stars.LevelStars[k]) << "level " << k + 1;
        // Levels 0 to 2 have stars and level 3 is the next to play, so four are open and the locks
        // start at index 4. Index 3 has no star and still no lock.
        EXPECT_EQ(buttons[k]->lockSign->activeSelf(), k > 3) << "level " << k + 1;
    }
    EXPECT_EQ(list->lastOpenedLevelId, 3);
    // Level ids count from 0, so the third button starts level 2.
    buttons[2]->button->onClick.Invoke();
    GamePlayController* kitchen = GamePlayController::Instance.Get();
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->lastPlayedLevelID, 2);
    Run(1.0f);
    auto* levelMenus = Component<MenuSystem>("Level/MenuCanvas");
    ASSERT_NE(levelMenus, nullptr);
    ASSERT_TRUE(levelMenus->CurrentScreen());
    EXPECT_EQ(levelMenus->CurrentScreen()->name(), "GameMenu");
}

// One run per map from 2 on that has a kitchen. The suffix has to be unique and free of special
// characters, which the two-digit map text is.
INSTANTIATE_TEST_SUITE_P(Maps, MapPagesKitchensTest, ::testing::ValuesIn(MapsWithAKitchen(2)),
                         [](const ::testing::TestParamInfo<int>& info) { return engine::Format("Map{0:D2}", info.param); });

}  // namespace
