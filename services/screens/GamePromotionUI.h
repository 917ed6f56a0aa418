#pragma once
// The "EARN DIAMONDS" button of the promoted-games list: shown while the scene's manager has a
// pending game; pressing it fills the info panel with that game's message and picture, whose
// install button opens the game's store link. An installed game hides the panel and button.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "services/PromotedGame.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GamePromotionManager;

class GamePromotionUI : public engine::Component {
public:
    static constexpr const char* ButtonText = "EARN DIAMONDS";

    engine::Ref<engine::Button> promotionButton;
    engine::Ref<engine::Image> gameImage;
    engine::Ref<engine::Text> gameMessage;
    engine::Ref<engine::GameObject> gameInfoPanel;
    engine::Ref<GamePromotionManager> manager;
    std::optional<PromotedGame> promotedGame;

    void ShowInfo(bool isShown);
    void ShowButton(bool isShown);
    void OnClickInstall();
    void InitPromotionButton();

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void Update() override;

private:
    void ShowPendingGame();
    void OnGameInstalled(const PromotedGame& game);
};
