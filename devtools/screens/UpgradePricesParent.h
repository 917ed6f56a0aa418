#pragma once
// A grid of price labels that the upgrade-economy screen writes into: row k shows its coin
// figure in label 2k and its diamond figure in label 2k + 1 (the labels among the children, in
// order). Rows 0 to 2 are the upgrade steps 1 to 3, row 3 their total, row 4 the achievement
// rewards as negative numbers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GamePriceText;

class UpgradePricesParent : public engine::Component {
public:
    std::vector<engine::Ref<GamePriceText>> prices;

    void ChangeUpgradePrice(int upgradeLevel, int coinPrice, int diamondPrice);
    // The text of label index (tests and the screen's readers); empty when there is none.
    std::string PriceText(int index) const;

    void Awake() override;

private:
    void Write(int index, int value);
};
