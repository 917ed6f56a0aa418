// The content tables of maps 2 to 13 as shipped: they load into the per-map holder, their levels
// grow, their foods open at the levels that teach them, the first customers of each taught level
// order what its tutorial walks through, the machines the tutorials name have names, and the
// upgrades can be paid for by playing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/ContentLoader.h"
#include "data/DataManager.h"
#include "data/FoodTypeMap.h"
#include "data/InteriorInfoList.h"
#include "data/ItemInfoList.h"
#include "data/LevelBasedUpgradeInfo.h"
#include "data/LevelInfoList.h"
#include "data/SlotInfoList.h"
#include "data/SlotTypeMap.h"
#include "engine/util/Format.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "support/game/LevelShape.h"
#include "support/game/SavedStateFixture.h"
#include "support/MapsWithAKitchen.h"

namespace {

using K = FoodType_Part1;
using Dish = std::vector<FoodTypeData>;

FoodTypeData F(K kind, int variant) { return {kind, static_cast<FoodType_Part2>(variant)}; }

// Food types in the order of their texts, for ordered sets and maps.
struct ByText {
    bool operator()(const FoodTypeData& a, const FoodTypeData& b) const { return a.ToString() < b.ToString(); }
};
using Foods = std::set<FoodTypeData, ByText>;
using Unlocks = std::map<FoodTypeData, int, ByText>;

// The orders a taught level's list walks through: its first customer's dish, and for lists
// that wait for a second customer, that customer's dish.
struct TaughtLevel {
    int map;
    int level;
    std::vector<Dish> customers;
    Dish alsoUsed = {};  // foods the list handles that no order names (what the tap board chops, the fryer fries)
    // The first customer's parts with toppings of their own: each the part, then what lies in it.
    std::vector<Dish> toppedParts = {};
    std::vector<Dish> alsoOrdered = {};  // the dishes the first customer orders after the first one
};

const FoodTypeData P0 = F(K::Plate, 0), P1 = F(K::Plate, 1), D0 = F(K::Drink, 0);
const FoodTypeData B0 = F(K::BurnablePlate, 0), B1 = F(K::BurnablePlate, 1), B2 = F(K::BurnablePlate, 2);
const FoodTypeData R0 = F(K::ReadyToServe, 0), R1 = F(K::ReadyToServe, 1), S0 = F(K::SideFood, 0), S1 = F(K::SideFood, 1);
FoodTypeData Fo(int v) { return F(K::Food, v); }
FoodTypeData In(int v) { return F(K::Ingredient, v); }

const std::vector<TaughtLevel> kTaught = {
    {2, 1, {{P0, Fo(0)}, {D0}}},
    {2, 2, {{P0, Fo(0), In(0), In(1)}}},
    {2, 6, {{P0, Fo(1)}}},
    {2, 14, {{R0}}},
    {2, 18, {{R1}}},
    {2, 23, {{S0}}},
    {3, 1, {{B0, Fo(0)}, {D0}}},
    {3, 11, {{B0, Fo(2), In(0)}}},
    {3, 21, {{S0}}},
    {4, 1, {{P0, Fo(0), In(0)}, {R0}}},
    {4, 4, {{P0, Fo(1)}}},
    {4, 8, {{P1, In(2)}}},
    {4, 21, {{S0}}},
    {5, 1, {{P0, S0, In(5)}, {D0}}, {In(0)}},
    {5, 15, {{P1, S0, In(5), In(6), In(7), In(3)}}, {In(1), In(2)}},
    {5, 21, {{S1}}},
    {6, 1, {{B0, In(0), In(1)}, {R0}}},
    {6, 4, {{B1, In(0)}}},
    {6, 9, {{B2}}},
    {6, 13, {{P0, In(2), In(3), In(4)}}},
    {7, 1, {{P0, Fo(0), In(0)}, {D0}}},
    {7, 3, {{P0, Fo(0), In(1)}}},
    {7, 8, {{P1, Fo(1), In(0), In(1)}}},
    {7, 10, {{P0, Fo(0), In(0), In(2)}}},
    {7, 21, {{S0, In(3), In(0)}}},
    {8, 1, {{P0, Fo(0), In(0)}, {D0}}},
    {8, 8, {{P0, Fo(0), In(1)}}},
    {8, 11, {{P0, Fo(0), S0}}},
    {8, 15, {{P1, Fo(0), In(0), In(1)}}},
    {8, 21, {{P0, Fo(0), S1}}},
    {9, 1, {{P0, Fo(0)}, {R0}}},
    {9, 3, {{P0, Fo(0), In(0)}}},
    {9, 8, {{P1, Fo(1)}}},
    {9, 11, {{P0, Fo(0), In(1)}}},
    {9, 21, {{S0}}, {In(2)}},
    {10, 1, {{P0, Fo(0), In(0)}, {S0}}},
    {10, 4, {{P1, Fo(1)}}, {In(2)}},
    {10, 8, {{F(K::Plate, 2), Fo(1)}}},
    {10, 21, {{S1}}},
    {11, 1, {{B0, Fo(0), In(0)}, {D0}}},
    {11, 4, {{B0, Fo(1), In(0)}}},
    {11, 8, {{B1, Fo(0), In(0)}}},
    {11, 21, {{S0}}},
    {12, 1, {{P0, Fo(0)}}, {In(0)}, {{Fo(0), In(0)}}},
    {12, 2, {{P0, Fo(0), D0}}, {}, {{Fo(0), In(0)}}},
    {12, 4, {{P0, Fo(0), In(1)}}, {}, {{Fo(0), In(0)}}},
    {12, 12, {{P0, Fo(0), D0}}, {In(4)}, {{Fo(0), In(0)}, {D0, In(4)}}},
    {13, 1, {{B0, In(0), In(1)}}},
    {13, 2, {{R0}}},
    {13, 14, {{D0}}, {In(4)}},
    {14, 1, {{P0, Fo(0), Fo(1)}, {P0, Fo(1), Fo(0)}}},
    {14, 2, {{D0}}},
    {14, 8, {{P1, Fo(2)}}},
    {14, 12, {{P1, Fo(2), In(0)}}},
    {14, 15, {{P1, Fo(2), In(1)}}},
    {14, 16, {{F(K::Plate, 2), Fo(3)}}},
    {14, 20, {{P1, Fo(5), In(2)}}},
    {15, 1, {{B0, Fo(0)}, {S0}}},
    {15, 3, {{B0, Fo(0), Fo(1)}}},
    {15, 8, {{D0}}, {In(0), In(1)}},
    {15, 12, {{B1, Fo(0), Fo(2)}}},
    {15, 16, {{B0, Fo(0), Fo(1), Fo(2), In(2)}}},
    {16, 1, {{B0, Fo(0), In(0)}, {D0}}},
    {16, 15, {{S0}}},
    {17, 1, {{B0, In(0), In(1)}, {D0}}},
    {17, 4, {{P0, Fo(0)}}},
    {17, 10, {{S0}}},
    {17, 15, {{B1, In(0), In(2), In(3)}}},
    {18, 1, {{P1, Fo(0), In(0)}}},
    {18, 4, {{F(K::Plate, 2)}}},
    {18, 6, {{F(K::Plate, 2), In(3)}}},
    {18, 10, {{P0, Fo(1)}}},
    {18, 18, {{S1}}},
    {19, 1, {{P0, Fo(0)}}},
    {19, 2, {{P0, Fo(0), Fo(1)}}},
    {19, 3, {{D0}}},
    {19, 5, {{P0, Fo(0), Fo(1), In(0)}}},
    {19, 13, {{S0}}},
    {20, 1, {{P0, Fo(0)}, {D0}}},
    {20, 3, {{P0, Fo(0), In(0)}}},
    {20, 7, {{P0, Fo(0), In(1)}}},
    {20, 10, {{Fo(1)}}},
    {20, 13, {{P0, Fo(0), In(2)}}},
    {21, 1, {{P0, B0}}, {Fo(0)}, {{B0, Fo(0)}}, {{D0}}},
    {21, 5, {{P0, B0, In(0)}}, {}, {{B0, Fo(0)}}},
    {21, 9, {{R0}}},
};

// The machines the tutorials point at by their slot: the cookers of the plates (maps 3 and 6),
// the tap board (maps 5 and 10), the rotisserie (map 8), the fryer (map 9), and the cooker and the
// holders its plates are set down on (maps 11, 13, 15 and 16), the drink machine fed by a drop (maps
// 13 and 15) and on Map 15 the tap board that chops what feeds it.
const std::map<int, std::vector<SlotType>> kNamedSlots = {
    {3, {SlotType::Cooker_0}}, {5, {SlotType::TapBoard_0}}, {6, {SlotType::Cooker_0}}, {8, {SlotType::Cooker_0}},
    {9, {SlotType::Fryer}}, {10, {SlotType::TapBoard_0}}, {11, {SlotType::Cooker_0, SlotType::PlateSlot_0}},
    {12, {SlotType::TapBoard_0}}, {13, {SlotType::Cooker_0, SlotType::PlateSlot_0, SlotType::DrinkMachine}},
    {15, {SlotType::Cooker_0, SlotType::PlateSlot_0, SlotType::TapBoard_0, SlotType::DrinkMachine}},
    {16, {SlotType::Cooker_0, SlotType::PlateSlot_0}}};


class KitchenContentTest : public SavedStateFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        UseShippedAssets();
    }
    std::string Folder() const { return engine::Format("Map{0:D2}", GetParam()); }
    template <class T>
    const T& Table(const std::string& name, const std::string& folder = "") {
        std::string error;
        const T* table = ContentLoader::Load<T>("Data/" + (folder.empty() ? Folder() : folder) + "/" + name, &error);
        if (!table) {
            ADD_FAILURE() << error;
            static const T empty{};
            return empty;
        }
        return *table;
    }
    Unlocks UnlockLevels() {
        Unlocks unlock;
        for (const auto& row : Table<LevelBasedUpgradeInfo>("LevelBasedUpgradables").LevelBasedItems)
            unlock[row->ItemType] = row->itemValue;
        return unlock;
    }
};

TEST_P(KitchenContentTest, TheMapLoadsIntoItsHolderWithEveryFoodNamedAndPriced) {
    DataManager data;
    ASSERT_TRUE(data.SetTheData(GetParam()));
    ASSERT_TRUE(data.levelInfoList);
    EXPECT_EQ(data.levelInfoList->LevelList.size(), 40u);
    Foods priced;
    for (const auto& row : data.itemInfoList->ItemInfos) {
        priced.insert(row->ItemFoodType);
        EXPECT_EQ(row->PriceInCoins.size(), row->FirstDetail.size()) << row->ItemFoodType.ToString();
        EXPECT_FALSE(data.GetFoodTypeString(row->ItemFoodType).empty()) << row->ItemFoodType.ToString();
    }
    for (const auto& [food, level] : UnlockLevels()) EXPECT_TRUE(priced.count(food)) << food.ToString();
    for (const auto& row : data.slotInfoList->SlotInfos) {
        EXPECT_EQ(row->SecondDetail.size(), row->FirstDetail.size());
        EXPECT_EQ(row->PriceInCoins.size(), row->FirstDetail.size());
        EXPECT_FALSE(data.GetSlotTypeString(row->SlotType).empty()) << ToString(row->SlotType);
    }
    for (const auto& row : data.interiorInfoList->InteriorInfos)
        EXPECT_FALSE(data.GetInteriorItemTypeString(row->ItemType).empty());
    if (auto it = kNamedSlots.find(GetParam()); it != kNamedSlots.end()) {
        for (SlotType slot : it->second) EXPECT_FALSE(data.GetSlotTypeString(slot).empty()) << ToString(slot);
    }
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

TEST_P(KitchenContentTest, LevelsGrowAndOrderOnlyWhatIsOpen) {
    const Unlocks unlock = UnlockLevels();
    std::vector<std::string> folders{Folder()};
    if (GetParam() == 6 || GetParam() == 9) folders.push_back(Folder() + "_Test");
    for (const std::string& folder : folders) {
        const auto& levels = Table<LevelInfoList>("LevelInfoList", folder).LevelList;
        ASSERT_NO_FATAL_FAILURE(ExpectTheLevelsGrow(levels, folder));
        for (size_t i = 0; i < levels.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            for (const CustomerData& customer : levels[i]->CustomerDatas)
                for (const ItemData& item : customer.AcceptedItems)
                    for (const FoodTypeData& food : item.NewItemTypesEnum) {
                        auto it = unlock.find(food);
                        ASSERT_NE(it, unlock.end()) << food.ToString();
                        EXPECT_LE(it->second, number) << folder << " level " << number << " orders " << food.ToString();
                    }
        }
    }
}

// The list of a taught level is its contract: its first customers order what it teaches, and
// what it brings new opens at that level.
TEST_P(KitchenContentTest, TaughtLevelsOrderWhatTheirTutorialsTeach) {
    const auto& levels = Table<LevelInfoList>("LevelInfoList").LevelList;
    ASSERT_EQ(levels.size(), 40u);
    const Unlocks unlock = UnlockLevels();
    Foods taughtBefore;
    int lists = 0;
    for (const TaughtLevel& taught : kTaught) {
        if (taught.map != GetParam()) continue;
        ++lists;
        SCOPED_TRACE(engine::Format("level {0}", taught.level));
        const LevelInfo& level = *levels[size_t(taught.level - 1)];
        ASSERT_GE(level.CustomerDatas.size(), taught.customers.size());
        for (size_t c = 0; c < taught.customers.size(); ++c) {
            const auto& items = level.CustomerDatas[c].AcceptedItems;
            const std::vector<Dish> more = c == 0 ? taught.alsoOrdered : std::vector<Dish>{};
            ASSERT_EQ(items.size(), 1u + more.size()) << "customer " << c + 1 << " orders " << 1 + more.size() << " dishes";
            EXPECT_EQ(items[0].NewItemTypesEnum, taught.customers[c]) << "customer " << c + 1;
            for (size_t d = 0; d < more.size(); ++d) EXPECT_EQ(items[d + 1].NewItemTypesEnum, more[d]) << "dish " << d + 2;
            if (c == 0) {
                std::vector<Dish> groups;
                for (const auto& group : items[0].ExtraItemTypeGroups) groups.push_back(group ? group->ItemTypesList : Dish{});
                EXPECT_EQ(groups, taught.toppedParts) << "the parts that carry toppings of their own";
            }
            for (const FoodTypeData& food : taught.customers[c]) {
                ASSERT_TRUE(unlock.count(food)) << food.ToString();
                if (!taughtBefore.count(food)) {
                    EXPECT_EQ(unlock.at(food), taught.level) << food.ToString();
                }
            }
        }
        for (const FoodTypeData& food : taught.alsoUsed) {
            ASSERT_TRUE(unlock.count(food)) << food.ToString();
            if (!taughtBefore.count(food)) {
                EXPECT_EQ(unlock.at(food), taught.level) << food.ToString();
            }
        }
        for (const Dish& dish : taught.alsoOrdered) {
            for (const FoodTypeData& food : dish) {
                ASSERT_TRUE(unlock.count(food)) << food.ToString();
                if (!taughtBefore.count(food)) {
                    EXPECT_EQ(unlock.at(food), taught.level) << food.ToString();
                }
            }
        }
        for (const Dish& dish : taught.customers) taughtBefore.insert(dish.begin(), dish.end());
        for (const Dish& dish : taught.alsoOrdered) taughtBefore.insert(dish.begin(), dish.end());
        taughtBefore.insert(taught.alsoUsed.begin(), taught.alsoUsed.end());
    }
    EXPECT_GT(lists, 0);
    // Every food of the map is taught by some list, and opens no later than the last of them.
    for (const auto& [food, level] : unlock) EXPECT_TRUE(taughtBefore.count(food)) << food.ToString() << " is taught";
}

TEST_P(KitchenContentTest, UpgradesAreAffordableByPlaying) {
    int upgrades = 0;
    auto add = [&](const std::vector<int>& prices) {
        for (size_t step = 1; step < prices.size(); ++step) upgrades += prices[step];
    };
    for (const auto& row : Table<ItemInfoList>("ItemInfoList").ItemInfos) add(row->PriceInCoins);
    for (const auto& row : Table<SlotInfoList>("SlotInfoList").SlotInfos) add(row->PriceInCoins);
    for (const auto& row : Table<InteriorInfoList>("InteriorInfoList").InteriorInfos) add(row->PriceInCoins);
    float twoStarCoins = 0.0f;
    for (const auto& level : Table<LevelInfoList>("LevelInfoList").LevelList)
        twoStarCoins += level->goalPrice * level->secondStarRatio;
    // Two-star play through the map pays for all of it with something left towards the next map,
    // and it is not a matter of a few levels.
    EXPECT_LE(upgrades, 0.9f * twoStarCoins);
    EXPECT_GE(upgrades, 0.7f * twoStarCoins);
}

TEST_P(KitchenContentTest, TheTestVariantComesOnlyForMapsSixAndNine) {
    auto general = std::make_shared<GeneralConfig>();
    general->Enabled = true;
    general->ABTestVariantId = 1;
    RemoteConfigContainer::SetConfig("general", general);
    DataManager test;
    ASSERT_TRUE(test.SetTheData(GetParam()));
    DataManager plain;
    RemoteConfigContainer::SetConfig("general", nullptr);
    ASSERT_TRUE(plain.SetTheData(GetParam()));
    const int testGoal = test.levelInfoList->LevelList[39]->goalPrice;
    const int plainGoal = plain.levelInfoList->LevelList[39]->goalPrice;
    if (GetParam() == 6 || GetParam() == 9) EXPECT_LT(testGoal, plainGoal);
    else EXPECT_EQ(testGoal, plainGoal);
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, KitchenContentTest, ::testing::ValuesIn(MapsWithAKitchen(2)),
                         [](const ::testing::TestParamInfo<int>& info) { return engine::Format("Map{0:D2}", info.param); });

}  // namespace
