#pragma once
// The upgrade-economy screen of a developer scene: for the chosen map it adds up what the
// upgrades of its foods and machines cost, step by step (upgrade 1, 2 and 3), with their total
// and the coins and diamonds the map's achievement list pays back; and the same over all maps.
#include <array>
#include <memory>

#include "data/DataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
}
class AchievementList;
class UpgradePricesParent;

class EconomyCalculator : public engine::Component {
public:
    static constexpr int Steps = 3;
    using Sums = std::array<int, Steps>;

    std::shared_ptr<::DataManager> dataManager;
    engine::Ref<engine::Dropdown> mapSelectionDropdown;
    int mapID = 1;
    engine::Ref<UpgradePricesParent> currentUpgradePricesParent;
    engine::Ref<UpgradePricesParent> totalUpgradePricesParent;
    std::shared_ptr<AchievementList> achievementList;  // the list loaded last

    void ChangeMapID(int index);
    void CalculateTotalPrices(int map);
    void CalculateTotalPrices(int map, Sums& coins, Sums& diamonds);
    void CalculateGrandTotal(Sums& coins, Sums& diamonds);
    void CalculateGrandTotalAchievementPrices(int& coins, int& diamonds);
    void GetAchievementPrices(int map, int& coins, int& diamonds);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

private:
    static void Write(UpgradePricesParent* table, const Sums& coins, const Sums& diamonds, int achievementCoins,
                      int achievementDiamonds);
};
