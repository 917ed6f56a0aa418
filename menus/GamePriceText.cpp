/*
 * Writes a price into the label's own text and an older one into the crossed-out child. Awake
 * finds that child and hides it, so it must run before an old price is set; without the child no
 * old price is shown.
 */
#include "menus/GamePriceText.h"

#include "data/EnumParser.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(GamePriceText);

void GamePriceText::Configure(const engine::FieldReader& fields) {
    std::string type;
    if (fields.Read("moneyType", type)) moneyType = EnumParser::ToEnum<MoneyType>(type, MoneyType::Coin);
}

void GamePriceText::Awake() {
    // The label always has its text, as it requires.
    if (!GetComponent<engine::Text>()) gameObject().AddComponent<engine::Text>();
    moneyCrossed = gameObject().Find("MoneyCrossed");
    if (!moneyCrossed) return;
    oldPriceText = moneyCrossed->GetComponentInChildren<engine::Text>(true);
    moneyCrossed->SetActive(false);
}

void GamePriceText::SetPrice(int value) {
    if (value <= 0) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (engine::Text* text = GetComponent<engine::Text>()) text->text = engine::Format("{0:n0}", value);
}

void GamePriceText::SetOldPrice(int value) { ShowOldPrice(value, value); }

void GamePriceText::SetOldPriceIncrease(int value, const ExactDecimal& amountIncreaseRatio) {
    // Either step can come back empty, and both cases end in the warning below. Example: 150 with
    // a ratio of 0.5 gives 150 / 1.5 = 100, and 100 gives 66.
    std::optional<ExactDecimal> divisor = ExactDecimal(1).Add(amountIncreaseRatio);
    std::optional<int64_t> oldPrice = divisor ? divisor->DivideIntoTruncated(value) : std::nullopt;
    if (!oldPrice) {
        // A ratio of -1 (or one out of range) has no old price: none is shown.
        engine::Log::Warning("GamePriceText: no old price for " + std::to_string(value) + " raised by " +
                             amountIncreaseRatio.ToString());
        if (moneyCrossed) moneyCrossed->SetActive(false);
        return;
    }
    ShowOldPrice(value, *oldPrice);
}

// Visibility follows the given value and not the computed one: 1 raised by a ratio of 1 truncates
// to 0, and that 0 is shown.
void GamePriceText::ShowOldPrice(int value, long long shownValue) {
    if (!moneyCrossed) return;
    moneyCrossed->SetActive(value > 0);
    if (oldPriceText) oldPriceText->text = engine::Format("{0:n0}", shownValue);
}
