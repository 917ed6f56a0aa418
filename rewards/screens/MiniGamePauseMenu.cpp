/*
 * Pauses by setting the global time scale to 0 and activating the menu object, and undoes this on
 * resuming or leaving. The pause flag is driven by the menu being enabled and disabled, not by the
 * button, so it follows the menu's visibility whoever changes it. Both ways out restore the time
 * scale themselves, because hiding the menu does not.
 */
#include "rewards/screens/MiniGamePauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Button.h"
#include "rewards/screens/LoadingScreenMiniGame.h"

REGISTER_COMPONENT(MiniGamePauseMenu);
REGISTER_COMPONENT(MiniGamePauseButton);

namespace {
// The pause menu's own resume button.
const bool kActions = engine::ActionRegistry::Register<MiniGamePauseMenu>(
    "MiniGamePauseMenu", "Resume", [](MiniGamePauseMenu& menu, const std::string&) { menu.Resume(); });
}  // namespace

void MiniGamePauseMenu::Configure(const engine::FieldReader& fields) {
    homeButton = fields.ReadComponent<engine::Button>("homeButton");
    miniLoadingScreen = fields.ReadComponent<LoadingScreenMiniGame>("miniLoadingScreen");
}

void MiniGamePauseMenu::Awake() {
    engine::Ref<MiniGamePauseMenu> self(this);
    if (engine::Button* button = homeButton.Get()) button->onClick.AddListener([self] {
        if (self) self->GoMainMenu();
    });
}

void MiniGamePauseMenu::OnEnable() { isPaused = true; }
void MiniGamePauseMenu::OnDisable() { isPaused = false; }

// Hiding the object is what clears isPaused, through OnDisable.
void MiniGamePauseMenu::Resume() {
    engine::Time::SetTimeScale(1.0f);
    gameObject().SetActive(false);
}

void MiniGamePauseMenu::GoMainMenu() {
    // The scale applies to the whole game, so it is restored before leaving; otherwise it would
    // still be 0 after the mini-game closes.
    engine::Time::SetTimeScale(1.0f);
    LoadingScreenMiniGame* overlay = miniLoadingScreen.Get();
    if (!overlay) return;
    overlay->gameObject().SetActive(true);
    // Unlike Resume, this leaves the menu active, so isPaused stays true while the overlay fills.
    StartCoroutine(overlay->FillTheBar(LeaveFillSeconds, MiniGameLoadingType::Pause));
}

void MiniGamePauseButton::Configure(const engine::FieldReader& fields) {
    // Inside this class the name MiniGamePauseMenu means this object reference, not the component
    // class of the same name.
    MiniGamePauseMenu = fields.ReadObject("MiniGamePauseMenu");
}

void MiniGamePauseButton::Awake() {
    engine::Ref<MiniGamePauseButton> self(this);
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([self] {
        if (self) self->ShowMinigamePauseMenu();
    });
}

void MiniGamePauseButton::ShowMinigamePauseMenu() {
    engine::Time::SetTimeScale(0.0f);
    if (MiniGamePauseMenu) MiniGamePauseMenu->SetActive(true);
}
