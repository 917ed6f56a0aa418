// The map pages of the shipped main menu open the kitchens of maps 2 to 8: a map whose
// experience level the player has not reached stays locked; at its level it is bought for the
// coins and diamonds of the map requirements table, and its start button loads its kitchen.
#include <string>

#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "menus/MapButton.h"
#include "menus/fixtures/MenuPagesFixture.h"

namespace {

class MapPagesKitchensTest : public MenuPagesFixture, public ::testing::WithParamInterface<int> {
protected:
    std::string MapText() const { return engine::Format("Map{0:D2}", GetParam()); }
    void Press(const std::string& path) {
        engine::GameObject* button = Find("MainMenu/MenuCanvas/" + path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<engine::Button>()->onClick.Invoke();
        for (int i = 0; i < 20 && menus->menuChangeLock; ++i) Frame();
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find("MainMenu/MenuCanvas/" + path);
        return go && go->activeInHierarchy();
    }
    std::string MapButtonPath() const { return "MapsMenu/TurkeyMap/MapGroup01/" + MapText(); }
};

TEST_P(MapPagesKitchensTest, AMapIsBoughtAtItsLevelForItsPriceAndOpensItsKitchen) {
    MapRequirementsInfo* requirements = MapRequirementsInfo::Instance().get();
    ASSERT_NE(requirements, nullptr);
    const int level = requirements->GetXpByMapID(GetParam());
    const int coins = requirements->GetCoinByMapID(GetParam());
    const int diamonds = requirements->GetDiamondByMapID(GetParam());
    SaveManager::SetCoinCount(coins + 7);
    SaveManager::SetDiamondCount(diamonds);

    Open("MainMenu", level - 1);
    EXPECT_FALSE(Component<MapButton>("MainMenu/MenuCanvas/" + MapButtonPath())->isUnderConstruction);
    Press(MapButtonPath());
    EXPECT_TRUE(Shown("MapInfoPopup/BuyPopup"));
    EXPECT_FALSE(Shown("MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton")) << "locked below its level";

    Open("MainMenu", level);
    Press(MapButtonPath());
    ASSERT_TRUE(Shown("MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton"));
    Press("MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton");
    EXPECT_TRUE(SaveManager::GetIsMapPurchased(MapText()));
    EXPECT_EQ(SaveManager::GetCoinCount(), 7);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 0);
    ASSERT_TRUE(Shown("MapInfoPopup/InfoPopup"));

    Press("MapInfoPopup/InfoPopup/StartButton");
    ASSERT_TRUE(RunUntilScene(MapText(), 5.0f));
    GamePlayController* kitchen = GamePlayController::Instance.Get();
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->mapID, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Maps, MapPagesKitchensTest, ::testing::Range(2, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return engine::Format("Map{0:D2}", info.param); });

}  // namespace
