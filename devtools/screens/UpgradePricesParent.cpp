/*
 * Gathers the price labels below its object in Awake and later turns a row number into two label
 * positions, writing each figure there as plain decimal text.
 */
#include "devtools/screens/UpgradePricesParent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "menus/GamePriceText.h"

REGISTER_COMPONENT(UpgradePricesParent);

void UpgradePricesParent::Awake() {
    prices.clear();
    for (GamePriceText* label : GetComponentsInChildren<GamePriceText>(true)) prices.emplace_back(label);
}

// Row 1 with 300 coins and 5 diamonds puts "300" in label 2 and "5" in label 3.
void UpgradePricesParent::ChangeUpgradePrice(int upgradeLevel, int coinPrice, int diamondPrice) {
    Write(2 * upgradeLevel, coinPrice);
    Write(2 * upgradeLevel + 1, diamondPrice);
}

void UpgradePricesParent::Write(int index, int value) {
    // A position outside the grid or an empty reference is skipped silently, so a grid with too
    // few labels shows fewer figures.
    if (index < 0 || index >= int(prices.size()) || !prices[size_t(index)]) return;
    if (engine::Text* text = prices[size_t(index)]->GetComponent<engine::Text>()) text->text = std::to_string(value);
}

std::string UpgradePricesParent::PriceText(int index) const {
    if (index < 0 || index >= int(prices.size()) || !prices[size_t(index)]) return {};
    const engine::Text* text = prices[size_t(index)]->GetComponent<engine::Text>();
    return text ? text->text : std::string();
}
