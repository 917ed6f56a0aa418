/*
 * Runs the in-level display: coins go into a bar and stars, experience points into a bar, a text
 * and a level-up with its reward. Awake looks up the widgets by path, Start subscribes to the
 * static level events, and GameStartMenu sets the two goal amounts that the coin bar and the stars
 * are measured by, so it has to run before the first coins arrive. Coin changes run as coroutines,
 * experience changes as tweens whose completion can call SetTotalExperience again. SaveManager
 * gets new points and levels before those tweens start, so the display follows the saved state.
 */
#include "menus/MenuManager.h"

#include <algorithm>
#include <string>

#include "data/CommonDataManager.h"
#include "data/DataManager.h"
#include "data/LevelInfo.h"
#include "data/SaveManager.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "kitchen/GamePlayController.h"
#include "presentation/ParticleManager.h"
#include "presentation/SimpleTween/SimpleTweener.h"
#include "presentation/StarManager.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(MenuManager);

using engine::Bind;
using engine::Format;
using engine::GameObject;
using SimpleTween::SimpleTweener;

namespace {

// Shared by the number and the bar, so both run for the same time.
constexpr float kExperienceSeconds = 1.0f;
constexpr float kDefaultSecondStarRatio = 1.1f;
constexpr float kDefaultThirdStarRatio = 1.2f;


// A whole of 0 or less gives an empty bar instead of a division by zero, as when no goal is known
// yet. The result is not clamped here: 150 of 120 gives 1.25.
float Share(float value, float whole) { return whole > 0.0f ? value / whole : 0.0f; }

}  // namespace

void MenuManager::Awake() {
    topMenu = gameObject().Find("TopMenu");
    topMenuGame = gameObject().Find("GameMenu");
    GameObject* strip = topMenuGame.Get();
    inGameTotalCoinText = engine::FindComponent<engine::Text>(strip, "ButtonHolder/CoinContainer/InGameTotalCoinText");
    remainingTimeBar = engine::FindComponent<engine::Image>(strip, "ButtonHolder/RemainingTime/RemainingTime");
    coinBar = engine::FindComponent<engine::Image>(strip, "ButtonHolder/CoinContainer/SuccessBarGreen");
    customerNumberText = engine::FindComponent<engine::Text>(strip, "ButtonHolder/RemainingCustomerIndicator/CustomerNumberText");
    experienceBar = engine::FindComponent<engine::Image>(strip, "ButtonHolder/ExperienceContainer/ExperienceBarBlue");
    experienceNumberText = engine::FindComponent<engine::Text>(strip, "ButtonHolder/ExperienceContainer/ExperienceText");
    experienceLevelText = engine::FindComponent<engine::Text>(strip, "ButtonHolder/ExperienceContainer/ExperienceLevelText");
    // The star widget sits on the coin bar's own object, so without the bar starManager stays
    // empty and the star steps are skipped.
    if (engine::Image* bar = coinBar.Get()) starManager = bar->gameObject().GetComponent<StarManager>();
    particleManager = GetComponentInChildren<ParticleManager>(true);
}

void MenuManager::Start() {
    GamePlayController::OnGamePause += Bind(this, &MenuManager::PauseMenu);
    GamePlayController::OnGameResume += Bind(this, &MenuManager::ResumeMenu);
    GamePlayController::OnGameStart += Bind(this, &MenuManager::GameStartMenu);
    GamePlayController::OnGameQuit += Bind(this, &MenuManager::GameQuitMenu);
    GamePlayController::OnEndOfGame += Bind(this, &MenuManager::EndGameMenu);
    GeneralAchievementUpdateHelper::UpdateReachedLevels(SaveManager::GetExperienceLevel());
}

void MenuManager::OnDestroy() {
    // The events are static and outlive this object, so each handler added in Start is removed
    // here; one left behind would be called on a destroyed component. A handler added in Start
    // needs its matching line here.
    GamePlayController::OnGamePause -= Bind(this, &MenuManager::PauseMenu);
    GamePlayController::OnGameResume -= Bind(this, &MenuManager::ResumeMenu);
    GamePlayController::OnGameStart -= Bind(this, &MenuManager::GameStartMenu);
    GamePlayController::OnGameQuit -= Bind(this, &MenuManager::GameQuitMenu);
    GamePlayController::OnEndOfGame -= Bind(this, &MenuManager::EndGameMenu);
}

// ---------------------------------------------------------------------------------------------
// The header strip by level event

void MenuManager::ShowTopMenu(bool condition, bool leftEnable, bool rightEnable) {
    GameObject* strip = topMenu.Get();
    if (!strip) return;
    // The two sides are set even while the strip is hidden, so they already have the right state
    // when it is shown again.
    strip->SetActive(condition);
    if (GameObject* left = strip->Find("LeftTopMenu")) left->SetActive(leftEnable);
    if (GameObject* right = strip->Find("RightTopMenu")) right->SetActive(rightEnable);
}

// Pause and the end of the level show the strip without its two sides; quitting shows it whole.
void MenuManager::PauseMenu() { ShowTopMenu(true, false, false); }
void MenuManager::ResumeMenu() { ShowTopMenu(false, false, false); }
void MenuManager::GameQuitMenu() { ShowTopMenu(true, true, true); }
void MenuManager::EndGameMenu() { ShowTopMenu(true, false, false); }
void MenuManager::GameMenu() { ShowTopMenu(false, false, false); }

// ---------------------------------------------------------------------------------------------
// Level start

void MenuManager::GameStartMenu() {
    if (StarManager* stars = starManager.Get()) stars->ResetStars();

    GamePlayController* level = GamePlayController::Instance.Get();
    const auto info = level && level->dataManager ? level->dataManager->levelInfo : nullptr;
    float second = info ? info->secondStarRatio : 0.0f;
    float third = info ? info->thirdStarRatio : 0.0f;
    // Missing level data leaves both ratios at 0 and ends here too. One bad ratio replaces both,
    // so a read value is not mixed with a default: 1.3 and 0 become 1.1 and 1.2.
    if (second < 1.0f || third < 1.0f) {
        engine::Log::Warning("Cannot read starMultiplier Value from Data. Star Data is set back to default values!");
        second = kDefaultSecondStarRatio;
        third = kDefaultThirdStarRatio;
    }
    const float goal = level ? level->goalMoney : 0.0f;
    // The ratios are multiples of the one-star goal. With a goal of 200 and ratios of 1.25 and
    // 1.5, two stars need 250 coins, and three stars and the full bar need 300.
    totalGoalMoney = third * goal;
    secondStarGoalMoney = second * goal;
    if (StarManager* stars = starManager.Get()) stars->SetStarPosition(second, third);

    if (engine::Image* bar = coinBar.Get()) bar->SetFillAmount(0.0f);
    if (engine::Text* coins = inGameTotalCoinText.Get()) coins->text = "0";

    const int experienceLevel = SaveManager::GetExperienceLevel();
    const int points = SaveManager::GetExperiencePoints();
    // Saved points count from the start of the current experience level, so they are divided by
    // that level's goal alone and not by a running total.
    const int experienceGoal = ExperienceGoal(experienceLevel);
    if (engine::Image* bar = experienceBar.Get()) bar->SetFillAmount(Share(float(points), float(experienceGoal)));
    if (engine::Text* text = experienceLevelText.Get()) text->text = std::to_string(experienceLevel);
    SetExperienceText(points, experienceGoal);

    ShowTopMenu(false, false, false);
}

// ---------------------------------------------------------------------------------------------
// Coins and stars

void MenuManager::SetTotalInGameCoin(float overTime, int currentTotalCoin, int updatedTotalCoin) {
    // The stars are judged by the updated total at once, while the number and the bar take
    // overTime seconds to catch up.
    StarAnimationInGame(currentTotalCoin, updatedTotalCoin);
    StartCoroutine(CountCoins(overTime, currentTotalCoin, updatedTotalCoin));
}

void MenuManager::SetTotalInGameCoin(float overTime, int currentTotalCoin, int updatedTotalCoin,
                                     engine::Vector3 startPos) {
    SetTotalInGameCoin(overTime, currentTotalCoin, updatedTotalCoin);
    ParticleManager* particles = particleManager.Get();
    engine::Image* bar = coinBar.Get();
    // The flight runs as a coroutine of the particle object, so it is started only while that
    // object is active in the hierarchy. The coins are counted either way.
    if (particles && bar && particles->gameObject().activeInHierarchy())
        particles->StartCoroutine(particles->MoveCoinObject(startPos, bar->transform().position(), 3.0f));
}

engine::Routine MenuManager::CountCoins(float overTime, int currentTotalCoin, int updatedTotalCoin) {
    const float start = engine::Time::time();
    // Both ends are fixed before the loop and each frame blends between them. With a full bar of
    // 300, going from 150 to 210 coins moves the fill from 0.5 to 0.7; halfway it is 0.6 and the
    // text reads 180.
    const float from = Share(float(currentTotalCoin), totalGoalMoney);
    const float to = Share(float(updatedTotalCoin), totalGoalMoney);
    // With an overTime of 0 the loop body does not run, which also keeps the division by overTime
    // away from zero.
    while (engine::Time::time() < start + overTime) {
        const float t = engine::Mathf::Clamp01((engine::Time::time() - start) / overTime);
        if (engine::Image* bar = coinBar.Get()) bar->SetFillAmount(from + (to - from) * t);
        if (engine::Text* coins = inGameTotalCoinText.Get())
            coins->text = std::to_string(int(float(currentTotalCoin) + float(updatedTotalCoin - currentTotalCoin) * t));
        co_await engine::NextFrame{};
    }
    // The last frame can end short of t = 1 and the cast drops fractions, so the exact total is
    // written once more.
    if (engine::Text* coins = inGameTotalCoinText.Get()) coins->text = std::to_string(updatedTotalCoin);
}

void MenuManager::StarAnimationInGame(int currentTotalCoin, int updatedTotalCoin) {
    (void)currentTotalCoin;
    GamePlayController* level = GamePlayController::Instance.Get();
    if (!level) {
        engine::Log::Error("MenuManager: There is no running level for the star count");
        return;
    }
    const float coins = float(updatedTotalCoin);
    // Starts from three and takes the first goal not reached. The comparisons are strict, so
    // meeting a goal exactly earns its star: with goals of 200, 250 and 300, 199 coins give 0
    // stars, 200 give 1, 250 give 2 and 300 give 3.
    int stars = 3;
    if (coins < level->goalMoney) stars = 0;
    else if (coins < secondStarGoalMoney) stars = 1;
    else if (coins < totalGoalMoney) stars = 2;

    // The level's finalStarCount still holds the previous count here and decides the direction. An
    // unchanged count takes the second branch too, which passes -1 while no goal is reached.
    if (StarManager* widget = starManager.Get()) {
        // Run here, not on the widget: the strip may be hidden while the stars change.
        if (stars < level->finalStarCount) StartCoroutine(widget->StarAnimationDecrease(stars));
        else StartCoroutine(widget->StarAnimationInGame(stars - 1, nullptr));
    }
    // Written after the comparison above, which needs the old count, and also when there is no
    // star widget, so the level's result does not depend on the display.
    level->finalStarCount = stars;
}

// ---------------------------------------------------------------------------------------------
// Experience

int MenuManager::ExperienceGoal(int experienceLevel) const {
    CommonDataManager* common = CommonDataManager::Instance.Get();
    if (!common) {
        engine::Log::Error("MenuManager: There is no CommonDataManager for the experience goal");
        // A goal of 0 makes Share return 0, so the experience bar stays empty.
        return 0;
    }
    return common->GetExperienceValue(experienceLevel);
}

void MenuManager::SetExperienceText(int points, int goal) {
    engine::Text* text = experienceNumberText.Get();
    if (!text) return;
    // The empty test covers the first call: 0 points with a goal of 0 would match the initial
    // fields and leave the text blank instead of "0/0".
    if (points != shownPoints || goal != shownGoal || shownExperience.empty()) {
        shownPoints = points;
        shownGoal = goal;
        shownExperience = std::to_string(points) + "/" + std::to_string(goal);  // "{0}/{1}", every count step
    }
    if (text->text != shownExperience) text->text = shownExperience;
}

void MenuManager::SetTotalExperience(int currentExperience, int updatedExperience, bool levelUp) {
    // A level-up animation still under way is dropped first. Left running, an earlier temp2 would
    // complete later and save its own remainder over the newer points.
    SimpleTweener::RemoveTween(temp1);
    SimpleTweener::RemoveTween(temp2);
    temp1.reset();
    temp2.reset();

    const int experienceLevel = SaveManager::GetExperienceLevel();
    // This is the goal of the level before any level-up, so it has to be read before SaveLevelUp
    // raises the saved level.
    const int goal = ExperienceGoal(experienceLevel);
    if (engine::Image* bar = experienceBar.Get()) bar->SetFillAmount(Share(float(currentExperience), float(goal)));
    if (!levelUp) {
        // Saved before the animation, so leaving the scene during the count loses no points.
        SaveManager::SetExperiencePoints(updatedExperience);
        CountExperienceWithinLevel(currentExperience, updatedExperience, goal);
        return;
    }
    CountExperienceNumberToGoal(currentExperience, goal);
    // With a goal of 100, going from 80 to 130 counts the number up to 100, saves the next level
    // with 30 points, fills the bar, and then counts from 0 to 30 against the new level's goal.
    const int remainder = updatedExperience - goal;
    // Has to come before the bar step: without a bar that step runs its follow-up at once, and the
    // follow-up reads the new level from SaveManager.
    SaveLevelUp(experienceLevel + 1, remainder);
    FillExperienceBarThenCountRemainder(remainder);
}

// The bar and the number count from current to updated inside the saved level.
void MenuManager::CountExperienceWithinLevel(int currentExperience, int updatedExperience, int goal) {
    engine::Ref<MenuManager> self(this);
    if (engine::Image* bar = experienceBar.Get()) {
        engine::Ref<engine::Image> target(bar);
        // The bar starts from its present fill, which SetTotalExperience has just set to the
        // current points, and moves to the share of the updated points.
        SimpleTweener::AddTween<float>(
            [target] { return target ? target->fillAmount() : 0.0f; },
            [target](float v) { if (target) target->SetFillAmount(v); },
            Share(float(updatedExperience), float(goal)), kExperienceSeconds, &bar->gameObject())
            ->Ease(SimpleTween::Easing::EaseLinear);
    }
    if (engine::Text* number = experienceNumberText.Get()) {
        SimpleTweener::AddTween<int>(
            [currentExperience] { return currentExperience; },
            [self, goal](int v) { if (self) self->SetExperienceText(v, goal); }, updatedExperience,
            kExperienceSeconds, &number->gameObject())
            ->OnCompleted([self, updatedExperience, goal] {
                if (self) self->SetExperienceText(updatedExperience, goal);
            });
    }
}

// A level-up: the number counts to the goal of the old level, then reads 0.
void MenuManager::CountExperienceNumberToGoal(int currentExperience, int goal) {
    engine::Text* number = experienceNumberText.Get();
    if (!number) return;
    engine::Ref<MenuManager> self(this);
    temp1 = SimpleTweener::AddTween<int>(
        [currentExperience] { return currentExperience; },
        [self, goal](int v) { if (self) self->SetExperienceText(v, goal); }, goal, kExperienceSeconds,
        &number->gameObject());
    // The 0 still stands against the old goal; the new goal appears with the count that follows
    // the full bar.
    if (temp1) temp1->OnCompleted([self, goal] { if (self) self->SetExperienceText(0, goal); });
}

// The new level and the points beyond its start are saved at once, with its goal report and reward.
void MenuManager::SaveLevelUp(int newLevel, int remainder) {
    // Lives to the end of the function, so it spans the points, the level and the reward.
    SaveManager::Step levelUp;
    SaveManager::SetExperiencePoints(remainder);
    // Must precede GiveLevelUpReward, which takes the level to pay for from SaveManager and not
    // from an argument.
    SaveManager::SetExperienceLevel(newLevel);
    GeneralAchievementUpdateHelper::UpdateReachedLevels(newLevel);
    GiveLevelUpReward();
}

// The bar fills to the end, then starts again from 0 and counts the remainder in the new level.
void MenuManager::FillExperienceBarThenCountRemainder(int remainder) {
    engine::Ref<MenuManager> self(this);
    auto afterBar = [self, remainder] {
        MenuManager* hud = self.Get();
        if (!hud) return;
        if (engine::Image* b = hud->experienceBar.Get()) b->SetFillAmount(0.0f);
        // The level text changes only now, when the bar has filled, although the new level was
        // saved before the animation began.
        if (engine::Text* text = hud->experienceLevelText.Get())
            text->text = std::to_string(SaveManager::GetExperienceLevel());
        // Passing false makes this an ordinary count inside the new level, so the reward is not
        // paid again.
        hud->SetTotalExperience(0, remainder, false);
    };
    engine::Image* bar = experienceBar.Get();
    if (!bar) {
        // With no bar to wait for, the level text and the remainder are brought up to date at
        // once.
        afterBar();
        return;
    }
    engine::Ref<engine::Image> target(bar);
    temp2 = SimpleTweener::AddTween<float>([target] { return target ? target->fillAmount() : 0.0f; },
                                           [target](float v) { if (target) target->SetFillAmount(v); }, 1.0f,
                                           kExperienceSeconds, &bar->gameObject());
    if (temp2) temp2->Ease(SimpleTween::Easing::EaseLinear).OnCompleted(afterBar);
}

std::pair<int, int> MenuManager::LevelUpReward(int experienceLevel) {
    if (experienceLevel <= 0) {
        engine::Log::Error(Format("There is something wrong with currentExperience Level : {0}", experienceLevel));
        return {0, 0};
    }
    // Upper bounds are inclusive and the level is the one just reached: level 3 pays 200 coins and
    // 3 diamonds, level 4 pays 500 and 5, level 11 pays 1000 and 7, level 31 pays 2000 and 8.
    if (experienceLevel <= 3) return {200, 3};
    if (experienceLevel <= 10) return {500, 5};
    if (experienceLevel <= 30) return {1000, 7};
    return {2000, 8};
}

void MenuManager::GiveLevelUpReward() {
    const int experienceLevel = SaveManager::GetExperienceLevel();
    const auto [coins, diamonds] = LevelUpReward(experienceLevel);
    SaveManager::AddCoins(coins);
    SaveManager::AddDiamonds(diamonds);
    GeneralAchievementUpdateHelper::UpdateEarnedCoin(coins);
    if (GamePlayController* level = GamePlayController::Instance.Get()) {
        level->levelUpCoin = coins;
        level->levelUpDiamond = diamonds;
    }

    CommonDataManager* common = CommonDataManager::Instance.Get();
    // The shared record is preferred, so that the count is reset in the object other code holds as
    // well as in the save; the saved record is the fallback.
    std::shared_ptr<ProgressInfo> progress = common ? common->commonProgressInfo : nullptr;
    if (!progress) progress = SaveManager::GetProgressInfo();
    // Reported before the reset below, which would otherwise send a count of 0.
    LogLevelUpAnalytics(experienceLevel, coins, diamonds, progress ? progress->PlayCountForExp : 0);
    if (!progress) {
        engine::Log::Error("MenuManager: There is no progress record to reset PlayCountForExp");
        return;
    }
    progress->PlayCountForExp = 0;
    SaveManager::SaveProgressInfo(*progress);
}

void MenuManager::LogLevelUpAnalytics(int currentExperienceLevel, int coinAmount, int diamondAmount,
                                      int playCountForExp) {
    // The level is padded to two digits: level 5 gives "ExpLevel_05".
    const std::string item = Format("ExpLevel_{0:D2}", currentExperienceLevel);
    AnalyticsBroadcaster::LogEarnVirtualCurrency("Level_Up", item, "Coin", float(coinAmount));
    AnalyticsBroadcaster::LogEarnVirtualCurrency("Level_Up", item, "Diamond", float(diamondAmount));
    AnalyticsBroadcaster::LogCustomEvent("Level_Up", item, float(playCountForExp));
    AnalyticsBroadcaster::SetUserProperties("Experience_Level", currentExperienceLevel);
    // These three levels send one more event with the level in its name, such as "Level_Up_To_05",
    // besides the general one.
    if (currentExperienceLevel == 5 || currentExperienceLevel == 10 || currentExperienceLevel == 20)
        AnalyticsBroadcaster::LogCustomEvent(Format("Level_Up_To_{0:D2}", currentExperienceLevel), item,
                                             float(playCountForExp));
}

void MenuManager::KickItem(GameObject* item, float amount, float time, float delayTime) {
    if (!item) return;
    engine::Transform* target = &item->transform();
    // The end scale is computed at the call, before the delay: an item at scale 1 with an amount
    // of 1.2 is tweened towards 1.2. A call during a running kick multiplies the scale of that
    // moment.
    SimpleTweener::AddTween<engine::Vector3>([target] { return target->localScale; },
                                             [target](engine::Vector3 v) { target->localScale = v; },
                                             target->localScale * amount, time, item)
        ->Ease(SimpleTween::Easing::EaseKick)
        .Delay(delayTime);
}
