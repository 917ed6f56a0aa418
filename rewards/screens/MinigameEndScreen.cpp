/*
 * Ends a round by polling: ScreenManager reads the manager's state each frame and activates the
 * end screen once the round is over. Enabling that screen makes it fetch the score and choose its
 * headline, so the score must be final before the state changes to Won or Lost. Continue then
 * hands over to the loading overlay.
 */
#include "rewards/screens/MinigameEndScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/screens/LoadingScreenMiniGame.h"
#include "rewards/screens/MiniGameManager.h"

REGISTER_COMPONENT(MinigameEndScreen);
REGISTER_COMPONENT(ScreenManager);

void MinigameEndScreen::Configure(const engine::FieldReader& fields) {
    continueButton = fields.ReadComponent<engine::Button>("continueButton");
    successfulHeadLine = fields.ReadObject("successfulHeadLine");
    unSuccessfulHeadLine = fields.ReadObject("unSuccessfulHeadLine");
    miniLoadingScreen = fields.ReadComponent<LoadingScreenMiniGame>("miniLoadingScreen");
}

void MinigameEndScreen::Awake() {
    engine::Ref<MinigameEndScreen> self(this);
    if (engine::Button* button = continueButton.Get()) button->onClick.AddListener([self] {
        if (self) self->ContinueButton();
    });
}

void MinigameEndScreen::OnEnable() { SetSuccessfulStatus(); }

void MinigameEndScreen::SetSuccessfulStatus() {
    // Without a manager among the parents the previously copied score is kept. The headline
    // follows the score and not the Won or Lost state: 1 shows the successful one, 0 the other.
    if (MiniGameManager* manager = GetComponentInParent<MiniGameManager>()) sugarScore = manager->sugarScore;
    if (successfulHeadLine) successfulHeadLine->SetActive(sugarScore > 0);
    if (unSuccessfulHeadLine) unSuccessfulHeadLine->SetActive(sugarScore <= 0);
}

void MinigameEndScreen::ContinueButton() {
    LoadingScreenMiniGame* overlay = miniLoadingScreen.Get();
    if (!overlay) return;
    overlay->gameObject().SetActive(true);
    // The routine is started under a name so that a second press stops the running fill and begins
    // again, instead of two fills driving one bar.
    overlay->StopCoroutine("FillTheBar");
    overlay->StartCoroutine("FillTheBar", overlay->FillTheBar(LeaveFillSeconds, MiniGameLoadingType::GameEnd));
}

void ScreenManager::Configure(const engine::FieldReader& fields) {
    endScreen = fields.ReadObject("endScreen");
    endGameSugarText = fields.ReadComponent<engine::Text>("endGameSugarText");
}

void ScreenManager::Start() { gm = GetComponentInParent<MiniGameManager>(); }

void ScreenManager::Update() {
    MiniGameManager* manager = gm.Get();
    if (!manager) return;
    // This static copy is shared by all instances and keeps its last value while there is no
    // manager.
    currentGameState = manager->CurrentGameState;
    // A new round puts away the last result. The moving and playing states match neither branch
    // and leave the end screen as it is.
    if (currentGameState == MiniGameState::Start) {
        if (endScreen) endScreen->SetActive(false);
    } else if (currentGameState == MiniGameState::Won || currentGameState == MiniGameState::Lost) {
        if (endGameSugarText) endGameSugarText->text = std::to_string(manager->sugarScore);
        // Activated only when it is hidden, so SetActive is not repeated each frame. While the
        // round stays won or lost, hiding the screen elsewhere lasts only until the next Update.
        if (endScreen && !endScreen->activeSelf()) endScreen->SetActive(true);
    }
}
