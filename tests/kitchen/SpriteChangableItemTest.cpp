// Picture states of the item kinds and the refill of an ingredient source.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/IngredientCell.h"
#include "kitchen/InvisiblePreparedItem.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/SpriteChangableItem.h"
#include "kitchen/fixtures/DragDropFixture.h"

using engine::GameObject;

// Spawns items of several foods and checks which sprite, colour or lock they carry after a drag, a
// variant choice or a preparation step. Some tests go through real stations, where an ingredient
// source feeds a holder cup and refills itself; others call the item's methods directly. The drag
// tests run a frame after building stations and another after spawning, before the pointer touches
// anything.
class SpriteChangableItemTest : public DragDropFixture {
protected:
    static std::string Picture(DragAndDropItem* item) { return item->GetComponent<engine::Image>()->sprite.name; }
};

TEST_F(SpriteChangableItemTest, DuringATutorialOnlyThePictureKindsRefillUntouchable) {
    // One row of the table: the food, whether a tutorial runs during the drag, and whether the
    // refill should come out locked.
    struct Case {
        FoodTypeData food;
        bool tutorialActive;
        bool refillLocked;
    };
    // Ayran and Kofte appear with the tutorial on and off, so their lock is shown to depend on it.
    // Domates appears only with it on, as the food whose refill stays touchable.
    const std::vector<Case> cases{{Ayran, true, true},     {Kofte, true, true},   {Domates, true, false},
                                  {Ayran, false, false},   {Kofte, false, false}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.food.ToString() << " tutorial " << c.tutorialActive);
        // Columns run -800, -400, 0, 400, 800. Stations of earlier rows stay in the scene, so
        // separate columns keep a drag from landing on an old cup. The increment happens here,
        // which is why the names start at Kasa1.
        const float x = -800.0f + 400.0f * float(index++);
        auto* source = AddStation<IngredientCell>("Kasa" + std::to_string(index), {x, 0.0f}, [&](IngredientCell& s) {
            s.foodTypeID = c.food;
            s.HasBaseIngredient = false;
        });
        auto* cup = AddStation<ItemHolderCell>("Fincan" + std::to_string(index), {x, 300.0f}, [&](ItemHolderCell& h) {
            h.acceptedFoodTypeDatas = {c.food};
        });
        Frame(kDt);
        source->SpawnIngredient();
        Frame(kDt);
        // Set after the first item has spawned, so that item can still be dragged and only the
        // refill is created under the tutorial.
        recorder->isTutorialActive = c.tutorialActive;

        DragItemOnto(ItemsOn(source)[0], cup);

        // The drop moves the piece to the cup and the source replaces it, which leaves exactly one
        // item on each.
        ASSERT_EQ(ItemsOn(cup).size(), 1u);
        ASSERT_EQ(ItemsOn(source).size(), 1u);
        DragAndDropItem* refill = ItemsOn(source)[0];
        EXPECT_EQ(refill->tutorialLock, c.refillLocked);
        EXPECT_EQ(HitTestable(refill), !c.refillLocked);
        // Cleared again so the next row's first item spawns outside a tutorial.
        recorder->isTutorialActive = false;
    }
}

TEST_F(SpriteChangableItemTest, ADroppedPieceShowsItsServingPictureAndARefusedOneItsFormerPicture) {
    auto* source = AddStation<IngredientCell>("Kasa", {-300.0f, 0.0f}, [](IngredientCell& s) {
        s.foodTypeID = Domates;
        s.HasBaseIngredient = false;
    });
    auto* cup = AddStation<ItemHolderCell>("Fincan", {300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.acceptedFoodTypeDatas = {Domates};
    });
    Frame(kDt);
    DragAndDropItem* piece = DragAndDropItem::GetMainItem(source->SpawnIngredient());
    Frame(kDt);
    // Press and release happen at the same point, away from the cup: the piece shows its hand
    // picture, then is refused and returns to its former one.
    const engine::Vector2 from = Center(&piece->gameObject());
    ui.Press(from);
    EXPECT_EQ(Picture(piece), "domates_hand");
    ui.Release(from);
    EXPECT_EQ(Picture(piece), "domates");
    DragItemOnto(piece, cup);
    EXPECT_EQ(Picture(piece), "domates_ready");
}

TEST_F(SpriteChangableItemTest, TheServingVariantIsChosenByIndexWithinItsList) {
    auto* piece = static_cast<SpriteChangableItem*>(SpawnItem(Domates));
    // The food has two serving variants, so 0 and 1 are valid. -1 and 2 are refused and leave the
    // current serving picture as it was.
    EXPECT_FALSE(piece->SetSpriteIndex(-1));
    EXPECT_FALSE(piece->SetSpriteIndex(2));
    EXPECT_EQ(piece->readyToServeSprite.name, "domates_ready");
    EXPECT_TRUE(piece->SetSpriteIndex(1));
    EXPECT_EQ(piece->readyToServeSprite.name, "domates_place1");
    // Puts the chosen serving picture on the image and marks the item as being on a customer;
    // RemoveTheItem takes that mark off again.
    piece->CreatedInCustomerOrderJobs();
    EXPECT_EQ(Picture(piece), "domates_place1");
    EXPECT_TRUE(piece->isOnCustomer);
    piece->RemoveTheItem();
    EXPECT_FALSE(piece->isOnCustomer);
}

TEST_F(SpriteChangableItemTest, APreparedItemBeyondItsVariantArraysUsesItsInitialPictures) {
    auto* kofte = static_cast<PreparedItem*>(SpawnItem(Kofte));
    // The lists differ in length on purpose: two serving pictures but one raw and one cooked.
    // Index 1 is therefore accepted for serving while the other two lists have nothing at that
    // position.
    kofte->additionalServeSprites = {engine::Sprite("kofte_serve0"), engine::Sprite("kofte_serve1")};
    kofte->additionalBeforePreparedSprites = {engine::Sprite("kofte_raw0")};
    kofte->additionalPreparedSprites = {engine::Sprite("kofte_cooked0")};
    ASSERT_TRUE(kofte->SetSpriteIndex(0));
    EXPECT_EQ(kofte->beforePreparedSprite.name, "kofte_raw0");
    EXPECT_EQ(kofte->preparedSprite.name, "kofte_cooked0");
    EXPECT_EQ(kofte->preparedInHandSprite.name, "kofte_cooked_hand");
    ASSERT_TRUE(kofte->SetSpriteIndex(1));
    EXPECT_EQ(kofte->readyToServeSprite.name, "kofte_serve1");
    // The fallback is the initial kofte_raw, not the kofte_raw0 chosen by index 0 just before, so
    // a variant doesn't linger after a switch.
    EXPECT_EQ(kofte->beforePreparedSprite.name, "kofte_raw");
    EXPECT_EQ(kofte->preparedSprite.name, "kofte_cooked");
}

TEST_F(SpriteChangableItemTest, AnInvisiblePreparedItemIsUnseenUntilCooked) {
    GameObject* root = GameObject::Create("Gozleme 1", stations);
    // Kept inactive until the Image and the item are both attached, since the item clears the
    // image's colour when it wakes.
    root->SetActive(false);
    GameObject* object = GameObject::Create("Item", root);
    auto* image = object->AddComponent<engine::Image>();
    auto* item = object->AddComponent<InvisiblePreparedItem>();
    root->SetActive(true);
    EXPECT_EQ(image->color, engine::Color::clear());
    // Starting the preparation leaves the image clear; only SetItemAsPrepared turns it white.
    item->BeforePreparationJobs();
    EXPECT_EQ(image->color, engine::Color::clear());
    item->SetItemAsPrepared();
    EXPECT_EQ(image->color, engine::Color::white());
}
