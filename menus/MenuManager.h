#pragma once
// The in-level head-up display: the level's coins on a bar that is full at the three-star
// goal with the stars lit as the coins pass the goals, the level clock, the customers still to
// come, and the experience points, level and bar with the level-up and its reward. It also
// switches the wallet header strip ("TopMenu") with the level's events.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "kitchen/IHeadUpDisplay.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace SimpleTween {
class Tween;
}
class ParticleManager;
class StarManager;

class MenuManager : public engine::Component, public IHeadUpDisplay {
public:
    engine::Ref<engine::GameObject> topMenu;      // "TopMenu": the wallet header strip
    engine::Ref<engine::GameObject> topMenuGame;  // "GameMenu": the in-level strip
    engine::Ref<engine::Text> inGameTotalCoinText;
    engine::Ref<engine::Image> remainingTimeBar;  // filled by the level controller
    engine::Ref<engine::Image> coinBar;
    engine::Ref<engine::Text> customerNumberText;  // written by the level controller
    engine::Ref<engine::Image> experienceBar;
    engine::Ref<engine::Text> experienceNumberText;
    engine::Ref<engine::Text> experienceLevelText;
    engine::Ref<engine::GameObject> background;
    float totalGoalMoney = 0.0f;       // three stars; the coin bar's full length
    float secondStarGoalMoney = 0.0f;  // two stars
    std::shared_ptr<SimpleTween::Tween> temp1;
    std::shared_ptr<SimpleTween::Tween> temp2;
    engine::Ref<StarManager> starManager;
    engine::Ref<ParticleManager> particleManager;

    engine::Image* RemainingTimeBar() const override { return remainingTimeBar.Get(); }
    engine::Text* CustomerNumberText() const override { return customerNumberText.Get(); }
    ParticleManager* Particles() const override { return particleManager.Get(); }

    // The coins of the level changed: counts them over overTime seconds of game time and
    // updates the stars.
    void SetTotalInGameCoin(float overTime, int currentTotalCoin, int updatedTotalCoin) override;
    // The same, with a coin flying from startPos (a tip) to the coin bar.
    void SetTotalInGameCoin(float overTime, int currentTotalCoin, int updatedTotalCoin,
                            engine::Vector3 startPos) override;
    // Lights or clears stars for the updated coins and writes the count into the level.
    void StarAnimationInGame(int currentTotalCoin, int updatedTotalCoin);
    // levelUp: the caller found updatedExperience above the goal of the saved level. The
    // points and a level-up are saved at once; the bar and texts follow over 1 s.
    void SetTotalExperience(int currentExperience, int updatedExperience, bool levelUp) override;
    void CountExperienceWithinLevel(int currentExperience, int updatedExperience, int goal);
    void CountExperienceNumberToGoal(int currentExperience, int goal);
    void SaveLevelUp(int newLevel, int remainder);
    void FillExperienceBarThenCountRemainder(int remainder);
    // Pays the reward of the experience level just reached into the saved wallet.
    virtual void GiveLevelUpReward();
    void LogLevelUpAnalytics(int currentExperienceLevel, int coinAmount, int diamondAmount, int playCountForExp);
    void ShowTopMenu(bool condition, bool leftEnable, bool rightEnable);
    void KickItem(engine::GameObject* item, float amount, float time, float delayTime);

    // Level events.
    virtual void GameStartMenu();
    void PauseMenu();
    void ResumeMenu();
    void GameQuitMenu();
    void EndGameMenu();
    void GameMenu();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The level-up reward by the experience level reached: coins, then diamonds.
    static std::pair<int, int> LevelUpReward(int experienceLevel);

private:
    engine::Routine CountCoins(float overTime, int currentTotalCoin, int updatedTotalCoin);
    int ExperienceGoal(int experienceLevel) const;
    void SetExperienceText(int points, int goal);

    // What SetExperienceText last wrote, so that a count that stands still is not formatted again.
    int shownPoints = 0;
    int shownGoal = 0;
    std::string shownExperience;
};
