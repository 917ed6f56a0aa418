/*
 * Checks how a price label shows its current price and its crossed-out old price. Each test builds
 * a small object tree with CreateLabel, calls one of the setters and reads back the texts and the
 * active flags. The tests also cover a price of zero or less, a ratio that allows no old price,
 * and a label without the crossed-out part.
 */
#include "menus/GamePriceText.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "menus/fixtures/MenuFixture.h"

using engine::GameObject;

namespace {

class GamePriceTextTest : public MenuFixture {
protected:
    GamePriceText* label = nullptr;
    engine::Text* price = nullptr;
    // This and the crossed-out object stay null when the label is created without a crossed-out
    // price.
    engine::Text* oldPrice = nullptr;
    GameObject* crossed = nullptr;

    // A label with a crossed-out old price whose text sits in an inactive child.
    void CreateLabel(bool withCrossedPrice = true) {
        GameObject* go = GameObject::Create("GamePriceText");
        price = go->AddComponent<engine::Text>();
        if (withCrossedPrice) {
            crossed = GameObject::Create("MoneyCrossed", go);
            GameObject* text = GameObject::Create("OldPrice", crossed);
            oldPrice = text->AddComponent<engine::Text>();
            text->SetActive(false);
        }
        // Added last, because the label has to find the text and the crossed-out child as it is
        // created. The old price text is inactive by then, so a search that skips inactive
        // children would miss it.
        label = go->AddComponent<GamePriceText>();
    }
};

TEST_F(GamePriceTextTest, CreationFindsAndHidesTheCrossedOutPrice) {
    CreateLabel();
    EXPECT_FALSE(crossed->activeSelf());
    EXPECT_EQ(label->oldPriceText.Get(), oldPrice);
}

TEST_F(GamePriceTextTest, APriceAboveZeroIsShownGroupedAndZeroOrLessHidesTheLabel) {
    CreateLabel();
    label->SetPrice(12500);
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(price->text, "12,500");
    label->SetPrice(0);
    EXPECT_FALSE(label->gameObject().activeSelf());
    label->SetPrice(-3);
    EXPECT_FALSE(label->gameObject().activeSelf());
    // A hidden label must come back with the next valid price, so hiding is not final.
    label->SetPrice(7);
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(price->text, "7");
}

TEST_F(GamePriceTextTest, TheOldPriceShowsOnlyAboveZero) {
    CreateLabel();
    label->SetOldPrice(1500);
    EXPECT_TRUE(crossed->activeSelf());
    EXPECT_EQ(oldPrice->text, "1,500");
    label->SetOldPrice(-1);
    EXPECT_FALSE(crossed->activeSelf());
}

TEST_F(GamePriceTextTest, TheOldPriceOfARaisedPriceIsExact) {
    CreateLabel();
    struct Case {
        int value;
        const char* ratio;
        const char* shown;
    };
    // The old price is the value divided by one plus the ratio: 150 / 1.5 = 100, 110 / 1.1 = 100,
    // 999 / 1.11 = 900, and 2000 / 1.3 = 1538.46, shown as 1,538. The ratios are parsed from text
    // because 1.1 has no exact binary form, and a floating-point quotient just under 100 would be
    // cut to 99.
    for (const Case& c : {Case{150, "0.5", "100"}, Case{110, "0.1", "100"}, Case{999, "0.11", "900"},
                          Case{2000, "0.3", "1,538"}}) {
        label->SetOldPriceIncrease(c.value, *ExactDecimal::Parse(c.ratio));
        EXPECT_TRUE(crossed->activeSelf()) << c.value;
        EXPECT_EQ(oldPrice->text, c.shown) << c.value << " at " << c.ratio;
    }
}

TEST_F(GamePriceTextTest, ARatioOfMinusOneHasNoOldPrice) {
    CreateLabel();
    // Shows the crossed-out price first, so that the next call has something to hide. A ratio of
    // -1 makes the divisor zero.
    label->SetOldPrice(10);
    label->SetOldPriceIncrease(100, ExactDecimal(-1));
    EXPECT_FALSE(crossed->activeSelf());
    EXPECT_TRUE(Logs().Contains("GamePriceText: no old price for 100"));
}

TEST_F(GamePriceTextTest, WithoutACrossedOutPriceTheOldPriceCallsDoNothing) {
    CreateLabel(false);
    label->SetOldPrice(100);
    label->SetOldPriceIncrease(110, *ExactDecimal::Parse("0.1"));
    // The label must not create the missing child on demand, nor log an error about it.
    EXPECT_EQ(label->gameObject().childCount(), 0);
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

}  // namespace
