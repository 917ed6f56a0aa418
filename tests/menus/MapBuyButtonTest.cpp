// Buying a map from the map panel: both prices are charged through the wallet header and the
// map is owned; a short balance opens the pop-up of the missing currency and charges nothing.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/MapBuyButton.h"
#include "menus/TopMenuManager.h"
#include "menus/fixtures/MainMenuFixture.h"

namespace {

class MapBuyButtonTest : public MainMenuFixture {
protected:
    // Presses the buy button of the open panel and waits, for at most 20 frames, until the menu
    // change is over. The log is cleared first, so the event of the tap that opened the panel is
    // gone and what remains comes from the purchase.
    void Buy() {
        analytics.clear();
        Find("MainMenu/MenuCanvas/MapInfoPopup/BuyPopup/LevelWindow/MapInfoContainer/BuyButton")
            ->GetComponent<engine::Button>()
            ->onClick.Invoke();
        for (int i = 0; i < 20 && menus->menuChangeLock; ++i) Frame();
    }
};

TEST_F(MapBuyButtonTest, AMapForCoinsIsChargedOwnedAndOpensItsInformation) {
    SaveManager::SetCoinCount(2500);
    SaveManager::SetDiamondCount(3);
    // Entry 2 of the table belongs to map 6. It is changed before the menu loads, because the
    // buttons take their prices from the table.
    MapRequirementsInfo::Instance()->modifiers[2].RequiredDiamond = 0;  // map 6 for coins only
    LoadMainMenu();
    Tap("Six");
    Buy();
    EXPECT_EQ(SaveManager::GetCoinCount(), 500);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 3);
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map06"));
    EXPECT_TRUE(Shown("MapInfoPopup/InfoPopup"));
    EXPECT_FALSE(Shown("MapInfoPopup/BuyPopup"));
    // The diamond part is logged even when it is 0, so a purchase gives two spend events, coins
    // first.
    EXPECT_EQ(analytics, (std::vector<std::string>{"spend Map_Purchase/Map06/Coin/2000",
                                                   "spend Map_Purchase/Map06/Diamond/0"}));
    EXPECT_EQ(goals->Last("unlockedMap"), 2) << "the saved flags of maps 6 and 7";
    // The saved balance is right at once, but the header text counts down to it and needs this
    // second to arrive at 2500 - 2000 = 500.
    Run(1.0f);
    EXPECT_EQ(TopMenuManager::Instance()->coinText->text, "500") << "the header counted down";
}

TEST_F(MapBuyButtonTest, AMapForCoinsAndDiamondsChargesBoth) {
    // The coins match the price exactly, which must be enough; the diamonds leave 12 - 10 = 2.
    SaveManager::SetCoinCount(2000);
    SaveManager::SetDiamondCount(12);
    LoadMainMenu();
    Tap("Six");
    Buy();
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 2);
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map06"));
    EXPECT_EQ(analytics, (std::vector<std::string>{"spend Map_Purchase/Map06/Coin/2000",
                                                   "spend Map_Purchase/Map06/Diamond/10"}));
    Run(1.0f);
    EXPECT_EQ(TopMenuManager::Instance()->diamondText->text, "2");
}

TEST_F(MapBuyButtonTest, AShortBalanceOpensThePopUpOfTheMissingCurrencyAndChargesNothing) {
    struct Case {
        int coins;
        int diamonds;
        const char* popUp;
    };
    // The first two cases are one coin and one diamond short. In the third both are missing, and
    // the coin pop-up wins.
    for (Case c : {Case{1999, 10, "NoCoinsPopupMenu"}, Case{2000, 9, "NoDiamondPopupMenu"},
                   Case{100, 0, "NoCoinsPopupMenu"}}) {
        SCOPED_TRACE(c.popUp);
        SaveManager::SetCoinCount(c.coins);
        SaveManager::SetDiamondCount(c.diamonds);
        // The menu is loaded anew for each case, so the pop-up of the previous one is gone and the
        // new balance is in place before the tap.
        LoadMainMenu();
        Tap("Six");
        Buy();
        EXPECT_EQ(Top(), c.popUp);
        EXPECT_EQ(SaveManager::GetCoinCount(), c.coins);
        EXPECT_EQ(SaveManager::GetDiamondCount(), c.diamonds);
        EXPECT_FALSE(SaveManager::GetIsMapPurchased("Map06"));
        // Buy cleared the log before pressing, so no spend event may appear for a refused
        // purchase.
        EXPECT_TRUE(analytics.empty());
    }
}

TEST_F(MapBuyButtonTest, WithoutAWalletHeaderThePriceIsStillCharged) {
    SaveManager::SetCoinCount(5000);
    SaveManager::SetDiamondCount(10);
    LoadMainMenu();
    // The header goes after loading, which brings it in, and before the tap. The charge must then
    // reach the save without it: 5000 - 2000 coins and 10 - 10 diamonds.
    engine::DestroyImmediate(&TopMenuManager::Instance()->gameObject());
    Tap("Six");
    Buy();
    EXPECT_EQ(SaveManager::GetCoinCount(), 3000);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 0);
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map06"));
}

}  // namespace
