#pragma once
// The wallet header of the menu screens: coin and diamond balances, experience level, points
// and bar. It is also the one entry through which coins and diamonds are granted and charged:
// the saved balance is written at once, then the shown number counts to it over 0.75 s of
// real time with a coin or diamond sound.
#include <string>

#include "data/MoneyType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TopMenuManager : public engine::Component {
public:
    static constexpr float CountSeconds = 0.75f;
    static constexpr float DiamondCountDelay = 0.3f;

    // The header of the running scene: the one created last.
    inline static engine::Ref<TopMenuManager> instance;
    static TopMenuManager* Instance() { return instance.Get(); }

    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> diamondText;
    int lastCoinCount = 0;     // the coins shown; where the next coin count starts
    int lastDiamondCount = 0;  // the diamonds shown
    int goalExperience = 0;    // points that finish the current experience level
    engine::Ref<engine::Image> experienceBar;
    engine::Ref<engine::Text> experienceText;
    engine::Ref<engine::Text> experienceLevelText;
    bool notFirstStart = false;

    engine::Text* CoinText() const { return coinText.Get(); }
    void SetCoinText(engine::Text* text) { coinText = text; }

    // Grants: the amount is added to the saved balance as it is, then the header counts.
    void AddAndSaveMoney(MoneyType moneyType, int amount);
    // Charges above 0 only; a charge above the balance leaves it unchanged.
    void DecreaseAndSaveMoney(MoneyType moneyType, int amount);
    // A charge through the scene's header; with no header the saved balance is charged all the
    // same (who names the caller in the warning).
    static void Charge(MoneyType moneyType, int amount, const std::string& who);
    // Counts to the saved balance, or shows both saved balances at once on a hidden header.
    void UpdateMoney(MoneyType moneyType);
    // Coins count first, diamonds 0.3 s of game time later.
    void SetMoneyText();
    void SetManualCoinDiamondAmount(int coinCount, int diamondCount);
    // The whole header from the saved state.
    void SetTopMenuData();
    // Run by the caller on its own object: the sound on the header for duration seconds of
    // game time, then "End_Coin_Calculation".
    engine::Routine PlaySoundInLoop(std::string sound, float duration);
    void StopSound(const std::string& sound);
    void ShowLeaderBoard() {}
    void ShowAchievements() {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    bool IsShown() const { return isActiveAndEnabled(); }
    void StartCount(MoneyType moneyType);
    engine::Routine Count(MoneyType moneyType);
    engine::Routine OrderedCount();
    void ShowSavedBalances();
    engine::Text* Find(const std::string& path) const;
};
