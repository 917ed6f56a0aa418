/*
 * Drives a MenuSystem through screen and pop-up changes and checks its history, fades, callbacks
 * and change lock. Apart from the last one, the tests begin with LoadMenuScene, which builds a
 * small canvas in code, fills the screen pointers and leaves both logs empty. One log takes the
 * screens' show and hide hooks, the other the current screen's name at each OnMenuChange. Time
 * moves only when a test steps frames, so a fade can be stopped and examined halfway.
 */
#include "menus/MenuSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "menus/PopUpMenu.h"
#include "menus/fixtures/MenuFixture.h"

using engine::GameObject;

namespace {

// A screen that notes its hooks.
class NotingScreen : public MenuScreen {
public:
    // Not owned. It is null until the scene builder sets it, and stays null on the level menu
    // screen, so hooks called there are not recorded.
    std::vector<std::string>* journal = nullptr;
    void OnShow() override {
        if (journal) journal->push_back(name() + ".OnShow");
    }
    void OnHide() override {
        if (journal) journal->push_back(name() + ".OnHide");
    }
};

class MenuSystemTest : public MenuFixture {
protected:
    MenuSystem* menus = nullptr;
    NotingScreen* maps = nullptr;
    NotingScreen* settings = nullptr;
    NotingScreen* shop = nullptr;
    PopUpMenu* popA = nullptr;
    PopUpMenu* popB = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> changes;  // OnMenuChange, by the current screen's name

    // A menu scene: full screens MapsMenu, Settings, Shop; pop-ups PopA, PopB; an inactive
    // screen Hidden, which stays unregistered.
    void LoadMenuScene(const std::string& sceneName) {
        // The builder runs when the scene is loaded, so the screen pointers are valid only after
        // LoadScene below.
        engine::SceneManager::RegisterScene(sceneName, [this](engine::Scene&) {
            GameObject* canvas = GameObject::Create("MenuCanvas");
            menus = canvas->AddComponent<MenuSystem>();
            maps = AddScreen<NotingScreen>(canvas, "MapsMenu");
            settings = AddScreen<NotingScreen>(canvas, "Settings");
            shop = AddScreen<NotingScreen>(canvas, "Shop");
            AddScreen<NotingScreen>(canvas, "MainMenu(LevelMenu)");
            popA = AddScreen<PopUpMenu>(canvas, "PopA");
            popB = AddScreen<PopUpMenu>(canvas, "PopB");
            // Switched off while the scene is still being built, before the menu system gathers
            // its screens in the first frame.
            AddScreen(canvas, "Hidden")->gameObject().SetActive(false);
            for (NotingScreen* s : {maps, settings, shop}) s->journal = &journal;
        });
        // The event can carry no screen at all, which is logged as "none". The handler is added
        // before the load, so changes made during start land in the log too and have to be
        // cleared.
        MenuSystem::OnMenuChange += [this](MenuScreen* current) { changes.push_back(current ? current->name() : "none"); };
        engine::SceneManager::LoadScene(sceneName);
        // One frame lets the menu system start and show its start screen. What that wrote is
        // cleared next, so tests count just their own changes.
        Frame();
        journal.clear();
        changes.clear();
    }

    // Steps until the running change has completed; the frames it took.
    int FramesUntilFree(int limit = 40) {
        int frames = 0;
        // Returns 0 if no change is running. The limit keeps a change that never completes from
        // hanging the test: the result is then 40, which fails an exact check such as 4 or 5.
        while (menus->menuChangeLock && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& s : menus->screenHistory) names.push_back(s ? s->name() : "none");
        return names;
    }
};

TEST_F(MenuSystemTest, StartRegistersActiveScreensHidesThemAndShowsTheStartScreenAtOnce) {
    LoadMenuScene("MainMenu");

    EXPECT_TRUE(menus->IsInitialized());
    // The three full screens, the level menu and the two pop-ups make six; Hidden is left out.
    EXPECT_EQ(menus->screens.size(), 6u);
    EXPECT_EQ(menus->screens.count("Hidden"), 0u);
    EXPECT_EQ(History(), std::vector<std::string>{"MapsMenu"});
    EXPECT_TRUE(Active(maps));
    EXPECT_EQ(Alpha(maps), 1.0f);
    EXPECT_TRUE(Interactable(maps));
    for (MenuScreen* s : std::vector<MenuScreen*>{settings, shop, popA, popB}) {
        EXPECT_FALSE(Active(s)) << s->name();
        EXPECT_EQ(Alpha(s), 0.0f) << s->name();
        EXPECT_FALSE(Interactable(s)) << s->name();
    }
}

TEST_F(MenuSystemTest, LevelScenesStartOnTheLevelMenuAndAMissingStartScreenLeavesNone) {
    // The scene name chooses the start screen: Map03 opens the level menu, while MainMenu and
    // MainMenu05 look for MapsMenu.
    LoadMenuScene("Map03");
    ASSERT_NE(menus->CurrentScreen(), nullptr);
    EXPECT_EQ(menus->CurrentScreen()->name(), "MainMenu(LevelMenu)");

    // This canvas has a menu system but no screens, so the search for MapsMenu fails. Start must
    // still finish, with an empty current screen and two log entries.
    engine::SceneManager::RegisterScene("MainMenu05", [this](engine::Scene&) {
        menus = GameObject::Create("MenuCanvas")->AddComponent<MenuSystem>();
    });
    engine::SceneManager::LoadScene("MainMenu05");
    Frame();
    EXPECT_TRUE(menus->IsInitialized());
    EXPECT_EQ(menus->CurrentScreen(), nullptr);
    EXPECT_TRUE(Logs().Contains("MenuSystem - Menu name is not found! (MapsMenu)"));
    EXPECT_TRUE(Logs().Contains("MenuSystem - Attempting to show null Menu Screen"));
}

TEST_F(MenuSystemTest, ShowScreenFadesOutThenInOnRealTimeAndCompletesOnce) {
    LoadMenuScene("MainMenu");
    engine::Time::SetTimeScale(0.0f);  // a paused game: fades still run
    bool ownCallbackSawFreeLock = false;
    // The callback reads the lock while it runs. It must find it open already, or a change
    // requested from inside a callback would be dropped.
    menus->ShowScreen(settings, 0.5f, [&] { ownCallbackSawFreeLock = !menus->menuChangeLock; });

    EXPECT_TRUE(menus->menuChangeLock);
    // The old screen's OnHide runs within the call and the history grows at once, while the new
    // screen's OnShow waits until its own fade begins.
    EXPECT_EQ(journal, std::vector<std::string>{"MapsMenu.OnHide"});
    EXPECT_EQ(History(), (std::vector<std::string>{"MapsMenu", "Settings"}));
    // A fade of 0.5 s takes five frames of 0.1 s. After four the old screen is still partly
    // visible; the fifth ends its fade and switches the new screen on.
    Frames(4);
    EXPECT_GT(Alpha(maps), 0.0f);
    EXPECT_TRUE(Interactable(maps));  // a hiding screen answers until its fade has ended
    EXPECT_FALSE(Active(settings));
    Frame();
    EXPECT_FALSE(Active(maps));
    EXPECT_FALSE(Interactable(maps));
    EXPECT_TRUE(Active(settings));
    // The new screen is active but takes no input until its fade-in has ended, so a press cannot
    // reach a half-shown menu.
    EXPECT_FALSE(Interactable(settings));
    EXPECT_EQ(journal, (std::vector<std::string>{"MapsMenu.OnHide", "Settings.OnShow"}));
    // OnMenuChange marks the end of the whole change, not the moment the screens swap.
    EXPECT_TRUE(changes.empty());

    // Five frames have passed and four remain, nine in all. Each fade alone takes five, but the
    // two share the frame in which one ends and the other begins.
    EXPECT_EQ(FramesUntilFree(), 4);  // 0.5 s out, 0.5 s in at 0.1 s frames
    EXPECT_EQ(Alpha(settings), 1.0f);
    EXPECT_TRUE(Interactable(settings));
    EXPECT_EQ(changes, std::vector<std::string>{"Settings"});
    EXPECT_TRUE(ownCallbackSawFreeLock);
    // A few more frames would reveal a second completion.
    Frames(5);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(MenuSystemTest, AFadeOfZeroCompletesWithinTheCall) {
    LoadMenuScene("MainMenu");
    bool done = false;
    // With no time to fade, the hide, the show and the callback all happen before the call
    // returns, so no frame is stepped before the checks.
    menus->ShowScreen(shop, 0.0f, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(menus->menuChangeLock);
    EXPECT_FALSE(Active(maps));
    EXPECT_EQ(Alpha(shop), 1.0f);
    EXPECT_EQ(changes, std::vector<std::string>{"Shop"});
}

TEST_F(MenuSystemTest, RequestsDuringAChangeAreDroppedWithTheirCallbacks) {
    LoadMenuScene("MainMenu");
    menus->ShowScreen(settings);
    bool dropped = false;
    // The lock is taken by the change to Settings, so this request and the next two are discarded,
    // not queued. Their callbacks must not run later either.
    menus->ShowScreen(shop, 0.5f, [&] { dropped = true; });
    menus->ShowPopUp("PopA");
    menus->GoBack(0.5f, [&] { dropped = true; });
    FramesUntilFree();
    // Twelve further frames give a request that was wrongly kept enough time to show itself; a
    // full change of 0.5 s each way takes nine.
    Frames(12);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(History(), (std::vector<std::string>{"MapsMenu", "Settings"}));
    EXPECT_EQ(changes, std::vector<std::string>{"Settings"});

    bool later = false;
    // The same request is accepted once the lock is open, so the earlier drop left nothing
    // blocked.
    menus->GoBack(0.5f, [&] { later = true; });
    FramesUntilFree();
    EXPECT_TRUE(later);
    EXPECT_EQ(History(), std::vector<std::string>{"MapsMenu"});
}

TEST_F(MenuSystemTest, APopUpOpensOverTheFullScreenWhichStaysShown) {
    LoadMenuScene("MainMenu");
    // A pop-up is pushed on the history like a screen, but the full screen under it is not hidden.
    menus->ShowPopUp("PopA");
    FramesUntilFree();
    EXPECT_EQ(History(), (std::vector<std::string>{"MapsMenu", "PopA"}));
    EXPECT_TRUE(menus->IsLastScreenPopUp());
    EXPECT_TRUE(Active(maps));
    EXPECT_EQ(Alpha(maps), 1.0f);
    EXPECT_EQ(Alpha(popA), 1.0f);
    EXPECT_EQ(changes, std::vector<std::string>{"PopA"});

    // The same pop-up again does nothing; a full screen's name is no pop-up.
    menus->ShowPopUp("PopA");
    menus->ShowPopUp(popA);
    // The lock would be closed if a repeated request had started a fade, so an open lock shows
    // that nothing began.
    EXPECT_FALSE(menus->menuChangeLock);
    menus->ShowPopUp("Settings");
    EXPECT_FALSE(menus->menuChangeLock);
    EXPECT_TRUE(Logs().Contains("MenuSystem - There is no PopUp named: Settings"));
    EXPECT_EQ(History(), (std::vector<std::string>{"MapsMenu", "PopA"}));
}

TEST_F(MenuSystemTest, GoingBackFromASecondPopUpClosesBothAndReshowsTheFullScreen) {
    LoadMenuScene("MainMenu");
    menus->ShowPopUp("PopA");
    FramesUntilFree();
    menus->ShowPopUp("PopB");
    FramesUntilFree();
    EXPECT_FALSE(Active(popA));  // the first pop-up was hidden under the second
    EXPECT_EQ(History(), (std::vector<std::string>{"MapsMenu", "PopA", "PopB"}));
    // Both logs are emptied so that they hold only what closing the pop-ups causes.
    journal.clear();
    changes.clear();

    bool done = false;
    // Going back drops entries until a full screen is on top: MapsMenu, PopA, PopB becomes
    // MapsMenu. PopA is not reopened on the way, although it lies directly under PopB.
    menus->GoBack(0.5f, [&] { done = true; });
    FramesUntilFree();
    EXPECT_TRUE(done);
    EXPECT_EQ(History(), std::vector<std::string>{"MapsMenu"});
    EXPECT_FALSE(Active(popA));
    EXPECT_FALSE(Active(popB));
    EXPECT_EQ(Alpha(maps), 1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"MapsMenu.OnShow"});  // shown once again, from 1 to 1
    EXPECT_EQ(changes, std::vector<std::string>{"MapsMenu"});
}

TEST_F(MenuSystemTest, ClosingAFullScreenOpenedOverAPopUpSkipsThePopUp) {
    LoadMenuScene("MainMenu");
    menus->ShowPopUp("PopA");
    FramesUntilFree();
    // The history is now MapsMenu, PopA, Settings. Opening a full screen hides the entry on top,
    // which is the pop-up, and leaves MapsMenu active underneath.
    menus->ShowScreen(settings);
    FramesUntilFree();
    EXPECT_TRUE(Active(maps));  // only the pop-up on top was hidden
    EXPECT_FALSE(Active(popA));

    // Settings and the pop-up below it leave the history together, so the user lands on MapsMenu
    // and not on a pop-up opened earlier.
    menus->GoBack();
    FramesUntilFree();
    EXPECT_EQ(History(), std::vector<std::string>{"MapsMenu"});
    EXPECT_FALSE(Active(settings));
    EXPECT_FALSE(Active(popA));
    EXPECT_EQ(Alpha(maps), 1.0f);
}

TEST_F(MenuSystemTest, ShowingTheCurrentScreenPushesItTwiceAndGoingBackKeepsItCurrent) {
    LoadMenuScene("MainMenu");
    menus->ShowScreen(maps);
    // With no fade-out before it, the fade-in takes its own five frames and not the nine of a full
    // change.
    EXPECT_EQ(FramesUntilFree(), 5);  // shown again without a hide
    EXPECT_EQ(History(), (std::vector<std::string>{"MapsMenu", "MapsMenu"}));
    journal.clear();

    // Both entries are the same object, so going back hides it and then shows it again. The order
    // matters: with the show first, the screen would end up hidden.
    menus->GoBack();
    FramesUntilFree();
    EXPECT_EQ(History(), std::vector<std::string>{"MapsMenu"});
    EXPECT_EQ(journal, (std::vector<std::string>{"MapsMenu.OnHide", "MapsMenu.OnShow"}));
    EXPECT_TRUE(Active(maps));
    EXPECT_EQ(Alpha(maps), 1.0f);
}

TEST_F(MenuSystemTest, GoingBackFromTheOnlyScreenKeepsItAndCompletesAtOnce) {
    LoadMenuScene("MainMenu");
    bool done = false;
    // The last entry is not removed and nothing fades, yet the callback and OnMenuChange still
    // fire before the call returns. A caller waiting for completion is therefore not left hanging.
    menus->GoBack(0.5f, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(menus->menuChangeLock);
    EXPECT_EQ(changes, std::vector<std::string>{"MapsMenu"});
    EXPECT_TRUE(Active(maps));
    EXPECT_EQ(History(), std::vector<std::string>{"MapsMenu"});
}

TEST_F(MenuSystemTest, AnUnknownNameIsLoggedAndChangesNothing) {
    LoadMenuScene("MainMenu");
    // An unknown name gives two messages: one from the search by name, one from the attempt to
    // show the null screen it found.
    menus->ShowScreen("Nowhere");
    EXPECT_TRUE(Logs().Contains("MenuSystem - Menu name is not found! (Nowhere)"));
    EXPECT_TRUE(Logs().Contains("MenuSystem - Attempting to show null Menu Screen"));
    menus->ShowPopUp("Nowhere");
    EXPECT_TRUE(Logs().Contains("MenuSystem - There is no PopUp named: Nowhere"));
    // A failed request must leave the lock open, or the ordinary request for Shop below would be
    // dropped.
    EXPECT_FALSE(menus->menuChangeLock);
    EXPECT_EQ(menus->GetScreen("Hidden"), nullptr);

    menus->ShowScreen("Shop");
    FramesUntilFree();
    EXPECT_EQ(menus->CurrentScreen(), shop);
}

TEST_F(MenuSystemTest, ARequestQueuedDuringAChangeRunsAfterItWithItsCallback) {
    LoadMenuScene("MainMenu");
    std::vector<std::string> order;
    menus->ShowScreen(settings, 0.5f, [&] { order.push_back("first done"); });
    // The queued request waits outside the history, which holds two entries until the first change
    // is complete.
    menus->ShowScreenAfterChange(shop, 0.5f, [&] { order.push_back("queued done"); });
    EXPECT_EQ(History(), (std::vector<std::string>{"MapsMenu", "Settings"}));

    // Stops in the frame in which the first callback runs, so the checks see the moment of
    // handover. The bound of 20 frames ends the loop if that callback never comes.
    for (int i = 0; i < 20 && order.empty(); ++i) Frame();
    EXPECT_EQ(order, std::vector<std::string>{"first done"});
    EXPECT_TRUE(menus->menuChangeLock);  // the queued change started right after
    EXPECT_EQ(History(), (std::vector<std::string>{"MapsMenu", "Settings", "Shop"}));
    FramesUntilFree();
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "queued done"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"Settings", "Shop"}));

    // With no change running it is an ordinary show.
    menus->ShowScreenAfterChange(maps, 0.0f, [&] { order.push_back("at once"); });
    EXPECT_EQ(order.back(), "at once");
}

TEST_F(MenuSystemTest, ExitAllHidesTheTopAndForgetsTheHistoryWithoutTheLock) {
    LoadMenuScene("MainMenu");
    menus->ShowPopUp("PopA");
    FramesUntilFree();
    bool hidden = false;
    // A fade of 0 completes the hide, and runs the callback, within the call. Unlike GoBack, this
    // also removes the last entry and raises no OnMenuChange.
    menus->ExitAll(0.0f, [&] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(Active(popA));
    EXPECT_EQ(menus->GetScreenCount(), 0);
    EXPECT_FALSE(menus->menuChangeLock);
    EXPECT_TRUE(changes.size() == 1u);  // the pop-up's own change only
}

TEST_F(MenuSystemTest, BackToMainMenuShowsTheLoadingPopUpAndLoadsAfterOneAndAHalfGameSeconds) {
    // The target scene only has to exist under this name; the test looks at which scene is active,
    // not at its contents.
    engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) { GameObject::Create("Fresh"); });
    engine::SceneManager::RegisterScene("Map02", [this](engine::Scene&) {
        GameObject* canvas = GameObject::Create("MenuCanvas");
        menus = canvas->AddComponent<MenuSystem>();
        AddScreen(canvas, "MainMenu(LevelMenu)");
        // The pop-up must be registered under this name, because BackToMainMenu shows it while the
        // load is waiting.
        popA = AddScreen<PopUpMenu>(canvas, "LoadingScreenPopup");
    });
    engine::SceneManager::LoadScene("Map02");
    Frame();

    engine::Time::SetTimeScale(0.0f);
    menus->BackToMainMenu();
    // Thirty frames are 3 s of real time, twice the delay. The pop-up opens because fades use real
    // time, but the wait for the load does not advance.
    Frames(30);
    EXPECT_EQ(menus->CurrentScreen(), popA);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Map02");  // game time stands still

    engine::Time::SetTimeScale(1.0f);
    // Fourteen frames make 1.4 s, just short of 1.5 s. Two more reach 1.6 s, past the delay.
    Frames(14);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Map02");
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

}  // namespace
