/*
 * Offers the game that the promotion manager currently has pending. Update shows or hides the
 * promotion button accordingly; a press copies the pending game and fills the message and picture
 * from it, and the install control opens that copy's store link. The panel itself is opened
 * through the ShowInfo action, which scene data can call. The manager is searched for until found,
 * and its install notice hides both panel and button.
 */
#include "services/screens/GamePromotionUI.h"

#include "engine/events/Handler.h"
#include "engine/host/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GamePromotionManager.h"

REGISTER_COMPONENT(GamePromotionUI);

namespace {

// The controls of the info panel, authored in scene data.
const bool kActions =
    engine::ActionRegistry::Register<GamePromotionUI>("GamePromotionUI", "ShowInfo",
                                                      [](GamePromotionUI& ui, const std::string& shown) {
                                                          // Only the exact argument "false" hides the panel;
                                                          // an empty or other argument shows it.
                                                          ui.ShowInfo(shown != "false");
                                                      }) &&
    engine::ActionRegistry::Register<GamePromotionUI>("GamePromotionUI", "OnClickInstall",
                                                      [](GamePromotionUI& ui, const std::string&) { ui.OnClickInstall(); });

}  // namespace

void GamePromotionUI::Configure(const engine::FieldReader& fields) {
    if (fields.Has("promotionButton")) promotionButton = fields.ReadComponent<engine::Button>("promotionButton");
    if (fields.Has("gameImage")) gameImage = fields.ReadComponent<engine::Image>("gameImage");
    if (fields.Has("gameMessage")) gameMessage = fields.ReadComponent<engine::Text>("gameMessage");
    if (fields.Has("gameInfoPanel")) gameInfoPanel = fields.ReadObject("gameInfoPanel");
}

void GamePromotionUI::Start() {
    ShowInfo(false);
    InitPromotionButton();
}

void GamePromotionUI::InitPromotionButton() {
    ShowButton(false);
    engine::Button* button = promotionButton.Get();
    if (!button) return;
    engine::Ref<GamePromotionUI> self(this);
    button->onClick.AddListener([self] {
        if (self) self->ShowPendingGame();
    });
    // The search is asked to include inactive objects, as the button was switched off at the top
    // of this method.
    if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true)) label->text = ButtonText;
}

void GamePromotionUI::ShowPendingGame() {
    const PromotedGame* pending = manager ? manager->GetPendingGame() : nullptr;
    // A copy is kept, so the install control still has its game after the manager's pending one
    // changes. With none pending the copy is cleared and OnClickInstall does nothing.
    if (pending) promotedGame = *pending;
    else promotedGame.reset();
    if (!promotedGame) return;
    if (engine::Text* message = gameMessage.Get()) message->text = promotedGame->message;
    if (engine::Image* image = gameImage.Get()) image->sprite = promotedGame->imageSprite;
}

void GamePromotionUI::Update() {
    if (GamePromotionManager* found = manager.Get()) {
        ShowButton(found->GetPendingGame() != nullptr);
        return;
    }
    // Until a manager exists this search repeats on each update. The listener is bound only at the
    // moment of finding one, so later updates do not add it again.
    if (GamePromotionManager* found = engine::FindObjectOfType<GamePromotionManager>()) {
        manager = found;
        found->OnGameInstallNotifier += engine::Bind(this, &GamePromotionUI::OnGameInstalled);
    }
}

void GamePromotionUI::OnGameInstalled(const PromotedGame&) {
    ShowInfo(false);
    // The next Update shows the button again if the manager still has a game pending.
    ShowButton(false);
}

void GamePromotionUI::ShowInfo(bool isShown) {
    if (engine::GameObject* panel = gameInfoPanel.Get()) panel->SetActive(isShown);
}

void GamePromotionUI::ShowButton(bool isShown) {
    if (engine::Button* button = promotionButton.Get()) button->gameObject().SetActive(isShown);
}

void GamePromotionUI::OnClickInstall() {
    if (promotedGame) engine::UrlOpener::OpenURL(promotedGame->GetStoreLink());
}
