/*
 * Moves between screens by editing a history vector and chaining the fades of MenuScreen.
 * ShowScreen, ShowPopUp and GoBack take menuChangeLock, change the history at once, and hand a
 * callback from Completion to the last fade they wait for. That callback frees the lock, raises
 * OnMenuChange, runs the caller's callback and then starts a queued request. Update polls the back
 * key, and BackAction picks one of the Back methods by game state. A path that takes the lock must
 * end in the completion, or every later change is refused.
 */
#include "menus/MenuSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Input.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GameStateManager.h"
#include "menus/FocusMaskManager.h"
#include "menus/PopUpMenu.h"

REGISTER_COMPONENT(MenuSystem);

namespace {

// The screen changes that buttons authored in scene data ask for.
const bool kActions =
    engine::ActionRegistry::Register<MenuSystem>("MenuSystem", "ShowScreen",
                                                 [](MenuSystem& m, const std::string& name) { m.ShowScreen(name); }) &&
    engine::ActionRegistry::Register<MenuSystem>("MenuSystem", "ShowPopUp",
                                                 [](MenuSystem& m, const std::string& name) { m.ShowPopUp(name); }) &&
    engine::ActionRegistry::Register<MenuSystem>("MenuSystem", "GoBack",
                                                 [](MenuSystem& m, const std::string&) { m.GoBack(); }) &&
    engine::ActionRegistry::Register<MenuSystem>("MenuSystem", "BackToMainMenu",
                                                 [](MenuSystem& m, const std::string&) { m.BackToMainMenu(); });

}  // namespace

using Direction = MenuScreen::TransitionDirection;

void MenuSystem::Configure(const engine::FieldReader& fields) { fields.Read("firstScreen", firstScreen); }

void MenuSystem::Start() {
    std::vector<MenuScreen*> found = GetComponentsInChildren<MenuScreen>();
    // Names are the keys, so of two screens with the same name the later one found replaces the
    // earlier.
    for (MenuScreen* screen : found) screens[screen->name()] = screen;
    for (MenuScreen* screen : found) screen->gameObject().SetActive(false);

    const bool mainMenu = engine::SceneManager::GetActiveScene().name().find("MainMenu") != std::string::npos;
    // The test is for a substring: with no firstScreen, the scene "MainMenu02" opens "MapsMenu",
    // while "MiniGame" opens "MainMenu(LevelMenu)".
    const std::string first = !firstScreen.empty() ? firstScreen : mainMenu ? "MapsMenu" : "MainMenu(LevelMenu)";
    // A fade of 0 completes inside this call, so OnMenuChange is raised while isInitialized is
    // still false.
    ShowScreen(GetScreen(first), 0.0f);
    isInitialized = true;
}

// ---------------------------------------------------------------------------------------------
// Queries

MenuScreen* MenuSystem::GetScreen(const std::string& name) const {
    auto it = screens.find(name);
    // A registered screen that has since been destroyed leaves an empty Ref and counts as not
    // found.
    if (it == screens.end() || !it->second) {
        engine::Log::Error("MenuSystem - Menu name is not found! (" + name + ")");
        return nullptr;
    }
    return it->second.Get();
}

// Null has two meanings here: no history, or a top entry whose screen is gone.
MenuScreen* MenuSystem::CurrentScreen() const { return screenHistory.empty() ? nullptr : screenHistory.back().Get(); }

MenuScreen* MenuSystem::GetPreviousScreen() const {
    // For a history of two entries the index is 2 - 2 = 0, the entry just below the top.
    return screenHistory.size() < 2 ? nullptr : screenHistory[screenHistory.size() - 2].Get();
}

bool MenuSystem::IsLastScreenPopUp() const { return IsPopUp(CurrentScreen()); }

bool MenuSystem::IsPopUp(const MenuScreen* screen) {
    return screen && screen->gameObject().GetComponent<PopUpMenu>() != nullptr;
}

// The history must not be empty, since pop_back on an empty vector is undefined. The result can
// still be null when the screen itself is gone.
MenuScreen* MenuSystem::Pop() {
    MenuScreen* top = CurrentScreen();
    screenHistory.pop_back();
    return top;
}

// ---------------------------------------------------------------------------------------------
// Changes

SimpleTween::Callback MenuSystem::Completion(SimpleTween::Callback callback) {
    // The callback may run after the scene has closed, so it holds a Ref instead of this. The Ref
    // is read again after the caller's callback, which may have destroyed the system.
    engine::Ref<MenuSystem> self(this);
    return [self, callback] {
        if (MenuSystem* system = self.Get()) system->ShowMenuCallBack();
        if (callback) callback();
        if (MenuSystem* system = self.Get()) system->RunQueuedRequest();
    };
}

void MenuSystem::ShowMenuCallBack() {
    // The lock is freed before the handlers and the caller's callback run, so either of them may
    // start the next change.
    menuChangeLock = false;
    if (!OnMenuChange.Empty()) OnMenuChange.Invoke(CurrentScreen());
}

void MenuSystem::ShowScreen(const std::string& screenName) { ShowScreen(GetScreen(screenName), DefaultFade); }
void MenuSystem::ShowScreen(const std::string& screenName, float fade) { ShowScreen(GetScreen(screenName), fade); }
void MenuSystem::ShowScreen(MenuScreen* screen) { ShowScreen(screen, DefaultFade); }
void MenuSystem::ShowScreen(MenuScreen* screen, float fade) { ShowScreen(screen, fade, nullptr); }

void MenuSystem::ShowScreen(MenuScreen* screen, float fade, SimpleTween::Callback callback2) {
    // A refused request leaves the history as it is, and its callback2 is not run.
    if (menuChangeLock) return;
    if (!screen) {
        engine::Log::Warning("MenuSystem - Attempting to show null Menu Screen");
        return;
    }
    menuChangeLock = true;
    SimpleTween::Callback completion = Completion(std::move(callback2));
    MenuScreen* current = CurrentScreen();
    // The history changes before the fades, so CurrentScreen already names the new screen while
    // the old one is fading out.
    screenHistory.emplace_back(screen);
    // Showing the current screen again skips the hide but still adds an entry: [A] becomes [A, A],
    // and GoBack then needs one step more.
    if (current && current != screen) {
        engine::Ref<MenuScreen> next(screen);
        // The fades run one after the other, so with the default 0.5 s the change takes about 1 s
        // and the lock is held for both.
        current->Hide(fade, Direction::Forward, [next, fade, completion] {
            if (MenuScreen* shown = next.Get()) shown->Show(fade, Direction::Forward, completion);
            else completion();  // the screen went away during the fade: the change still ends
        });
    } else {
        screen->Show(fade, Direction::Forward, completion);
    }
}

void MenuSystem::ShowScreenAfterChange(MenuScreen* screen, float fade, SimpleTween::Callback callback2) {
    if (!menuChangeLock) {
        ShowScreen(screen, fade, std::move(callback2));
        return;
    }
    // The request waits for RunQueuedRequest. If it replaces a waiting one, the callback of the
    // replaced request is never run.
    queuedRequest = QueuedRequest{screen, fade, std::move(callback2)};
}

// True means the name is known, not that the screen is showing yet. On false the completion is not
// run.
bool MenuSystem::ShowScreenAfterChange(const std::string& screenName, float fade, std::function<void()> completion) {
    MenuScreen* screen = GetScreen(screenName);
    if (!screen) return false;
    // A missing completion is passed on as an empty Callback, because Completion tests the
    // callback before it calls it.
    ShowScreenAfterChange(screen, fade, completion ? SimpleTween::Callback(std::move(completion)) : SimpleTween::Callback());
    return true;
}

void MenuSystem::RunQueuedRequest() {
    // A handler or callback may have started another change by now. The request then stays queued
    // until that change completes.
    if (!queuedRequest || menuChangeLock) return;
    // Taken out of the queue before showing: with a fade of 0 the show completes inside the call
    // and comes back here, where it must not find the same request again.
    QueuedRequest request = std::move(*queuedRequest);
    queuedRequest.reset();
    if (!request.screen) engine::Log::Warning("MenuSystem - The queued Menu Screen is gone");
    ShowScreen(request.screen.Get(), request.fade, std::move(request.callback));
}

void MenuSystem::ShowPopUp(const std::string& screenName) {
    MenuScreen* screen = GetScreen(screenName);
    // A pop-up already on top is left alone without a warning.
    if (screen && screen == CurrentScreen()) return;
    PopUpMenu* popUp = screen ? screen->gameObject().GetComponent<PopUpMenu>() : nullptr;
    if (!popUp) {
        engine::Log::Warning("MenuSystem - There is no PopUp named: " + screenName);
        return;
    }
    ShowPopUp(popUp);
}

void MenuSystem::ShowPopUp(PopUpMenu* screen) {
    if (menuChangeLock || (screen && screen == CurrentScreen())) return;
    if (!screen) {
        engine::Log::Warning("MenuSystem - Attempting to show null Menu Screen");
        return;
    }
    menuChangeLock = true;
    MenuScreen* current = CurrentScreen();
    // Only a pop-up gives way to the new one; a full screen stays visible beneath it. This hide is
    // not waited for, so both fades overlap, and the hidden pop-up keeps its place in the history.
    if (IsPopUp(current)) current->Hide(DefaultFade, Direction::Back, nullptr);
    screenHistory.emplace_back(screen);
    screen->Show(DefaultFade, Direction::Forward, Completion(nullptr));
}

void MenuSystem::GoBack() { GoBack(DefaultFade, nullptr); }
void MenuSystem::GoBack(float fade) { GoBack(fade, nullptr); }

void MenuSystem::GoBack(float fade, SimpleTween::Callback callbackOnGoBack) {
    if (screenHistory.empty() || menuChangeLock) return;
    menuChangeLock = true;
    SimpleTween::Callback completion = Completion(std::move(callbackOnGoBack));
    // The last screen is never closed. The completion still runs, so the lock is freed,
    // OnMenuChange is raised and the caller's callback is run.
    if (screenHistory.size() == 1) {
        completion();
        return;
    }
    MenuScreen* closing = Pop();
    MenuScreen* previous = nullptr;
    if (!screenHistory.empty()) {
        // A pop-up below the closing screen was hidden when that screen opened, so it is dropped
        // without a fade. For [A, P1, P2] with two pop-ups, P2 closes, P1 is dropped and A is
        // current again.
        if (IsPopUp(CurrentScreen())) Pop();
        previous = CurrentScreen();
    }
    const bool closingIsFullScreen = closing && !IsPopUp(closing);
    engine::Ref<MenuSystem> self(this);
    engine::Ref<MenuScreen> back(previous);
    auto afterFadeOut = [self, back, closingIsFullScreen, fade, completion] {
        // A full screen had hidden the one below, so the change lasts until that one has faded in
        // again. After a pop-up the screen below is shown by FindMenuScreen and the change ends at
        // once, without waiting for its fade.
        if (closingIsFullScreen && back) {
            back->Show(fade, Direction::Back, completion);
            return;
        }
        if (MenuSystem* system = self.Get()) system->FindMenuScreen(fade, nullptr);
        completion();
    };
    if (closing) closing->Hide(fade, Direction::Back, afterFadeOut);
    else afterFadeOut();
}

void MenuSystem::FindMenuScreen(float fade, SimpleTween::Callback callback) {
    while (!screenHistory.empty() && IsPopUp(CurrentScreen())) screenHistory.pop_back();
    // When the history runs empty, nothing is shown and the callback is not run.
    if (MenuScreen* top = CurrentScreen()) top->Show(fade, Direction::Back, std::move(callback));
}

void MenuSystem::ExitAll(float fade, SimpleTween::Callback callback) {
    if (screenHistory.empty()) return;
    MenuScreen* top = Pop();
    screenHistory.clear();
    // The callback goes straight to Hide and not through Completion, which would free a lock that
    // this method never took.
    if (top) top->Hide(fade, Direction::Back, std::move(callback));
}

void MenuSystem::BackToMainMenu() {
    // If a change is running the pop-up is refused, but the load below starts all the same.
    ShowPopUp("LoadingScreenPopup");
    StartCoroutine(LoadNewScene("MainMenu"));
}

engine::Routine MenuSystem::LoadNewScene(std::string newScene) {
    // The name is taken by value because the routine outlives the call that started it; a
    // reference could dangle after this first wait.
    co_await engine::WaitForSeconds(1.5f);
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(newScene);
    while (load && !load->isDone) co_await engine::NextFrame{};
}

// ---------------------------------------------------------------------------------------------
// Back key

void MenuSystem::HandleBackButton() {
    MenuScreen* current = CurrentScreen();
    if (!current || !current->BackButtonEnabled) return;
    GamePlayController* level = GamePlayController::Instance.Get();
    // An active tutorial blocks the back key in every game state.
    if (level && level->tutorialManager && level->tutorialManager->isTutorialActive) return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (escapeLock || menuChangeLock) return;
    // Held only while BackAction runs, it stops a nested call. Presses during the fades that
    // follow are stopped by menuChangeLock.
    escapeLock = true;
    BackAction();
    escapeLock = false;
}

std::string MenuSystem::PreviousScreenName() const {
    MenuScreen* previous = GetPreviousScreen();
    return previous ? previous->name() : std::string();
}

void MenuSystem::BackAction() {
    GameStateManager* states = GameStateManager::Instance.Get();
    // Without a state holder the back key only goes back.
    const int state = states ? int(states->currentGameState) : -1;
    switch (state) {
        case int(GameState::InGame): return BackInGame();
        case int(GameState::Paused): return BackWhilePaused();
        case int(GameState::InMainMenu): return BackInMainMenu();
        // In the mini-game the key is swallowed.
        case int(GameState::InMiniGame): return;
        case int(GameState::InGameMenu): return BackInLevelMenus();
        case int(GameState::GameIsFinished): return BackAfterTheLevel();
        case int(GameState::LevelPopUpMenu): return BackOverTheLevelUp();
        default: return BackElsewhere();
    }
}

bool MenuSystem::FocusTutorialCanShow() {
    FocusMaskManager* focus = FocusMaskManager::instance.Get();
    return focus && focus->CanShow();
}

void MenuSystem::BackInGame() {
    // HandleBackButton has already found menuChangeLock free, so this request is not refused as
    // one made during a change.
    ShowScreen("PauseMenu");
    if (GamePlayController* level = GamePlayController::Instance.Get()) level->PauseTheGame();
}

void MenuSystem::BackWhilePaused() {
    GamePlayController* level = GamePlayController::Instance.Get();
    // Read before GoBack alters the history. Only a return straight to "GameMenu" resumes play:
    // from [GameMenu, PauseMenu, X] the key leads to the pause menu and the level stays paused.
    if (PreviousScreenName() == "GameMenu" && level) level->ResumeTheGame();
    GoBack(DefaultFade);
}

// The second main menu and the mini-game's menu are left for the main menu, not quit.
bool MenuSystem::LeadsBackToMainMenu(const std::string& sceneName) {
    // Whole names are compared, so the scene "MainMenu" itself gives false and the back key offers
    // to quit there.
    return sceneName == "MainMenu02" || sceneName == "MiniGame";
}

void MenuSystem::BackInMainMenu() {
    FocusMaskManager* focus = FocusMaskManager::instance.Get();
    // While the focus mask is up the key does nothing, so the player cannot leave the masked
    // screen with it.
    if (focus && focus->IsMaskShown()) return;
    if (screenHistory.size() > 1) GoBack(DefaultFade);
    else if (LeadsBackToMainMenu(engine::SceneManager::GetActiveScene().name())) BackToMainMenu();
    else ShowPopUp("QuitPopupMenu");
}

void MenuSystem::BackInLevelMenus() {
    if (FocusTutorialCanShow()) return;
    if (screenHistory.size() > 1) GoBack(DefaultFade);
    else BackToMainMenu();
}

// The level is over: leave for the main menu, or go back to the level list and quit the level.
void MenuSystem::BackAfterTheLevel() {
    if (FocusTutorialCanShow()) return;
    // The screen below the top tells how the player got here, and so which way out applies.
    const std::string previous = PreviousScreenName();
    if (previous == "PauseMenu" || previous == "RestartMenu") {
        BackToMainMenu();
    } else if (previous == "GameMenu" || previous == "LevelUpPopupMenu") {
        // The level list is pushed on top of the history, not reached by popping.
        ShowScreen("MainMenu(LevelMenu)");
        if (GamePlayController* level = GamePlayController::Instance.Get()) level->QuitTheGame();
    } else {
        GoBack(DefaultFade);
    }
}

// Over the level-up pop-up the level ends with its result.
void MenuSystem::BackOverTheLevelUp() {
    if (GamePlayController* level = GamePlayController::Instance.Get()) {
        // Cleared first, so that EndOfTheGame runs with the flag already false.
        level->levelUpInGame = false;
        level->EndOfTheGame();
    }
}

void MenuSystem::BackElsewhere() {
    // With one screen or none there is nowhere to go back to, so the press is only logged.
    if (screenHistory.size() > 1) GoBack(DefaultFade);
    else engine::Log::Warning("MenuSystem - Something Wrong With GoBack Button");
}
