// The tester panel's grants reach the wallet header of the scene through the developer screens.
#include <gtest/gtest.h>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/GamePlayController.h"
#include "menus/TopMenuManager.h"
#include "support/game/SavedStateFixture.h"

namespace {

using engine::GameObject;

// Checks that grants from the tester panel show on the wallet header, and that the panel learns
// the running map from the level controller. SetUp registers an experience table, creates the
// common data manager, builds the header's labels under fixed names, and then adds TopMenuManager
// to their root. The panel, the data manager and the level controller are reached through static
// instances that outlive a test, so they are reset by hand.
class TesterPanelWalletTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
        Assets().Add("Data/Common/ExperienceInfo", R"({"LevelExperienceInfo": [0, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900]})");
        GameObject::Create("Common")->AddComponent<CommonDataManager>();
        GameObject* top = GameObject::Create("TopMenu");
        GameObject* holder = GameObject::Create("ButtonHolder", top);
        // Reuses a box that already exists under the parent, so the second call for
        // "ExperienceContainer" puts the level text beside the experience text.
        auto text = [](GameObject* parent, const char* box, const char* name) {
            GameObject* container = parent->Find(box) ? parent->Find(box) : GameObject::Create(box, parent);
            return GameObject::Create(name, container)->AddComponent<engine::Text>();
        };
        coins = text(holder, "CoinContainerButton", "CoinText");
        diamonds = text(holder, "DiamondContainerButton", "DiamondText");
        text(holder, "ExperienceContainer", "ExperienceText");
        level = text(holder, "ExperienceContainer", "ExperienceLevelText");
        GameObject::Create("ExperienceBarBlue", holder->Find("ExperienceContainer"))->AddComponent<engine::Image>();
        top->AddComponent<TopMenuManager>();
        Frame();
    }
    void TearDown() override {
        SavedStateFixture::TearDown();
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
        CommonDataManager::Instance.Reset();
    }

    engine::Text* coins = nullptr;
    engine::Text* diamonds = nullptr;
    engine::Text* level = nullptr;
};

TEST_F(TesterPanelWalletTest, TheFirstStartGrantShowsAtOnceOnTheHeader) {
    ASSERT_EQ(coins->text, "0");
    GameObject::Create("Cheater")->AddComponent<Cheater>();
    EXPECT_EQ(coins->text, "100,000");
    EXPECT_EQ(diamonds->text, "100");
    EXPECT_EQ(level->text, "10");
}

TEST_F(TesterPanelWalletTest, TheButtonsCountTheHeaderUpToTheNewBalance) {
    Cheater* panel = GameObject::Create("Cheater")->AddComponent<Cheater>();
    panel->AddCoin();
    panel->AddDiamond();
    // The first-start grant already gave 100,000 coins and 100 diamonds, so the buttons' 1,000 and
    // 5 end at 101,000 and 105. The header counts up over time, and an earlier check would see a
    // value on the way.
    Frames(12);  // past the header's 0.75 s count
    EXPECT_EQ(coins->text, "101,000");
    EXPECT_EQ(diamonds->text, "105");
    panel->AddExp();
    EXPECT_EQ(level->text, "5");
}

TEST_F(TesterPanelWalletTest, TheLevelStarsAreThoseOfTheRunningLevelsMap) {
    EXPECT_EQ(Cheater::RunningMapID.Invoke(), 0) << "no level runs";
    GameObject* holder = GameObject::Create("Level");
    holder->SetActive(false);
    auto* running = holder->AddComponent<GamePlayController>();
    running->mapID = 4;
    // The test sets the instance itself, on an inactive object, so a map number is all the running
    // level needs here.
    GamePlayController::Instance = running;
    EXPECT_EQ(Cheater::RunningMapID.Invoke(), 4);
    // TearDown does not clear this instance, so it is reset here before another test can see it.
    GamePlayController::Instance.Reset();
}

}  // namespace
