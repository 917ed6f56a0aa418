// The map buttons of the main-menu pages: their state icons, the window a tap opens and the
// daily reward with its shine.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "menus/fixtures/MainMenuFixture.h"
#include "rewards/DailyMapReward.h"

namespace {

using engine::DateTime;

class MapButtonTest : public MainMenuFixture {};

// The four icons come from one fixture save. Six needs level 3 and the player stands at 7, so it
// is for sale; Five needs level 8 and stays locked. The for-sale label is switched separately from
// the icon, so it is checked on its own.
TEST_F(MapButtonTest, TheIconTellsOwnedForSaleLockedAndUnderConstruction) {
    LoadMainMenu();
    EXPECT_EQ(Icon("One"), "IconOwned") << "map 1 is owned without its saved flag";
    EXPECT_EQ(Icon("Seven"), "IconOwned");
    EXPECT_EQ(Icon("Six"), "IconForSale");
    EXPECT_EQ(Icon("Five"), "IconLocked") << "level 7 of the 8 needed";
    EXPECT_EQ(Icon("Building"), "IconBuilding");
    EXPECT_TRUE(Map("Six")->forSaleText->gameObject().activeSelf());
    EXPECT_FALSE(Map("Five")->forSaleText->gameObject().activeSelf());
    EXPECT_FALSE(Map("One")->forSaleText->gameObject().activeSelf());
}

TEST_F(MapButtonTest, PricesAndLevelsComeFromTheRequirementsUnlessUnderConstruction) {
    LoadMainMenu();
    EXPECT_EQ(Map("Six")->coinPrice, 2000);
    EXPECT_EQ(Map("Six")->diamondPrice, 10);
    EXPECT_EQ(Map("Six")->requiredExperienceLevel, 3);
    // 21 is the level set on the button itself. A button under construction skips the requirements
    // table, so this value must survive loading.
    EXPECT_EQ(Map("Building")->requiredExperienceLevel, 21) << "the authored level stays";
}

TEST_F(MapButtonTest, ATapOpensThePanelOnTheWindowOfTheMapsState) {
    struct Case {
        const char* button;
        const char* window;
        const char* item;
        bool buyButton;
    };
    LoadMainMenu();
    // A locked map and one for sale share the BuyPopup window and the MapPurchase item. They
    // differ in the buy button, which the last field tells.
    for (Case c : {Case{"One", "InfoPopup", "MapInfo", false}, Case{"Six", "BuyPopup", "MapPurchase", true},
                   Case{"Five", "BuyPopup", "MapPurchase", false},
                   Case{"Building", "ConstructionPopup", "MapUnderConstruction", false}}) {
        SCOPED_TRACE(c.button);
        // Both lists are emptied before the tap, because exactly one event is expected per case
        // and the cases run in one menu.
        analytics.clear();
        analyticsTexts.clear();
        Tap(c.button);
        EXPECT_EQ(Top(), "MapInfoPopup");
        // All three windows are checked, so a window left open by the previous case fails as well
        // as a missing one.
        for (const char* window : {"InfoPopup", "BuyPopup", "ConstructionPopup"})
            EXPECT_EQ(Shown("MapInfoPopup/" + std::string(window)), std::string(window) == c.window) << window;
        ASSERT_EQ(analytics.size(), 1u);
        EXPECT_EQ(analytics[0], std::string("Popup_Activated/") + c.item + "/1");
        EXPECT_EQ(analyticsTexts[0].at("Map_ID"), panel->mapID);
        if (std::string(c.window) == "BuyPopup") {
            EXPECT_EQ(Shown("MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton"), c.buyButton);
            EXPECT_EQ(Shown("MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/ExperienceRequired"), !c.buyButton);
        }
        // The panel has to be closed and the menu lock released before the next tap. The wait is
        // capped at 20 frames so that a stuck lock cannot hang the test.
        menus->GoBack();
        for (int i = 0; i < 20 && menus->menuChangeLock; ++i) Frame();
    }
}

TEST_F(MapButtonTest, ALockedMapNamesTheLevelItNeeds) {
    LoadMainMenu();
    Tap("Five");
    EXPECT_EQ(panel->experienceRequiredText->text, "XP 8");
    EXPECT_EQ(panel->mapID, "Map05");
}

TEST_F(MapButtonTest, ATapFillsThePanelFromTheMapsSavedStatistics) {
    MapInfo info(40);
    info.TotalServedCustomers = 57;
    info.TotalStarCount = 12;
    // The entries add up to 40 levels and by themselves would make 2 + 8 + 12 = 22 stars. The
    // total of 12 differs on purpose: the panel must take it from TotalStarCount and not work it
    // out from the histogram.
    info.StarCountForLevels = {30, 2, 4, 4};
    SaveManager::SaveMapInfo("Map07", "main", info);
    LoadMainMenu();
    struct RecordingReward : DailyMapReward {
        std::string map;
        // Starts at -1 because 0 is a real reward; a SetReward that is not called stays visible.
        int reward = -1;
        void SetReward(const std::string& forMap, int value) override { map = forMap, reward = value; }
    };
    // The recorder takes the place of the panel's reward before the tap, since the tap is what
    // hands over map and value.
    auto* daily = Find("MainMenu/Goals")->AddComponent<RecordingReward>();
    panel->dailyMapReward = daily;

    Tap("Seven");
    EXPECT_EQ(panel->mapID, "Map07");
    EXPECT_EQ(panel->coinCost, 500);
    EXPECT_EQ(panel->collectedStarCount, 12);
    EXPECT_EQ(panel->collectedStarCountForLevels, (std::vector<int>{30, 2, 4, 4}));
    EXPECT_EQ(panel->numberOfCustomersServedText->text, "57");
    EXPECT_EQ(daily->map, "Map07");
    EXPECT_EQ(daily->reward, 48) << "1 x (3 x 0 + 4 x 12)";
}

TEST_F(MapButtonTest, TheDailyRewardGrowsWithUpgradesAndStarsUpTo1500) {
    struct Case {
        const char* button;
        const char* map;
        int slots;
        int items;
        int stars;
        int reward;
    };
    // The base is 3 x upgrades + 4 x stars, here 3 x (4 + 6) + 4 x 30 = 150. Map 6 multiplies it
    // by 12.5 to 1875 and is cut to 1500, map 5 doubles it to 300, and map 7 with nothing saved
    // stays at 0.
    for (Case c : {Case{"Six", "Map06", 4, 6, 30, 1500}, Case{"Five", "Map05", 4, 6, 30, 300},
                   Case{"Seven", "Map07", 0, 0, 0, 0}}) {
        MapInfo info(40);
        info.UpgradedSlotCount = c.slots;
        info.UpgradedItemCount = c.items;
        info.TotalStarCount = c.stars;
        SaveManager::SaveMapInfo(c.map, "main", info);
    }
    LoadMainMenu();
    EXPECT_EQ(Map("Six")->rewardValue, 1500) << "12.5 x 150, capped";
    EXPECT_EQ(Map("Five")->rewardValue, 300) << "2 x 150";
    EXPECT_EQ(Map("Seven")->rewardValue, 0);
    EXPECT_TRUE(Map("Six")->shineButtonEffect->gameObject().activeSelf()) << "never claimed";
    EXPECT_FALSE(Map("Seven")->shineButtonEffect->gameObject().activeSelf()) << "nothing to claim";
}

TEST_F(MapButtonTest, AClaimedRewardShinesAgainFromTheNextMidnight) {
    struct Case {
        DateTime claimed;
        DateTime now;
        bool shines;
    };
    MapInfo info(40);
    // Ten stars keep the reward above zero. With a reward of zero the button would stay dark
    // whatever the dates say.
    info.TotalStarCount = 10;
    SaveManager::SaveMapInfo("Map06", "main", info);
    // The calendar day decides, not the hours passed: one minute across midnight is enough to
    // shine again, while 23 hours and 58 minutes within the same day are not.
    for (Case c : {Case{DateTime(2026, 3, 4, 23, 59, 0), DateTime(2026, 3, 5, 0, 0, 0), true},
                   Case{DateTime(2026, 3, 4, 23, 59, 0), DateTime(2026, 3, 4, 23, 59, 59), false},
                   Case{DateTime(2026, 3, 4, 0, 1, 0), DateTime(2026, 3, 4, 23, 59, 0), false},
                   Case{DateTime(2026, 3, 4, 0, 1, 0), DateTime(2026, 3, 5, 0, 0, 0), true}}) {
        SCOPED_TRACE(c.now.ToIsoString());
        SetLocalTime(c.now);
        // The claim is given the Local kind before it is turned into its binary form, to go with
        // the local clock set above. Both must be in place before the menu loads, because the
        // shine is read straight after.
        SaveManager::SetMapRewardDate("Map06", DateTime(c.claimed.Ticks(), engine::DateTimeKind::Local).ToBinary());
        LoadMainMenu();
        EXPECT_EQ(Map("Six")->shineButtonEffect->gameObject().activeSelf(), c.shines);
    }
}

}  // namespace
