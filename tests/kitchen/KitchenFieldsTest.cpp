// Stations and items authored as data: food types as text or as pairs, pictures by name.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Blueprints.h"
#include "engine/util/LogCapture.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/LocationHolder.h"

using engine::GameObject;

// Registers prefabs as JSON text, instantiates them through the normal resource path and reads the
// component fields back. The point is the conversion: names become enum values, food types and
// sprites, and lists become vectors. A value of the wrong shape is logged and must not stop the
// rest of the object from being built.
class KitchenFieldsTest : public RuntimeFixture {};

TEST_F(KitchenFieldsTest, TemplatesAuthorFoodTypesCellTypesAndPictures) {
    // The accepted list mixes both spellings of a food type. "Food_1" is split at the underscore,
    // and the pair 3 and 2 gives the same as Ingredient_2, so the order in the vector follows the
    // data.
    Assets().Add("Prefabs/Test/Station", R"({"name": "Station", "children": [
        {"name": "Cell", "components": [{"type": "Image"},
          {"type": "ItemHolderCell", "cellType": "DragAndDrop", "slotType": "PlateSlot",
           "acceptedFoodTypeDatas": ["Food_1", {"foodTypePart1": 3, "foodTypePart2": 2}]}]},
        {"name": "Place", "components": [{"type": "LocationHolder", "acceptedTypeDatas": ["Ingredient_4"],
                                          "spriteIndex": 2}]}]})");
    Assets().Add("Prefabs/Test/Kofte 2", R"({"name": "Kofte 2", "children": [
        {"name": "Item", "components": [{"type": "Image"},
          {"type": "BurnableItem", "initialFoodTypeID": "Food_1", "onHandScale": 1.25,
           "burnedSprite": "kofte_burned", "additionalServeSprites": ["a", "b"]}]}]})");
    GameObject* station = engine::Instantiate(engine::Resources::Load<GameObject>("Prefabs/Test/Station"));
    GameObject* item = engine::Instantiate(engine::Resources::Load<GameObject>("Prefabs/Test/Kofte 2"));
    ASSERT_TRUE(station && item);

    auto* holder = station->Find("Cell")->GetComponent<ItemHolderCell>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->cellType, DragAndDropCell::CellType::DragAndDrop);
    EXPECT_EQ(holder->slotType, SlotType::PlateSlot);
    EXPECT_EQ(holder->acceptedFoodTypeDatas,
              (std::vector<FoodTypeData>{FoodTypeData::Create(FoodType_Part1::Food, FoodType_Part2::_1),
                                         FoodTypeData::Create(FoodType_Part1::Ingredient, FoodType_Part2::_2)}));
    auto* place = station->Find("Place")->GetComponent<LocationHolder>();
    EXPECT_EQ(place->acceptedTypeDatas.size(), 1u);
    EXPECT_EQ(place->spriteIndex, 2);

    auto* kofte = item->Find("Item")->GetComponent<BurnableItem>();
    ASSERT_NE(kofte, nullptr);
    EXPECT_EQ(kofte->initialFoodTypeID, FoodTypeData::Create(FoodType_Part1::Food, FoodType_Part2::_1));
    // The data names only the initial type; the current one has to be set from it.
    EXPECT_EQ(kofte->currentTypeID, kofte->initialFoodTypeID);
    EXPECT_FLOAT_EQ(kofte->onHandScale, 1.25f);
    EXPECT_EQ(kofte->burnedSprite.name, "kofte_burned");
    EXPECT_EQ(kofte->additionalServeSprites.size(), 2u);
    // No level is authored: 1 is expected for an item from the template "Kofte 2", one less than
    // the number in its name.
    EXPECT_EQ(kofte->UpgradeLevelOfTheItem(), 1);
}

TEST_F(KitchenFieldsTest, AFoodTypeOfTheWrongShapeIsLoggedAndLeftAsItWas) {
    // Has to exist before the prefab is instantiated, as the message is logged during that call.
    engine::LogCapture logs;
    // A boolean is neither text nor a pair, so no entry is added and the list stays empty, while
    // the cell itself is still created.
    Assets().Add("Prefabs/Test/Bad", R"({"name": "Bad", "children": [
        {"name": "Cell", "components": [{"type": "Image"},
          {"type": "ItemHolderCell", "acceptedFoodTypeDatas": [true]}]}]})");
    GameObject* station = engine::Instantiate(engine::Resources::Load<GameObject>("Prefabs/Test/Bad"));
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->Find("Cell")->GetComponent<ItemHolderCell>()->acceptedFoodTypeDatas.empty());
    EXPECT_TRUE(logs.Contains("KitchenFields:"));
}
