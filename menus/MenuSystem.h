#pragma once
// The screen stack of one scene, on its "MenuCanvas": registers every screen below it by
// object name, keeps the history of screens shown, runs one screen change at a time (a request
// made while a change runs is dropped), raises OnMenuChange when a change completes, and maps
// the back key to navigation by the game state.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "kitchen/IScreenStack.h"
#include "menus/MenuScreen.h"
#include "presentation/SimpleTween/Delegates.h"

class PopUpMenu;

class MenuSystem : public engine::Component, public IScreenStack {
public:
    // Takes the screen that is current when a change completes.
    using MenuShowComplete = engine::Handler<MenuScreen*>;
    inline static engine::Event<MenuScreen*> OnMenuChange;

    static constexpr float DefaultFade = 0.5f;

    bool menuChangeLock = false;  // a screen change runs
    bool escapeLock = false;      // a back-key press is being handled
    bool isInitialized = false;
    std::map<std::string, engine::Ref<MenuScreen>> screens;
    std::vector<engine::Ref<MenuScreen>> screenHistory;  // the current screen last

    bool IsInitialized() const { return isInitialized; }

    void ShowScreen(const std::string& screenName);
    void ShowScreen(const std::string& screenName, float fade) override;
    void ShowScreen(MenuScreen* screen);
    void ShowScreen(MenuScreen* screen, float fade);
    void ShowScreen(MenuScreen* screen, float fade, SimpleTween::Callback callback2);
    // The one request that is never dropped (the result of a level): shown at once when no
    // change runs, else right after the running change has completed. A later call replaces
    // an earlier one still waiting.
    void ShowScreenAfterChange(MenuScreen* screen, float fade, SimpleTween::Callback callback2);
    bool ShowScreenAfterChange(const std::string& screenName, float fade, std::function<void()> completion) override;
    void ShowPopUp(const std::string& screenName);
    void ShowPopUp(PopUpMenu* screen);
    void GoBack();
    void GoBack(float fade);
    void GoBack(float fade, SimpleTween::Callback callbackOnGoBack);
    // Drops the pop-ups off the top of the history and shows the full screen beneath again.
    void FindMenuScreen(float fade, SimpleTween::Callback callback);
    // Hides the top screen and forgets the whole history; takes no lock, raises nothing.
    void ExitAll(float fade, SimpleTween::Callback callback);
    void BackToMainMenu();
    // Waits 1.5 s of game time, then loads newScene in place of the open one.
    engine::Routine LoadNewScene(std::string newScene);
    // The end of every change: frees the lock and raises OnMenuChange.
    void ShowMenuCallBack();
    void HandleBackButton();

    // None (and an error) for a name that is not registered.
    MenuScreen* GetScreen(const std::string& name) const;
    MenuScreen* CurrentScreen() const;
    MenuScreen* GetPreviousScreen() const;
    int GetScreenCount() const { return int(screenHistory.size()); }
    bool IsLastScreenPopUp() const;

    // The screen shown at start when the scene names one ("firstScreen"); otherwise "MapsMenu"
    // in a main menu and the level list elsewhere.
    std::string firstScreen;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void Update() override { HandleBackButton(); }

private:
    struct QueuedRequest {
        engine::Ref<MenuScreen> screen;
        float fade;
        SimpleTween::Callback callback;
    };

    static bool IsPopUp(const MenuScreen* screen);
    // ShowMenuCallBack, then the caller's callback, then a queued request.
    SimpleTween::Callback Completion(SimpleTween::Callback callback);
    void RunQueuedRequest();
    void BackAction();
    static bool FocusTutorialCanShow();
    static bool LeadsBackToMainMenu(const std::string& sceneName);
    void BackInGame();
    void BackWhilePaused();
    void BackInMainMenu();
    void BackInLevelMenus();
    void BackAfterTheLevel();
    void BackOverTheLevelUp();
    void BackElsewhere();
    MenuScreen* Pop();
    std::string PreviousScreenName() const;

    std::optional<QueuedRequest> queuedRequest;
};
