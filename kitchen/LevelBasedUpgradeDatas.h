#pragma once
// The map's interior upgrades summed by family: extra patience, level time and tip percent.
#include "engine/core/Ref.h"

class GamePlayController;

class LevelBasedUpgradeDatas {
public:
    LevelBasedUpgradeDatas() = default;
    explicit LevelBasedUpgradeDatas(GamePlayController* owner) : owner(owner) {}

    int CustomerWaitingTimeUpg() const { return customerWaitingTimeUpg; }
    int LevelTimeUpg() const { return levelTimeUpg; }
    int TipAmountUpg() const { return tipAmountUpg; }

    // Recomputes the three sums from the interior table and the saved upgrade levels.
    void UpgradeDatas();

private:
    engine::Ref<GamePlayController> owner;
    int customerWaitingTimeUpg = 0;
    int levelTimeUpg = 0;
    int tipAmountUpg = 0;
};
