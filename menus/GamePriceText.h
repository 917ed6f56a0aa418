#pragma once
// A price or amount label on its own text, with an optional crossed-out old price in its child
// "MoneyCrossed".
#include "data/MoneyType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menus/ExactDecimal.h"

namespace engine {
class Text;
}

class GamePriceText : public engine::Component {
public:
    MoneyType moneyType = MoneyType::Coin;  // authored; which currency the label stands for
    engine::Ref<engine::GameObject> moneyCrossed;
    engine::Ref<engine::Text> oldPriceText;

    // 0 or less hides the label.
    void SetPrice(int value);
    // Shows the crossed-out price only for a value above 0.
    void SetOldPrice(int value);
    // The old price of a price raised by the ratio: value / (1 + ratio), exactly, truncated.
    void SetOldPriceIncrease(int value, const ExactDecimal& amountIncreaseRatio);

    void Awake() override;
    void Configure(const engine::FieldReader& fields) override;

private:
    void ShowOldPrice(int value, long long shownValue);
};
