// A deck's picture follows the saved level of its food; its upgrade-screen name joins the
// slot and the food.
#include <gtest/gtest.h>

#include "engine/scene/Blueprints.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "kitchen/DeckUpgradableOneTapCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/fixtures/MachineFixture.h"
#include "presentation/UpgradableImage.h"

// Fixture with one deck for Ayran, wired to a food-deck slot group. The look pointer is the image
// on the deck's child object that also carries UpgradableImage; the tests read its sprite name to
// see which level was applied.
class DeckUpgradableOneTapCellTest : public MachineFixture {
protected:
    Group group;
    DeckUpgradableOneTapCell* deck = nullptr;
    engine::Image* look = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        // Templates exist for levels 1 and 2. The sprite name carries the level, so ayran_deck_2
        // on screen proves that the level 2 template was used. The level is captured by value
        // because the builder outlives the loop turn.
        for (int level : {1, 2})
            engine::Blueprints::AddTemplate(engine::Format("Prefabs/Map01/AyranDeck {0}", level), "AyranDeck",
                                            [level](engine::GameObject& root) {
                                                root.AddComponent<engine::Image>()->sprite =
                                                    engine::Sprite(engine::Format("ayran_deck_{0}", level));
                                            });
        SetSlotRow(SlotType::FoodDeck, {3, 3}, {3, 2});
        SetUpgradeLevel(kitchen, "FoodDeck", 1);
        group = AddHolderGroup("Tezgah", SlotType::FoodDeck, 3, Ayran);
        SlotUpgrader* target = group.upgrader;
        deck = AddStation<DeckUpgradableOneTapCell>("AyranKasasi", {600.0f, 300.0f},
                                                    [this, target](DeckUpgradableOneTapCell& c) {
                                                        c.foodTypeID = Ayran;
                                                        c.targetSlotParent = target;
                                                        engine::GameObject* visual =
                                                            engine::GameObject::Create("Look", &c.gameObject());
                                                        look = visual->AddComponent<engine::Image>();
                                                        visual->AddComponent<UpgradableImage>();
                                                    });
        // One frame lets the deck start and take its first picture before a test looks at it.
        Frame(kDt);
    }
};

TEST_F(DeckUpgradableOneTapCellTest, ThePictureOfItsMarkedImageFollowsTheFoodLevel) {
    EXPECT_EQ(deck->imageVisualOfTheCell.Get(), look);
    EXPECT_EQ(look->sprite.name, "ayran_deck_1");
    EXPECT_EQ(deck->GetPrefabName(), "FoodDeck & Drink_1");

    // The level is saved before the controller call, which makes the deck pick its picture again.
    // The FoodDeck slot stays at level 1, so ayran_deck_2 can come only from the food's own key,
    // Drink_1.
    SetUpgradeLevel(kitchen, "Drink_1", 2);
    kitchen.controller->ChangePrefabsOfUpgradable("Drink_1");
    EXPECT_EQ(look->sprite.name, "ayran_deck_2");
    EXPECT_EQ(ParkedStarShines(kitchen), 1);
}

TEST_F(DeckUpgradableOneTapCellTest, AFoodWithoutALevelLeavesThePictureAndSaysSo) {
    // Level 0 stands for no level here: the picture from the first frame must stay, with the log
    // line as the only sign.
    SetUpgradeLevel(kitchen, "Drink_1", 0);
    deck->UpgradeImageOfTheDeck(false);
    EXPECT_EQ(look->sprite.name, "ayran_deck_1");
    EXPECT_TRUE(Logs().Contains("DeckUpgradableOneTapCell: There is a problem with prefabName in UpgradeInfo"));
}

TEST_F(DeckUpgradableOneTapCellTest, TheUpgradeScreenShowsTheSlotPictureWhenThereIsOne) {
    EXPECT_EQ(deck->GetSprite().name, "ayran_deck_1");
    // Without a slot sprite the deck falls back to its own current picture; once the slot has one,
    // that wins.
    group.upgrader->slotSprite = engine::Sprite("deck_slot");
    EXPECT_EQ(deck->GetSprite().name, "deck_slot");
}
