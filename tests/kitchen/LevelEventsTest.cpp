// The eight level events: the order each operation raises them in, the time scale each
// leaves, and the game state GameStateManager makes of them.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GameStateManager.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "menus/MenuSystem.h"
#include "support/CaseName.h"

namespace {

using Names = std::vector<std::string>;

// Checks what each controller operation raises, in what order and at what time scale, and which
// game state and menu screen follow. The set-up builds a kitchen, starts level 0 inside a frame
// and then empties the event record, so a test sees just the raises of its own operations. Quit,
// restart and reset raises happen within the call or its frame, while an end of level needs more
// frames, so those tests step until the record fills. The record keeps the time scale at the
// moment of each raise, which can differ from the scale afterwards.
class LevelEventsTest : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        k = StartedKitchen();
        StartLevelInFrame(k, 0);
        k.events->raises.clear();
    }

    Names Raised() const { return k.events->Names(); }
    // Gives an empty string when no screen is current, so a comparison fails with a readable
    // message instead of going through a null pointer.
    std::string MenuScreenShown() const {
        MenuScreen* current = k.menus->CurrentScreen();
        return current ? current->name() : std::string();
    }

    Kitchen k;
};

TEST_F(LevelEventsTest, ControllerStartedPutsTheStateInGameMenu) {
    // This kitchen is built beside the one from the set-up, so the test also shows which of two
    // managers Instance points to. The state is forced to InMainMenu first, so InGameMenu can only
    // come from the start-up that runs in the next frame.
    Kitchen fresh = BuildKitchen();
    fresh.state->currentGameState = GameState::InMainMenu;
    Frame();
    EXPECT_EQ(GameStateManager::Instance.Get(), fresh.state) << "the one created last";
    EXPECT_EQ(fresh.state->CurrentGameState(), GameState::InGameMenu);
}

TEST_F(LevelEventsTest, StartRaisesOnGameStartAtTimeScaleOne) {
    // Time is stopped first, so the recorded 1 proves that the start restores the scale before it
    // raises the event, not after.
    engine::Time::SetTimeScale(0.0f);
    k.controller->StartTheGame(1);
    EXPECT_EQ(Raised(), Names{"OnGameStart"});
    EXPECT_EQ(k.events->raises[0].timeScale, 1.0f);
    EXPECT_EQ(k.state->CurrentGameState(), GameState::InGame);
}

TEST_F(LevelEventsTest, PauseAndResume) {
    k.controller->PauseTheGame();
    EXPECT_EQ(Raised(), Names{"OnGamePause"});
    EXPECT_EQ(k.events->raises.back().timeScale, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(k.state->CurrentGameState(), GameState::Paused);

    k.controller->ResumeTheGame();
    EXPECT_EQ(Raised(), (Names{"OnGamePause", "OnGameResume"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(k.state->CurrentGameState(), GameState::InGame);
}

// Each of the four closing events resets the kitchen from inside its own raise, at time scale 1.
TEST_F(LevelEventsTest, QuitStopsTheLoopThenResetsTheKitchen) {
    // Quitting from a pause begins at time scale 0. The 1 recorded for the reset at index 1
    // therefore shows that time runs again before the kitchen is reset.
    k.controller->PauseTheGame();
    k.events->raises.clear();
    k.controller->QuitTheGame();
    EXPECT_EQ(Raised(), (Names{"OnGameQuit", "OnResetGameMechanics"}));
    EXPECT_EQ(k.events->raises[1].timeScale, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(k.controller->mainEnumInstance.IsRunning());
    EXPECT_EQ(k.state->CurrentGameState(), GameState::GameIsFinished);
}

TEST_F(LevelEventsTest, NextLevelQuitsAndShowsTheUpgradeScreen) {
    k.controller->GoToNextLevel();
    EXPECT_EQ(Raised(), (Names{"OnGameQuit", "OnResetGameMechanics"}));
    EXPECT_FALSE(k.controller->mainEnumInstance.IsRunning());
    EXPECT_EQ(k.state->CurrentGameState(), GameState::GameIsFinished);
    EXPECT_EQ(MenuScreenShown(), "UpgradeMenu");
}

TEST_F(LevelEventsTest, RestartResetsNowAndStartsAgainAtTheEndOfTheFrame) {
    k.controller->PauseTheGame();
    k.controller->totalEarnings = 55;
    k.events->raises.clear();
    // The restart is called from inside a frame, because its second half waits for the end of that
    // frame. A single Step then covers both halves: the restart and the reset at once, OnGameStart
    // at the end.
    k.frameAction->action = [this] { k.controller->RestartTheLevel(); };
    engine::Runtime::Get().Step(0.1f);
    EXPECT_EQ(Raised(), (Names{"OnGameRestart", "OnResetGameMechanics", "OnGameStart"}));
    EXPECT_EQ(k.events->raises[1].timeScale, 1.0f);
    EXPECT_EQ(k.controller->totalEarnings, 0) << "counters zeroed by the new start";
    EXPECT_EQ(k.controller->lastPlayedLevelID, 0);
    EXPECT_TRUE(k.controller->mainEnumInstance.IsRunning());
    EXPECT_EQ(k.state->CurrentGameState(), GameState::InGame);
}

TEST_F(LevelEventsTest, EndOfLevelRaisesOnEndOfGameOnceTheResultScreenIsUp) {
    k.controller->EndOfTheGame();
    EXPECT_TRUE(Raised().empty()) << "nothing before the screen is shown";
    ASSERT_TRUE(FramesUntil([&] { return !Raised().empty(); }, 40));
    EXPECT_EQ(Raised(), (Names{"OnEndOfGame", "OnResetGameMechanics"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(MenuScreenShown(), "RestartMenu");
    EXPECT_EQ(k.state->CurrentGameState(), GameState::GameIsFinished);
}

TEST_F(LevelEventsTest, LevelUpEndsFirstBeforeTheLevelUpScreenThenWithTheResult) {
    // The level-up branch needs the flag and both rewards above zero. With either reward at 0 the
    // level goes straight to the result, as LevelUpRewardTest shows.
    k.controller->levelUpInGame = true;
    k.controller->levelUpCoin = 200;
    k.controller->levelUpDiamond = 3;
    k.controller->EndOfTheGame();
    ASSERT_TRUE(FramesUntil([&] { return !Raised().empty(); }, 40));
    EXPECT_EQ(Raised(), (Names{"OnGameBeforeEndOfGame", "OnResetGameMechanics"}));
    EXPECT_EQ(MenuScreenShown(), "LevelUpPopupMenu");
    EXPECT_EQ(k.state->CurrentGameState(), GameState::LevelPopUpMenu);

    // The second end must start from an empty record, or FramesUntil would return at once on the
    // raises of the first. The flag has to be down too, since it is what led to the level-up
    // screen.
    k.events->raises.clear();
    k.controller->levelUpInGame = false;  // the level-up screen's button
    k.controller->EndOfTheGame();
    ASSERT_TRUE(FramesUntil([&] { return !Raised().empty(); }, 40));
    EXPECT_EQ(Raised(), (Names{"OnEndOfGame", "OnResetGameMechanics"}));
    EXPECT_EQ(MenuScreenShown(), "RestartMenu");
    EXPECT_EQ(k.state->CurrentGameState(), GameState::GameIsFinished);
}

// One reward that is not enough for the level-up screen. PrintTo is found by googletest through
// the argument's type and puts the amounts in words in a failure message.
struct RewardCase {
    int coin;
    int diamond;
    friend void PrintTo(const RewardCase& c, std::ostream* os) {
        *os << c.coin << " coins and " << c.diamond << " diamonds";
    }
};

class LevelUpRewardTest : public LevelEventsTest, public ::testing::WithParamInterface<RewardCase> {};

// A level-up whose reward misses coins or diamonds goes straight to the result.
TEST_P(LevelUpRewardTest, GoesStraightToTheResult) {
    k.controller->levelUpInGame = true;
    k.controller->levelUpCoin = GetParam().coin;
    k.controller->levelUpDiamond = GetParam().diamond;
    k.controller->EndOfTheGame();
    // The wait ends at the first raise. Checking the front of the list rules out an
    // OnGameBeforeEndOfGame ahead of the result.
    ASSERT_TRUE(FramesUntil([&] { return !Raised().empty(); }, 40));
    EXPECT_EQ(Raised().front(), "OnEndOfGame");
    EXPECT_EQ(MenuScreenShown(), "RestartMenu");
}

INSTANTIATE_TEST_SUITE_P(NoCoinsOrNoDiamonds, LevelUpRewardTest,
                         ::testing::Values(RewardCase{0, 3}, RewardCase{200, 0}, RewardCase{0, 0}),
                         CaseName());

TEST_F(LevelEventsTest, AmbiencePlaysWithTheLevelAndPausesWithIt) {
    AddSoundManager();
    // The record is emptied before every operation, so each expected list holds the posts of that
    // one operation.
    Sound().Clear();
    k.controller->StartTheGame(0);
    EXPECT_EQ(Sound().PostedEvents(), (Names{"Play_Level_Music", "Ambience"}));
    Sound().Clear();
    k.controller->PauseTheGame();
    EXPECT_EQ(Sound().PostedEvents(), Names{"Play_Level_Music"}) << "the region's menu music, no ambience";
    Sound().Clear();
    k.controller->ResumeTheGame();
    EXPECT_EQ(Sound().PostedEvents(), (Names{"Play_Level_Music", "Ambience"}));
    Sound().Clear();
    k.controller->QuitTheGame();
    EXPECT_EQ(Sound().PostedEvents(), Names{"Play_Level_Music"});
}

TEST_F(LevelEventsTest, InstancesReadAsNoneOnceDestroyedWithTheirScene) {
    EXPECT_EQ(GamePlayController::Instance.Get(), k.controller);
    engine::Destroy(k.root);
    // The frame lets the destruction go through before the instances are read.
    Frame();
    EXPECT_FALSE(GameStateManager::Instance);
    EXPECT_FALSE(GamePlayController::Instance);
}

TEST_F(LevelEventsTest, AHandlerJoiningDuringARaiseMissesThatRaise) {
    int calls = 0;
    engine::Handler<> late([&] { ++calls; });
    // Joins a second handler while OnGamePause is being raised. That raise does not reach it, so
    // the count stays 0; the next pause does, so it becomes 1.
    engine::Handler<> joiner([&] { GamePlayController::OnGamePause += late; });
    GamePlayController::OnGamePause += joiner;
    k.controller->PauseTheGame();
    EXPECT_EQ(calls, 0);
    // The joiner has to leave before the second pause, or it would add the late handler once more.
    GamePlayController::OnGamePause -= joiner;
    k.controller->PauseTheGame();
    EXPECT_EQ(calls, 1);
    // The event is static and outlives this test, while the handler refers to the local counter.
    // Left in place, it would write to a dead variable at the next pause.
    GamePlayController::OnGamePause -= late;
}

}  // namespace
