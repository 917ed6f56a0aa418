// The level list of a map: a button per level with its best stars, locks after the first level
// without a star, the scroll to the last open level and the two ways to start a level.
#include <vector>

#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "menus/ButtonListManager.h"
#include "menus/LevelButton.h"
#include "menus/LevelMenu.h"
#include "menus/ScrollRectController.h"
#include "menus/fixtures/LevelSceneFixture.h"
#include "presentation/StarFull.h"
#include "presentation/StarManager.h"

namespace {

// Tests use zero-based level indexes, while the labels on the buttons count from 1: index 2 is the
// button that reads "3".
class LevelMenuTest : public LevelSceneFixture {
protected:
    LevelMenu* list = nullptr;

    // Saves the map's best stars (the rest of its 40 levels without stars), then opens the level.
    void OpenWithStars(const std::vector<int>& stars) {
        // Room for 40 levels, so stars may hold at most 40 entries; {3, 1} leaves indexes 2 to 39
        // without stars.
        LevelUnlockInfo unlock(40);
        for (size_t i = 0; i < stars.size(); ++i) unlock.LevelStars[i] = stars[i];
        // Must come before LoadLevel, because the list takes its stars and locks from the saved
        // data when the level opens.
        SaveManager::SaveLevelUnlockInfo("Map01", unlock);
        LoadLevel();
        list = Find("Level/MenuCanvas/MainMenu(LevelMenu)")->GetComponent<LevelMenu>();
        ASSERT_NE(list, nullptr);
    }
    std::vector<LevelButton*> Buttons() const {
        std::vector<LevelButton*> buttons;
        for (const auto& b : list->buttonListManager->ButtonTypeArray())
            buttons.push_back(dynamic_cast<LevelButton*>(b.Get()));
        return buttons;
    }
    static int Stars(LevelButton* button) {
        int lit = 0;
        // Passing true also visits stars under inactive objects, and activeSelf ignores the
        // parents, so the count doesn't depend on whether the list is on screen.
        for (StarFull* star : button->starManager->gameObject().GetComponentsInChildren<StarFull>(true))
            if (star->gameObject().activeSelf()) ++lit;
        return lit;
    }
    // Counts as locked only when both signs agree: the lock is shown and the button refuses input.
    static bool Locked(LevelButton* button) { return button->lockSign->activeSelf() && !button->button->interactable(); }
    float Bar() const { return list->scrollRectController->scrollBar->value(); }
};

TEST_F(LevelMenuTest, EachLevelShowsItsSavedStarsAndLocksFollowThePreviousLevel) {
    OpenWithStars({3, 1, 0, 0});
    const std::vector<LevelButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 40u);
    EXPECT_EQ(Stars(buttons[0]), 3);
    EXPECT_EQ(Stars(buttons[1]), 1);
    EXPECT_EQ(Stars(buttons[2]), 0);
    // Index 2 has no stars itself but is open because index 1 has one. Index 3 is the first whose
    // predecessor has none, so the locks begin there and the last open index is 2.
    for (int k : {0, 1, 2}) EXPECT_FALSE(Locked(buttons[size_t(k)])) << "level " << k + 1;
    for (int k : {3, 4, 39}) EXPECT_TRUE(Locked(buttons[size_t(k)])) << "level " << k + 1;
    EXPECT_EQ(list->lastOpenedLevelId, 2);
    EXPECT_EQ(buttons[0]->levelText->text, "1");
    EXPECT_EQ(buttons[39]->levelText->text, "40");
}

TEST_F(LevelMenuTest, EveryLevelWithStarsOpensTheWholeList) {
    OpenWithStars(std::vector<int>(40, 2));
    for (LevelButton* button : Buttons()) EXPECT_FALSE(Locked(button));
    list->PlayTheGame();
    // With stars everywhere there is no level after the last one, so the play button stays at
    // index 39 instead of moving on to 40.
    EXPECT_EQ(level->lastPlayedLevelID, 39);
}

TEST_F(LevelMenuTest, ThePlayButtonStartsTheLastUnlockedLevelOnTheInLevelScreen) {
    OpenWithStars({3, 1, 0, 0});
    Find("Level/MenuCanvas/MainMenu(LevelMenu)/PlayButton")->GetComponent<engine::Button>()->onClick.Invoke();
    // The level is chosen during the click itself; only the change of screen needs the frames that
    // SettleMenus runs.
    EXPECT_EQ(level->lastPlayedLevelID, 2);
    SettleMenus();
    EXPECT_EQ(Top(), "GameMenu");
}

TEST_F(LevelMenuTest, ALevelButtonStartsItsOwnLevel) {
    OpenWithStars({3, 1, 0, 0});
    // Index 1 is deliberately not the last open level, which is 2, so a button that ignored its
    // own index would be caught.
    Buttons()[1]->button->onClick.Invoke();
    EXPECT_EQ(level->lastPlayedLevelID, 1);
    SettleMenus();
    EXPECT_EQ(Top(), "GameMenu");
}

TEST_F(LevelMenuTest, WithTheTesterSwitchThePlayButtonPlaysTheLevelAfterTheLastPlayedOne) {
    OpenWithStars({3, 2, 1, 0});
    Cheater* panel = Find("Goals")->AddComponent<Cheater>();
    panel->CheaterOptions.NextButtonChanged = true;
    // Index 3 is the last open level here, so a result of 2 can only come from the last played
    // index 1 plus one.
    level->lastPlayedLevelID = 1;
    list->PlayTheGame();
    EXPECT_EQ(level->lastPlayedLevelID, 2) << "level 3, not the last unlocked level 4";
}

TEST_F(LevelMenuTest, TheListScrollsToTheRowOfTheLastOpenLevel) {
    OpenWithStars(std::vector<int>(17, 1));  // level 18 (row 4 of 8) is the last open one
    ASSERT_EQ(list->lastOpenedLevelId, 17);
    // One frame is not enough for the scroll to move, which shows that it is a gradual movement
    // and not a jump.
    Frame();
    EXPECT_FLOAT_EQ(Bar(), 1.0f) << "the list opens at its top";
    Run(1.0f);
    // The bar runs from 1 at the top to 0 at the bottom. Eight rows have seven steps between them,
    // and row 4 lies three steps down: 1 - 3/7 is about 0.571.
    const float target = 1.0f - 3.0f / 7.0f;
    EXPECT_LT(Bar(), 1.0f);
    // The movement may still be closing in on its target, so 5% of the whole distance is allowed:
    // 0.05 * 3/7, about 0.021.
    EXPECT_NEAR(Bar(), target, 0.05f * (1.0f - target));
}

TEST_F(LevelMenuTest, ReturningToTheListShowsTheStarsOfTheLevelJustPlayed) {
    OpenWithStars({3, 1, 0, 0});
    list->PlayTheGame();
    SettleMenus();
    // Changes the level's loaded data directly and saves nothing, so the list must read that data
    // again when it is shown.
    level->dataManager->levelUnlockInfo->LevelStars[2] = 2;  // what the level's end records
    menus->ShowScreen(menus->GetScreen("MainMenu(LevelMenu)"), 0.0f);
    Frame();
    // The buttons are fetched again after the return. Two stars on index 2 also open index 3,
    // which becomes the last open level.
    EXPECT_EQ(Stars(Buttons()[2]), 2);
    EXPECT_FALSE(Locked(Buttons()[3]));
    EXPECT_EQ(list->lastOpenedLevelId, 3);
}

}  // namespace
