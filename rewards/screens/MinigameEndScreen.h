#pragma once
// The end of a round: the score, the headline (successful when at least one cube scored) and
// the continue button, which closes the mini-game through the loading overlay. ScreenManager
// shows it once the round is won or lost.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "rewards/screens/MiniGameTypes.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LoadingScreenMiniGame;
class MiniGameManager;

class MinigameEndScreen : public engine::Component {
public:
    static constexpr float LeaveFillSeconds = 3.0f;

    engine::Ref<engine::Button> continueButton;
    int sugarScore = 0;
    engine::Ref<engine::GameObject> successfulHeadLine;
    engine::Ref<engine::GameObject> unSuccessfulHeadLine;
    engine::Ref<LoadingScreenMiniGame> miniLoadingScreen;

    void SetSuccessfulStatus();
    void ContinueButton();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
};

class ScreenManager : public engine::Component {
public:
    // Mirrors the round's state every frame.
    inline static MiniGameState currentGameState = MiniGameState::Start;

    engine::Ref<engine::GameObject> endScreen;
    engine::Ref<engine::Text> endGameSugarText;
    engine::Ref<MiniGameManager> gm;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void Update() override;
};
