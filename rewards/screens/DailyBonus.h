#pragma once
// One day tile of the daily bonus: its day, what the day pays, its labels and its lock marker.
// The ladder: 500 coins plus 250 a day up to 1500 from day 5; 2 diamonds on days 5 to 8 and
// 4 from day 9.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GamePriceText;
class LockHolder;

class DailyBonus : public engine::Component {
public:
    int dayId = 0;
    int dayRewardInCoins = 500;
    int dayRewardInDiamonds = 1;
    std::vector<engine::Ref<GamePriceText>> priceInfos;  // coin label, diamond label
    engine::Ref<LockHolder> lockHolder;

    static int CoinsOfDay(int day);
    static int DiamondsOfDay(int day);

    void SetBonusDetails(int day);
    void SetVisuals();
    void ClaimBonus();
    void DimOpacity(float opacity);
    void SetAsCompleted();
    void Unlock();
    void Lock();

    void Awake() override;

private:
    void ShowAmount(size_t label, int amount);
};
