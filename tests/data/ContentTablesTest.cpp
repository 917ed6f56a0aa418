/*
 * Loads JSON content tables through ContentLoader and pins down what happens to their rows
 * afterwards. Assets are added under a resource path, loaded into typed tables, then copied or
 * searched. The copy rules differ between types: some fields are shared, some are duplicated and
 * some fall back to defaults, and a caller changing a copy depends on knowing which. The remaining
 * tests cover lookups that find nothing, the wording of load errors, and the map requirements
 * table that is kept once it has loaded.
 */
#include <gtest/gtest.h>

#include "data/ContentLoader.h"
#include "data/CustomerData.h"
#include "data/GiftList.h"
#include "data/ItemData.h"
#include "data/ItemInfo.h"
#include "data/ItemInfoList.h"
#include "data/LevelInfoList.h"
#include "data/MapRequirementsInfo.h"
#include "data/PrizeList.h"
#include "support/game/SavedStateFixture.h"

namespace {

using K = FoodType_Part1;
using V = FoodType_Part2;

class ContentTablesTest : public SavedStateFixture {};

TEST_F(ContentTablesTest, TableCloneSharesRowsInANewList) {
    AddFixtureMap(1);
    const ItemInfoList* loaded = ContentLoader::Load<ItemInfoList>("Data/Map01/ItemInfoList");
    ASSERT_TRUE(loaded);
    ItemInfoList copy;
    // Copies the list but not the rows: both lists point to the same row objects. Clearing the
    // copy leaves the loaded table with its row, while a change made inside a row would be visible
    // through both.
    copy.Clone(*loaded);
    ASSERT_EQ(copy.ItemInfos.size(), 1u);
    EXPECT_EQ(copy.ItemInfos[0].get(), loaded->ItemInfos[0].get());
    copy.ItemInfos.clear();
    EXPECT_EQ(loaded->ItemInfos.size(), 1u);
}

TEST_F(ContentTablesTest, LevelTableCopyKeepsTheDefaultWaitTimeChange) {
    AddFixtureMap(1);
    const LevelInfoList* loaded = ContentLoader::Load<LevelInfoList>("Data/Map01/LevelInfoList");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->firstLevelToLastCustomerWaitTimeChange, 25);
    LevelInfoList copy;
    copy.Clone(*loaded);
    // Clone leaves this one value out, so the copy shows the default 10 although the loaded table
    // says 25. The level rows and their star ratios do come across.
    EXPECT_EQ(copy.firstLevelToLastCustomerWaitTimeChange, 10);
    EXPECT_EQ(copy.LevelList.size(), 3u);
    EXPECT_FLOAT_EQ(copy.LevelList[0]->CustomerDatas[0].CustomerCreationTime, 1.5f);
    EXPECT_FLOAT_EQ(copy.LevelList[0]->secondStarRatio, 1.3f);
    EXPECT_FLOAT_EQ(copy.LevelList[0]->thirdStarRatio, 1.6f);
}

// A row read from its table keeps every field, also those its copy leaves out.
TEST_F(ContentTablesTest, LoadedItemRowsKeepTheirUpgradeFlagAndSharedLevels) {
    // The first row sets the flag and the second omits it, which must read as false. The second
    // row also names a type to upgrade together with it, Food_3.
    Assets().Add("Data/Rows/ItemInfoList", R"({"ItemInfos": [
        {"isNonUgradable": true, "ItemFoodType": {"foodTypePart1": 0, "foodTypePart2": 0}, "FirstDetail": [0]},
        {"ItemFoodType": {"foodTypePart1": 2, "foodTypePart2": 2}, "FirstDetail": [5, 6],
         "upgradeTogetherList": [{"foodTypePart1": 2, "foodTypePart2": 3}]}]})");
    const ItemInfoList* loaded = ContentLoader::Load<ItemInfoList>("Data/Rows/ItemInfoList");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->ItemInfos.size(), 2u);
    EXPECT_TRUE(loaded->ItemInfos[0]->isNonUgradable);
    EXPECT_FALSE(loaded->ItemInfos[1]->isNonUgradable);
    EXPECT_EQ(loaded->ItemInfos[1]->upgradeTogetherList, (std::vector<FoodTypeData>{{K::Food, V::_3}}));
}

TEST_F(ContentTablesTest, RowCopiesFollowTheirRules) {
    ItemInfo item;
    // This flag and upgradeTogetherList get values that differ from their defaults, because they
    // are the two fields the copy constructor drops. The copy shows false and an empty list, while
    // type, details and prices are carried over.
    item.isNonUgradable = true;
    item.ItemFoodType = {K::Food, V::_2};
    item.upgradeTogetherList = {{K::Food, V::_3}};
    item.FirstDetail = {10, 12};
    item.PriceInCoins = {0, 100};
    ItemInfo copy(item);
    EXPECT_FALSE(copy.isNonUgradable);
    EXPECT_TRUE(copy.upgradeTogetherList.empty());
    EXPECT_EQ(copy.ItemFoodType, item.ItemFoodType);
    EXPECT_EQ(copy.FirstDetail, item.FirstDetail);
    EXPECT_EQ(copy.PriceInCoins, item.PriceInCoins);

    ItemData data;
    // Goes through two levels of copying, since the customer's copy in turn copies its ItemData.
    // The type list is duplicated, so clearing it in the copy leaves both entries in the source.
    // The extra groups stay shared, so editing one group through either customer affects both.
    data.NewItemTypesEnum = {{K::Plate, V::_0}, {K::Food, V::_1}};
    data.ExtraItemTypeGroups = {std::make_shared<ItemTypeGroup>(FoodTypeData{K::Ingredient, V::_0})};
    CustomerData customer;
    customer.CustomerCreationTime = 4.0f;
    customer.AcceptedItems = {data};
    CustomerData customerCopy(customer);
    customerCopy.AcceptedItems[0].NewItemTypesEnum.clear();
    EXPECT_EQ(customer.AcceptedItems[0].NewItemTypesEnum.size(), 2u);  // new lists
    EXPECT_EQ(customerCopy.AcceptedItems[0].ExtraItemTypeGroups[0].get(),
              customer.AcceptedItems[0].ExtraItemTypeGroups[0].get());  // shared groups
}

TEST_F(ContentTablesTest, ExtraGroupSearch) {
    FoodTypeData butter{K::Ingredient, V::_0};
    ItemTypeGroup group(FoodTypeData{K::Food, V::_3});
    // A group built from a single type gets Plate_0 appended after it.
    EXPECT_EQ(group.ItemTypesList, (std::vector<FoodTypeData>{{K::Food, V::_3}, {K::Plate, V::_0}}));

    ItemData data;
    EXPECT_EQ(data.SearchItemInExtas(butter), -1);
    // Group 0 is empty, group 1 starts with Food_3, and groups 2 and 3 both start with the type
    // searched for. The search returns the index of the first match, 2.
    data.ExtraItemTypeGroups = {std::make_shared<ItemTypeGroup>(), std::make_shared<ItemTypeGroup>(FoodTypeData{K::Food, V::_3}),
                                std::make_shared<ItemTypeGroup>(butter), std::make_shared<ItemTypeGroup>(butter)};
    EXPECT_EQ(data.SearchItemInExtas(butter), 2);
    // A default FoodTypeData is Plate_0, which group 1 holds as its second entry. The result is
    // still -1, so the appended plate does not count as a match.
    EXPECT_EQ(data.SearchItemInExtas(FoodTypeData{}), -1);  // the empty first group is skipped
}

TEST_F(ContentTablesTest, GiftLookups) {
    // Has entries of type 0 and type 2 but none of type 1, which is the number for refer. The
    // second entry has an empty reward list.
    Assets().Add("Data/Common/GiftList", R"({"listOfPrizes": [
        {"type": 0, "rewardList": [{"type": 0, "amount": 50}, {"type": 1, "amount": 1}]},
        {"type": 2, "rewardList": []}]})");
    GiftList gifts;
    gifts.Clone(*ContentLoader::Load<GiftList>("Data/Common/GiftList"));
    ASSERT_TRUE(gifts.GetGift("trade"));
    // Names are matched with their exact case.
    EXPECT_EQ(gifts.GetGift("Trade"), nullptr);
    // A gift without an entry gives a null pointer here and an empty optional from
    // GetRandomReward, so callers have to test both results.
    EXPECT_EQ(gifts.GetGift("refer"), nullptr);
    EXPECT_FALSE(gifts.GetRandomReward("refer"));
    EXPECT_FALSE(gifts.GetRandomReward("signUp"));
    // The reward is picked at random, so the test draws repeatedly and accepts either listed
    // reward. It does not require both to turn up.
    for (int i = 0; i < 20; ++i) {
        std::optional<Reward> reward = gifts.GetRandomReward("trade");
        ASSERT_TRUE(reward);
        EXPECT_TRUE(*reward == Reward(MoneyType::Coin, 50) || *reward == Reward(MoneyType::Diamond, 1));
    }
}

TEST_F(ContentTablesTest, MalformedTableNamesFileAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Goes from the outermost failure to the innermost: invalid JSON, a root that is no object, a
    // missing member, a wrong value type, and a number outside the enumeration. The message is the
    // resource path, then the field path if there is one, then the reason. List positions count
    // from 0, so LevelList[1] is the second level.
    const Case cases[] = {
        {"{ not json", "Data/Map02/LevelInfoList: is not valid JSON"},
        {"[]", "Data/Map02/LevelInfoList: is not a JSON object"},
        {R"({"levels": []})", "Data/Map02/LevelInfoList: LevelList: is missing"},
        {R"({"LevelList": [{"goalPrice": 10, "CustomerDatas": []}, {"goalPrice": "ten", "CustomerDatas": []}]})",
         "Data/Map02/LevelInfoList: LevelList[1].goalPrice: expected an integer"},
        {R"({"LevelList": [{"goalPrice": 10, "CustomerDatas": [{"AcceptedItems": [{"NewItemTypesEnum":
            [{"foodTypePart1": 12, "foodTypePart2": 0}]}]}]}]})",
         "Data/Map02/LevelInfoList: LevelList[0].CustomerDatas[0].AcceptedItems[0].NewItemTypesEnum[0].foodTypePart1: "
         "names no value"},
    };
    for (const Case& c : cases) {
        // The cases use the same path with different text, so what an earlier case loaded has to
        // be dropped before the next text can be read.
        engine::Resources::UnloadAll();
        Assets().Add("Data/Map02/LevelInfoList", c.text);
        std::string error;
        EXPECT_EQ(ContentLoader::Load<LevelInfoList>("Data/Map02/LevelInfoList", &error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_EQ(ContentLoader::Load<LevelInfoList>("Data/Map03/LevelInfoList", &error), nullptr);
    EXPECT_EQ(error, "Data/Map03/LevelInfoList: is missing");
}

TEST_F(ContentTablesTest, MapRequirementLookups) {
    // Lists map 5 twice with different values. The lookups must return those of the first row,
    // such as 4000 coins and not 1.
    Assets().Add("Data/Common/MapRequirementsInfo", R"({"modifiers": [
        {"mapID": 5, "RequiredXP": 9, "RequiredCoin": 4000, "RequiredDiamond": 10, "XPMultiplier": 1.4},
        {"mapID": 5, "RequiredXP": 99, "RequiredCoin": 1, "RequiredDiamond": 1, "XPMultiplier": 9}]})");
    auto table = MapRequirementsInfo::Instance();
    ASSERT_TRUE(table);
    EXPECT_EQ(MapRequirementsInfo::Instance(), table);  // kept
    EXPECT_EQ(table->GetCoinByMapID(5), 4000);
    EXPECT_EQ(table->GetDiamondByMapID("Map05"), 10);
    EXPECT_EQ(table->GetXpByMapID(5), 9);
    EXPECT_FLOAT_EQ(table->GetModifierByMapID("Map05"), 1.4f);
    EXPECT_FALSE(table->IsMapUnderConstruction(5));
    // A map without a row counts as under construction.
    EXPECT_TRUE(table->IsMapUnderConstruction(6));

    Logs().Clear();
    // A failed lookup returns the neutral value 1 and logs an error. The three calls fail for map
    // 0, map 6 and a text without a map number, which makes the three errors counted below.
    EXPECT_EQ(table->GetCoinByMapID(0), 1);
    EXPECT_FLOAT_EQ(table->GetModifierByMapID(6), 1.0f);
    EXPECT_EQ(table->GetXpByMapID("Test"), 1);
    EXPECT_EQ(Logs().ErrorCount(), 3);
    EXPECT_TRUE(Logs().Contains("MapID is NOT valid!"));

    EXPECT_EQ(MapRequirementsInfo::ConvertStringMapIDToInt("Map07"), 7);
    EXPECT_EQ(MapRequirementsInfo::ConvertStringMapIDToInt("Map21"), 21);
    // A text without a readable number converts to 0, which the lookups above treat as an unknown
    // map.
    EXPECT_EQ(MapRequirementsInfo::ConvertStringMapIDToInt("Test"), 0);
    EXPECT_EQ(MapRequirementsInfo::ConvertStringMapIDToInt("MapX"), 0);
}

TEST_F(ContentTablesTest, MissingMapRequirementsAreRetried) {
    EXPECT_EQ(MapRequirementsInfo::Instance(), nullptr);
    EXPECT_TRUE(Logs().Contains("Missing file Resources/Data/Common/MapRequirementsInfo"));
    // A failed load is not remembered for good: once the resources are unloaded and the table
    // exists, the next call to Instance succeeds.
    engine::Resources::UnloadAll();
    Assets().Add("Data/Common/MapRequirementsInfo", R"({"modifiers": []})");
    EXPECT_NE(MapRequirementsInfo::Instance(), nullptr);
}

}  // namespace
