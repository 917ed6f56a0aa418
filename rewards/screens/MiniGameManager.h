#pragma once
// One round of the sugar mini-game on its screen: five cubes, one after another, slide onto
// the spoon and are thrown at the glass of tea, which moves between throws. The round starts
// whenever the screen is shown and is cleared whenever it is hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "rewards/screens/MiniGameTypes.h"

namespace engine {
class Text;
}

class SlingShot;
class MiniGamePauseMenu;
class MiniGamePauseButton;
class MinigameEndScreen;

class MiniGameManager : public engine::Component {
public:
    static constexpr int SugarsPerRound = 5;
    static constexpr float ThrowScoreSeconds = 2.0f;

    engine::Ref<engine::Text> numberOfSugarsLeft;
    engine::Ref<engine::GameObject> sugarIconForSugarLeft;
    int currentSugarIndex = 0;
    engine::Ref<SlingShot> slingshot;
    MiniGameState CurrentGameState = MiniGameState::Start;
    std::vector<engine::Ref<engine::GameObject>> SugarsList;
    std::vector<engine::Ref<engine::GameObject>> FlyList;  // templates
    bool inScoreZone = false;
    int sugarScore = 0;
    engine::Ref<engine::GameObject> sugar;  // template
    engine::Ref<engine::GameObject> sugarCreationPoint;
    engine::Ref<engine::GameObject> SugarsParent;
    engine::Ref<engine::GameObject> SugarTrailParent;
    engine::Ref<engine::GameObject> bardak;  // the glass of tea
    engine::Ref<engine::GameObject> flySpawnPoint;
    engine::Ref<engine::GameObject> bardakPos1;
    engine::Ref<engine::GameObject> bardakPos2;
    engine::Vector3 newBardakPos;
    int goalSugarNumber = SugarsPerRound;
    int sugarNumber = SugarsPerRound;
    float throwSpeed = 16.0f;
    engine::Ref<engine::GameObject> fly;
    engine::Ref<MiniGamePauseMenu> pauseMenu;
    engine::Ref<MiniGamePauseButton> pauseButton;
    engine::Ref<MinigameEndScreen> endScreen;

    void SummonSugars();
    void SummonFly();
    void DestroySugars();
    void DestroyFly();
    void HandleBackButton();
    void VisibleSugar(engine::GameObject* cube);
    void InvisibleSugar(engine::GameObject* cube);
    void DestroySugarAnimation();
    engine::Routine AnimateSugarToSlinghot();
    engine::Routine WinLoseControl();
    engine::Routine AnimationSound();

    // The cube in play, if it still exists.
    engine::GameObject* CurrentSugar() const;
    // A trail left from the last throw is taken away.
    void DestroyTrail();
    // A cube's trail stays behind when no other trail is kept.
    void KeepTrail(engine::GameObject& cube);

    void Configure(const engine::FieldReader& fields) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetSugarsLeftText();
    void SetSlingshotEnabled(bool enabled);
    bool flySummoned = false;
};
