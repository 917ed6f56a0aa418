#pragma once
// The rewarded-video ladder: 750 coins, then 1000 coins, then 1 diamond, one video each. The
// next step opens waitInterval minutes after a claim, the first again a day after the last; a
// step left a day after it opened sends the ladder back to its first step.
#include <vector>

#include "data/Reward.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"

class CountDownTimer;
class WatchVideoButton;
class WatchVideoMainButton;

class WatchVideoManager : public engine::Component {
public:
    std::vector<engine::Ref<WatchVideoButton>> buttons;
    std::vector<Reward> rewardList;
    engine::Ref<CountDownTimer> countDownTimer;
    engine::DateTime activationDate;
    int currentIndex = 0;
    engine::Ref<WatchVideoMainButton> watchVideoMainButton;
    int waitInterval = 5;

    void CreateButtons();
    void SetButtonActivations();
    void WatchVideoAndGiveReward(MoneyType moneyType, int value, int buttonIndex);
    void OnAdsCompleted(MoneyType moneyType, int value, int buttonIndex);
    void OnAdsFailAnalytics(const std::string& reason);

    void Awake() override;
    void Start() override;
    void Configure(const engine::FieldReader& fields) override;

private:
    WatchVideoButton* Button(int index) const;
};
