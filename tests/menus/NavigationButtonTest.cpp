/*
 * Checks the buttons that pause, resume, restart, end or leave a level by firing their clicks in a
 * loaded level and reading the resulting events, sounds, time scale, screens and ads. Clicks that
 * can be described by those first three results share one table; ad limits, delayed loads and
 * overlapping screen changes have tests of their own. LoadLevelScene must come before AddButton,
 * which places buttons on the level's menu canvas. A scripted ad service, started in SetUp,
 * records the calls made to it.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DateTime.h"
#include "engine/util/Random.h"
#include "menus/EndGameButton.h"
#include "menus/GameQuitButton.h"
#include "menus/GoToMainMenu.h"
#include "menus/GoToNextLevelButton.h"
#include "menus/MainMenuButton.h"
#include "menus/PauseButton.h"
#include "menus/RestartButton.h"
#include "menus/ResumeButton.h"
#include "menus/fixtures/LevelMenuFixture.h"
#include "services/AdsManager.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "support/UiTestDriver.h"
#include "support/game/ScriptedAds.h"

using engine::GameObject;

namespace {

class NavigationButtonTest : public LevelMenuFixture {
protected:
    std::shared_ptr<ScriptedAdMediation> ads;

    void SetUp() override {
        LevelMenuFixture::SetUp();
        ads = ScriptedAds::Start();  // an interstitial is ready
    }
    // Interstitials put on the screen since the last call.
    int Shown() {
        const int shown = ads->Count(std::string("ShowInterstitial ") + ScriptedAdMediation::kInterstitial);
        // Clears the whole record, other ad calls included, so the next count starts from zero.
        ads->calls.clear();
        return shown;
    }
    // The next chance draw of the ad manager falls below the ratio, or at or above it.
    static void NextDrawIs(bool below, float ratio) {
        // Tries seeds until the first draw lands on the wanted side, then seeds again because the
        // trial used that draw up. With a ratio of 0.25, seeds are tried until one draws below
        // 0.25, or not below it. Call this right before the click: any other draw in between would
        // take the prepared value.
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            if ((engine::Random::Value() < ratio) == below) {
                engine::Random::Seed(seed);
                return;
            }
        }
    }

    // A button object on the level's menu canvas with the click type T.
    template <class T>
    T* AddButton(const std::string& name = "Button") {
        GameObject* go = GameObject::Create(name, &menus->gameObject());
        // The Button must be there before the click type is added, since that looks for it on its
        // own object.
        go->AddComponent<engine::Button>();
        return go->AddComponent<T>();
    }
    // Fires the listeners directly, with no pointer or frame involved. The type must have found
    // its button, or there is nothing to invoke.
    static void Click(ButtonType* type) { type->button->onClick.Invoke(); }
    // The click sounds since the last call (the level's music and ambience left out).
    std::vector<std::string> ClickSounds() {
        std::vector<std::string> clicks;
        for (const std::string& sound : TakeSounds())
            if (sound == "UI_Button_Pressed") clicks.push_back(sound);
        return clicks;
    }
};

// One row of the table. The sounds and events are compared as whole lists, so an empty list
// demands that none occurred, and order and repeats count too.
struct ButtonCase {
    const char* name;
    // A function and not a finished button, because the table is set up before a level exists to
    // put the button on.
    std::function<ButtonType*(NavigationButtonTest&)> add;
    std::vector<std::string> sounds;
    std::vector<std::string> events;
    float timeScaleAfter;
    // The test framework finds this by its signature and prints the case's name in messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

class NavigationButtonTableTest : public NavigationButtonTest, public ::testing::WithParamInterface<ButtonCase> {
public:
    // Turns a button type into a value the table can hold. The cast gives access to the protected
    // AddButton through the derived class; it is valid because the table's test passes itself in.
    template <class T>
    static std::function<ButtonType*(NavigationButtonTest&)> Make() {
        return [](NavigationButtonTest& test) -> ButtonType* { return static_cast<NavigationButtonTableTest&>(test).AddButton<T>(); };
    }
};

TEST_P(NavigationButtonTableTest, AClickDrivesTheLevel) {
    const ButtonCase& c = GetParam();
    LoadLevelScene();
    ButtonType* button = c.add(*this);
    level->PauseTheGame();  // the pause screen is where these buttons sit
    // Drops whatever pausing has logged. The time scale of 0 remains, which is why the Quit row,
    // whose click causes no level event, still expects 0.
    events.clear();
    TakeSounds();

    Click(button);

    EXPECT_EQ(ClickSounds(), c.sounds);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(engine::Time::timeScale(), c.timeScaleAfter);
}

const std::vector<std::string> OneClick{"UI_Button_Pressed"};
const std::vector<std::string> TwoClicks{"UI_Button_Pressed", "UI_Button_Pressed"};

// The case name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, NavigationButtonTableTest,
    ::testing::Values(ButtonCase{"Pause", NavigationButtonTableTest::Make<PauseButton>(), {}, {"Pause"}, 0.0f},
                      ButtonCase{"Resume", NavigationButtonTableTest::Make<ResumeButton>(), TwoClicks, {"Resume"}, 1.0f},
                      ButtonCase{"Restart", NavigationButtonTableTest::Make<RestartButton>(), OneClick, {"Restart"},
                                 1.0f},
                      ButtonCase{"MainMenu", NavigationButtonTableTest::Make<MainMenuButton>(), OneClick, {"Quit"}, 1.0f},
                      ButtonCase{"NextLevel", NavigationButtonTableTest::Make<GoToNextLevelButton>(), OneClick,
                                 {"Quit"}, 1.0f},
                      ButtonCase{"Quit", NavigationButtonTableTest::Make<GameQuitButton>(), OneClick, {}, 0.0f}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationButtonTest, RestartStartsTheSameLevelAtTheEndOfTheFrame) {
    LoadLevelScene();
    // A fixed level number makes it visible if the restart moved on to another level.
    level->lastPlayedLevelID = 2;
    ButtonType* restart = AddButton<RestartButton>();
    int starts = 0;
    GamePlayController::OnGameStart += [&] { ++starts; };
    Click(restart);
    // The click merely arranges the restart. The start must not happen inside the click but in the
    // frame that follows.
    EXPECT_EQ(starts, 0);
    Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(level->lastPlayedLevelID, 2);
}

TEST_F(NavigationButtonTest, GameQuitAsksTheApplicationToQuit) {
    LoadLevelScene();
    // The click leaves a request with the runtime and does not end the process, so the test can go
    // on and read it.
    Click(AddButton<GameQuitButton>());
    EXPECT_TRUE(engine::Runtime::Get().quitRequested());
}

TEST_F(NavigationButtonTest, NextLevelShowsTheUpgradeScreenAndAsksForAnInterstitialOfTheRemoteSetup) {
    auto config = std::make_shared<GeneralConfig>();
    config->AdConfig = std::make_shared<AdConfiguration>();
    config->AdConfig->interstitialSetup = std::make_shared<AdConfiguration::InterstitialSetup>();
    config->AdConfig->interstitialSetup->ratio = 0.25f;
    config->AdConfig->interstitialSetup->timeCap = 90;
    config->AdConfig->interstitialSetup->levelCount = 4;
    // The settings are installed before the level loads, so they are in place however early they
    // are read.
    RemoteConfigContainer::SetConfig("general", config);
    LoadLevelScene();

    ButtonType* next = AddButton<GoToNextLevelButton>();
    const engine::DateTime now = engine::DateTime::Now();

    AdsManager::SetLastShownAdDate(now.AddSeconds(-89.0));
    // The draw is made to succeed, so the time cap alone can hold the ad back.
    NextDrawIs(true, 0.25f);
    Click(next);
    // The frames let the change to the upgrade screen finish; the ad being held back must not stop
    // that change.
    Frames(12);
    EXPECT_EQ(Top(), "UpgradeMenu");
    EXPECT_EQ(Shown(), 0) << "89 s after the last ad the time cap of 90 s holds it back";

    // A day is far beyond the cap of 90 s, so this time only the draw can prevent the ad.
    AdsManager::SetLastShownAdDate(now.AddDays(-1));
    NextDrawIs(false, 0.25f);
    Click(next);
    EXPECT_EQ(Shown(), 0) << "a draw of 0.25 or more misses the chance";

    // One interstitial was already tried since the last one shown: only a level count of 1 tries again.
    SaveManager::SetInteger(AdsManager::InterstitialShowCallCount, 1);
    // The current time is read again, so the time spent on the steps above is not added to the 91
    // s.
    AdsManager::SetLastShownAdDate(engine::DateTime::Now().AddSeconds(-91.0));
    NextDrawIs(true, 0.25f);
    Click(next);
    EXPECT_EQ(Shown(), 1) << "91 s after the last ad, with a draw below 0.25";
}

TEST_F(NavigationButtonTest, WithoutTheInterstitialSetupNoInterstitialIsEverShown) {
    struct Setup {
        const char* name;
        std::function<void()> install;
    };
    // The same gap at three depths: no section at all, a section with AdConfig null, and an
    // AdConfig with interstitialSetup null. Each must end in no ad, without following the null
    // pointer.
    const std::vector<Setup> setups{
        {"no section", [] {}},
        {"no ad settings", [] { RemoteConfigContainer::SetConfig("general", std::make_shared<GeneralConfig>()); }},
        {"no interstitial setup",
         [] {
             auto config = std::make_shared<GeneralConfig>();
             config->AdConfig = std::make_shared<AdConfiguration>();
             RemoteConfigContainer::SetConfig("general", config);
         }},
    };
    LoadLevelScene();
    ButtonType* next = AddButton<GoToNextLevelButton>("Next");
    ButtonType* mainMenu = AddButton<MainMenuButton>("MainMenu");
    for (const Setup& setup : setups) {
        // Cleared before each case, so that the settings of the one before do not remain; the
        // first case installs nothing and relies on this.
        RemoteConfigContainer::Clear();
        setup.install();
        // Twenty seeds with two clicks each give 40 tries per case, so the result does not rest on
        // a single draw.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            Click(next);
            Click(mainMenu);
        }
        EXPECT_EQ(Shown(), 0) << setup.name << ": no chance at all";
        // The count of tries must stay at 0 as well, which shows that no interstitial was even
        // attempted.
        EXPECT_EQ(SaveManager::GetInteger(AdsManager::InterstitialShowCallCount), 0) << setup.name;
    }
}

TEST_F(NavigationButtonTest, EndGameDropsTheLevelUpAndShowsTheResultClickingTwice) {
    LoadLevelScene();
    Push({"GameMenu", "LevelUpPopupMenu"});
    EndGameButton* end = AddButton<EndGameButton>();
    Frame();  // its Start finds the menu system
    EXPECT_EQ(end->menuSystem.Get(), menus);
    // Sets up a level-up that is still waiting with its rewards, so the click has something to
    // drop.
    level->levelUpInGame = true;
    level->levelUpCoin = 10;
    level->levelUpDiamond = 1;
    TakeSounds();
    events.clear();

    Click(end);
    EXPECT_FALSE(level->levelUpInGame);
    EXPECT_EQ(ClickSounds(), TwoClicks);
    // The result screen arrives through a normal fading change, so it is looked for after some
    // frames and not right after the click.
    Frames(12);
    EXPECT_EQ(Top(), "RestartMenu");
    EXPECT_EQ(events, std::vector<std::string>{"EndOfGame"});
}

TEST_F(NavigationButtonTest, TheResultOfALevelEndingDuringAChangeIsNotLost) {
    LoadLevelScene();
    Push({"GameMenu"});
    menus->ShowScreen(menus->GetScreen("PauseMenu"));  // still fading when the level ends
    events.clear();

    level->EndOfTheGame();
    // Long enough for two changes in a row: the one under way, then the result screen, which has
    // to wait until the lock is open. A plain request made now would be dropped.
    Frames(25);
    EXPECT_EQ(Top(), "RestartMenu");
    EXPECT_EQ(events, std::vector<std::string>{"EndOfGame"});
}

TEST_F(NavigationButtonTest, GoToMainMenuLoadsTheLastMainMenuPageAfterItsGameTime) {
    engine::SceneManager::RegisterScene("MainMenu07", [](engine::Scene&) { GameObject::Create("Page"); });
    GameObject::Create("Common")->AddComponent<CommonVariables>();
    // The Common object has to be created first, since Instance is reached through its component.
    // The stored name decides which main menu page is loaded.
    CommonVariables::Instance->LastActiveTurkeyMap = "MainMenu07";
    LoadLevelScene();
    GoToMainMenu* go = AddButton<GoToMainMenu>();
    go->additionalTime = 0.5f;
    TakeSounds();

    engine::Time::SetTimeScale(0.0f);
    Click(go);
    EXPECT_EQ(ClickSounds(), OneClick);
    Frames(30);
    EXPECT_EQ(ActiveScene(), "Map01");  // it waits on game time

    engine::Time::SetTimeScale(1.0f);
    // At the 0.1 s frames of the menu tests, 18 frames are 1.8 s and 22 are 2.2 s. The load falls
    // between them, so the 0.5 s set above comes on top of a longer wait.
    Frames(18);
    EXPECT_EQ(ActiveScene(), "Map01");
    Frames(4);
    EXPECT_EQ(ActiveScene(), "MainMenu07");
}

TEST_F(NavigationButtonTest, ATapOnTheButtonPausesTheLevel) {
    LoadLevelScene();
    // Unlike Click, a tap has to find the button on the screen, so this one needs a canvas,
    // rectangles and an image that can be hit.
    GameObject* canvas = GameObject::Create("HudCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("Pause", canvas);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    go->AddComponent<PauseButton>();
    Frame();
    events.clear();

    // The driver is given the fixture's own Frame, so the frames it steps during the tap are the
    // same ones the level runs on.
    engine::UiTestDriver ui([this] { Frame(); });
    EXPECT_TRUE(ui.TapObject(go));
    EXPECT_EQ(events, std::vector<std::string>{"Pause"});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(NavigationButtonTest, AButtonTypeWithoutAButtonStaysSilent) {
    LoadLevelScene();
    // Click must not be used on this one, because its button reference is empty. The check covers
    // creation alone: a missing button is accepted without a log entry.
    ButtonType* bare = GameObject::Create("Bare")->AddComponent<PauseButton>();
    EXPECT_FALSE(bare->button);
    EXPECT_TRUE(Logs().Entries().empty());
}

}  // namespace
