// Map 1 played as a player plays it: the headless player plays levels from the level list until
// the map's achievement badge lights up, then opens the achievement pop-up and claims the goal
// with taps; the wallet, its header and the saved list agree afterwards.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "data/AchievementContainer.h"
#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "data/StringSerializer.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "menus/TopMenuManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/fixtures/GoalScreensFixture.h"
#include "rewards/screens/AchievementRowUI.h"
#include "support/LoadedScenes.h"
#include "support/game/KitchenBot.h"

namespace {

// Plays Map 1 from its level list until a map goal is accomplished, then claims that goal and
// compares the wallet, the saved list and the header with values worked out beforehand. PlayLevel
// is a full round trip: it starts on the level list and must end there, because the next call taps
// a button of that same list. Until carries the waits whose length depends on the game, while
// Settle covers fixed pauses. The expected balances are taken before the claim, since the tap
// changes them.
constexpr const char* kLevels = "Level/MenuCanvas/MainMenu(LevelMenu)/";

class Map01GoalsPlayTest : public GoalScreensFixture {
protected:
    void SetUp() override {
        GoalScreensFixture::SetUp();
        // CommonDataManager is put in place before the scene loads, so the map's objects find it
        // there when they start.
        engine::GameObject::Create("CommonData")->AddComponent<CommonDataManager>();
        Load("Map01");
        Settle(1.5f);
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame and one that comes true on the final frame still counts. With 0 seconds
    // it is a single check.
    bool Until(const std::function<bool()>& condition, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (condition()) return true;
            Frame(kFrame);
        }
        return condition();
    }
    // Plays the level of the list's button with the headless player, back to the level list.
    void PlayLevel(int index) {
        engine::GameObject* content = Find(std::string(kLevels) + "LevelScroll/Viewport/Content");
        ASSERT_NE(content, nullptr);
        ASSERT_GT(content->Children().size(), size_t(index));
        // The list's children stand in level order, so index 0 taps the first level. The same
        // zero-based number is expected in lastPlayedLevelID below, and messages add 1 to it.
        Tap(content->Children()[index].get());

        GamePlayController* level = GamePlayController::Instance.Get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->lastPlayedLevelID, index);
        KitchenBot bot([this] { Frame(kFrame); });
        // The bot plays in slices and stops at the slice in which the level finishes. The cap of
        // 600 slices turns a level that never ends into a failure instead of a hang.
        for (int round = 0; round < 600 && !level->isGameFinished; ++round) bot.PlayLevel(60);
        ASSERT_TRUE(level->isGameFinished) << "level " << index + 1 << " ended";
        // A finished level leads either straight to the restart menu or first to the level-up
        // pop-up, which has to be continued before the restart menu comes up.
        ASSERT_TRUE(Until([&] { return Top() == "RestartMenu" || Top() == "LevelUpPopupMenu"; }, 5.0f));
        if (Top() == "LevelUpPopupMenu") {
            const std::string next = "Level/MenuCanvas/LevelUpPopupMenu/Window/ContinueButton";
            // A screen can be on top before its button is shown, so the button gets a wait of its
            // own. Tapping earlier would miss it.
            ASSERT_TRUE(Until([&] { return engine::testing::IsShown(next); }, 8.0f));
            Tap("Level/MenuCanvas/LevelUpPopupMenu/Window/ContinueButton");
            ASSERT_TRUE(Until([&] { return Top() == "RestartMenu"; }, 5.0f));
        }
        EXPECT_GE(level->finalStarCount, 1) << "level " << index + 1;
        const std::string levels = "Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/LevelsButton";
        ASSERT_TRUE(Until([&] { return engine::testing::IsShown(levels); }, 8.0f));
        Tap("Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/LevelsButton");

        ASSERT_TRUE(Until([&] { return Top() == "MainMenu(LevelMenu)"; }, 5.0f));
        Settle(1.0f);
    }
};

TEST_F(Map01GoalsPlayTest, PlayedLevelsReachAMapAchievementThatIsClaimedOnItsScreen) {
    AchievementManager* achievements = engine::FindObjectOfType<AchievementManager>();
    ASSERT_NE(achievements, nullptr);
    // The badge must be dark at the start, or its lighting up later would prove nothing about the
    // levels played.
    EXPECT_FALSE(Shown(std::string(kLevels) + "AchievementButton/AchievementBadge/Bubble"));
    int played = 0;
    // The counter doubles as the index of the next level, so levels 0, 1, 2 and so on are played
    // in order, six at most.
    while (achievements->CountAccomplished() == 0 && played < 6) {
        PlayLevel(played);
        // A fatal failure inside PlayLevel returns from that helper alone. Without this check the
        // loop would tap on from whatever screen the failure left open.
        if (HasFatalFailure()) return;
        ++played;
    }
    ASSERT_GT(achievements->CountAccomplished(), 0) << "after " << played << " levels";
    EXPECT_TRUE(Shown(std::string(kLevels) + "AchievementButton/AchievementBadge/Bubble"));
    EXPECT_EQ(TextOf(std::string(kLevels) + "AchievementButton/AchievementBadge/Bubble/Count"),
              std::to_string(achievements->CountAccomplished()));

    Tap(std::string(kLevels) + "AchievementButton");
    ASSERT_EQ(Top(), "AchievementMenu");
    std::vector<engine::GameObject*> rows = Rows("Level/MenuCanvas/AchievementMenu/Window/Scroll/Viewport/Content");
    ASSERT_FALSE(rows.empty());
    // The claimable goal is expected in the first row, ahead of those still in progress.
    auto* row = rows[0]->GetComponent<AchievementRowUI>();
    ASSERT_EQ(row->Record().status, Achievement::Status::ACCOMPLISHED);
    const std::string id = row->Record().id.value_or("");
    const Achievement::RewardTable rewards = achievements->GetListEntry(id)->GetRewards();
    int coins = SaveManager::GetCoinCount();
    int diamonds = SaveManager::GetDiamondCount();
    // The conditional picks which total to add to: coin rewards go to coins and every other type
    // goes to diamonds. A goal that pays 50 coins to a wallet of 100 makes the expected balance
    // 150.
    for (const auto& [type, amount] : rewards) (type == MoneyType::Coin ? coins : diamonds) += amount;

    ASSERT_NE(row->claimButton.Get(), nullptr);
    Tap(&row->claimButton->gameObject());
    EXPECT_EQ(SaveManager::GetCoinCount(), coins);
    EXPECT_EQ(SaveManager::GetDiamondCount(), diamonds);
    // The list is read back from its saved text, so this shows that the claim was stored and not
    // merely changed in the live manager.
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("map01"));
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->GetAchievementByID(id), nullptr);
    EXPECT_EQ(saved->GetAchievementByID(id)->status, Achievement::Status::CLAIMED);
    // The wallet is checked right after the tap, but the header counts towards the new balance
    // over time and needs this pause to arrive.
    Settle(1.0f);
    TopMenuManager* header = TopMenuManager::Instance();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->CoinText()->text, engine::Format("{0:N0}", coins)) << "the header counted to the saved balance";
}

}  // namespace
