// The game in the window, from its first start to a played level: the splash, the logo, the
// intro story skipped with its button, the main menu, Map 1 and its level list, level 1 played
// by the headless player, and the result with its stars. Every menu step is a mouse click of
// the window; screenshots of the way are kept in the test output folder.
#include <memory>
#include <string>

#include "data/SaveManager.h"
#include "engine/host/HeadlessUrlOpener.h"
#include "engine/host/SettingsFile.h"
#include "engine/host/UrlOpener.h"
#include "engine/ui/Text.h"
#include "kitchen/GamePlayController.h"
#include "platform/fixtures/GameFlowFixture.h"
#include "presentation/StarFull.h"
#include "services/DesktopServices.h"
#include "support/game/KitchenBot.h"

namespace {

class SdlPlatformGameFlowTest : public GameFlowFixture {
protected:
    // From the very first start through the menus to level 1 of Map 1, played to its result;
    // with pictures, each step is kept.
    void PlayTheFirstLevel(bool pictures) {
        ASSERT_NO_FATAL_FAILURE(PlayToLevelOne(pictures));
        level = GamePlayController::Instance.Get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->lastPlayedLevelID, 0) << "level 1 started";
        ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "GameMenu"; }, 1.0f));

        KitchenBot bot([&] { platform->Step(kFrame); });
        bool pictured = false;
        for (int round = 0; round < 400 && !level->isGameFinished; ++round) {
            bot.PlayLevel(60);
            if (pictures && !pictured && level->inGameEarnings > 0) {
                Keep("game_kitchen_in_play.png");
                pictured = true;
            }
        }
        ASSERT_TRUE(level->isGameFinished) << "the level ended";
        ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "RestartMenu"; }, 3.0f));
        EXPECT_GE(level->finalStarCount, 1);
        ASSERT_TRUE(Until([&] { return Shown("Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/NextButton"); }, 6.0f));
        Until([] { return false; }, 1.0f);
        if (pictures) Keep("game_result.png");
    }

    GamePlayController* level = nullptr;
};

TEST_F(SdlPlatformGameFlowTest, AFirstStartLeadsThroughTheMenusToAPlayedLevelAndItsStars) {
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstLevel(true));
    const int stars = level->finalStarCount;

    int lit = 0;
    for (StarFull* star : Find("Level/MenuCanvas/RestartMenu/RestartWindow/VerticalContainer/Stars")
                              ->GetComponentsInChildren<StarFull>(true))
        if (star->gameObject().activeSelf()) ++lit;
    EXPECT_EQ(lit, stars) << "the result shows the level's stars";
    EXPECT_EQ(SaveManager::GetCoinCount(), 500 + level->totalEarnings) << "the first-install coins and the level's";
    EXPECT_EQ(Errors(), "");
}

// With the desktop's house ads: the double-coin button plays a house video to its end and the
// result pays the level's coins twice; back in the main menu the cross-promotion pop-up
// offers another game.
TEST_F(SdlPlatformGameFlowTest, TheDoubleCoinVideoPaysTheLevelTwiceAndTheMainMenuPromotesAnotherGame) {
    DesktopServices::Install({folder + "/state", folder + "/data", folder + "/config",
                              engine::SettingsFile(folder + "/config/settings.json")});
    auto opener = std::make_shared<engine::HeadlessUrlOpener>();
    engine::UrlOpener::Set(opener);
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstLevel(false));
    const int earnings = level->totalEarnings;
    ASSERT_GT(earnings, 0);
    const std::string result = "Level/MenuCanvas/RestartMenu/RestartWindow/";
    ASSERT_TRUE(Until([&] { return Shown(result + "DoubleCoinButton"); }, 2.0f));
    Keep("ads_double_coin_offer.png");

    Click(result + "DoubleCoinButton");
    ASSERT_TRUE(Until([&] { return Shown("HouseAds/Overlay"); }, 1.0f)) << "the house video";
    Until([] { return false; }, 2.0f);
    Keep("ads_house_rewarded.png");
    EXPECT_EQ(SaveManager::GetCoinCount(), 500 + earnings) << "not paid before the video's end";
    ASSERT_TRUE(Until([&] { return !Shown("HouseAds/Overlay"); }, 4.0f)) << "watched to its end";
    EXPECT_EQ(SaveManager::GetCoinCount(), 500 + 2 * earnings);
    engine::Text* total = Find(result + "VerticalContainer/HorizontalContainer/TotalContainer/InfoBoxTotal/ValueText")
                              ->GetComponent<engine::Text>();
    ASSERT_TRUE(Until([&] { return total->text == std::to_string(2 * earnings); }, 3.0f));
    ASSERT_TRUE(Until([&] { return Shown(result + "Times2Stamp"); }, 1.0f));
    Until([] { return false; }, 1.0f);
    Keep("ads_double_coins_paid.png");

    // Five experience levels allow the built-in promotion once.
    SaveManager::SetExperienceLevel(5);
    Click(result + "ButtonRow/LevelsButton");
    ASSERT_TRUE(Until([&] { return Shown("Level/MenuCanvas/MainMenu(LevelMenu)/BackButton"); }, 3.0f));
    Until([] { return false; }, 1.0f);
    Click("Level/MenuCanvas/MainMenu(LevelMenu)/BackButton");
    ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }, 6.0f));
    ASSERT_TRUE(Until([&] { return Top("MainMenu/MenuCanvas") == "CrossPromotionMenu"; }, 3.0f));
    Until([] { return false; }, 1.0f);
    Keep("ads_cross_promotion.png");
    Click("MainMenu/MenuCanvas/CrossPromotion/CrossPromotionMenu/Window/GoButton");
    EXPECT_EQ(opener->lastUrl(), "https://games.velmora.example/pide-house");
    EXPECT_EQ(SaveManager::GetCrossPromotionShowCount("VelmoraPideHouse"), 1);
    EXPECT_EQ(Errors(), "");
    engine::UrlOpener::Set(nullptr);
    DesktopServices::Shutdown();
}

}  // namespace
