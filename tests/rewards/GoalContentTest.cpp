// The shipped goal lists: each reads without a fault, is saved under the name the cloud packing
// expects, pays what its totals say, names only progress keys the game feeds and translates
// every text in English and Turkish; and, for each map whose kitchen is built, every goal can be
// reached with that kitchen's levels, foods, stations and upgrades. A map without its kitchen is
// skipped until its content lands.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/ContentLoader.h"
#include "data/FoodTypeMap.h"
#include "data/InteriorInfoList.h"
#include "data/InteriorTypeMap.h"
#include "data/ItemInfoList.h"
#include "data/LevelInfoList.h"
#include "data/SlotInfoList.h"
#include "data/SlotTypeMap.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Blueprints.h"
#include "engine/util/Format.h"
#include "kitchen/BurnableItemCell.h"
#include "kitchen/GarbageCell.h"
#include "kitchen/RollablePlateCell.h"
#include "kitchen/TapBoardCell.h"
#include "rewards/AchievementList.h"
#include "rewards/MissionList.h"
#include "support/game/SavedStateFixture.h"

namespace {

using engine::Format;

// The keys the game feeds to each kind of list.
const std::set<std::string> kGeneralKeys = {
    "loginfacebook", "compMap",    "comp3StarMap", "unlockedMap",    "diff3Star",   "earnedCoin",
    "mapReward",     "spendKitchenOrInterior",     "reachedLevel",   "sendGift",    "receiveGift",
    "fortuneWheel",  "generalDispose",             "generalBurn",    "lostCustomers", "servedDrink",
    "dayStreak",     "dailyEarn",  "3star",        "served",         "nonserved",   "completedlevels"};
// These keys stand alone in a map's own list. Keys that carry a name, such as "serve_" plus a
// food, are admitted by their prefix in the map test instead, so a new food or upgrade needs no
// entry here.
const std::set<std::string> kMapKeys = {"itemburned", "dispose", "roll", "tap", "3star", "served", "nonserved",
                                        "completedlevels", "upgrade_all", "upgrade_all_interiors"};
// Compared with what is left of a mission key once its "Map01_" style prefix is cut off; "serve_"
// keys are again admitted by prefix.
const std::set<std::string> kMapMissionKeys = {"earnCoin", "dispose", "upgrade"};
// Common missions belong to no map, so their keys are compared whole, with no map prefix to cut.
const std::set<std::string> kCommonMissionKeys = {"Common_spin"};

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// never scanned. A prefix longer than the text gives false, and an empty prefix gives true.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class GoalContentTest : public SavedStateFixture {
protected:
    // The localization manager is static and would carry its language and texts from one test into
    // the next, so it is reset both here and in TearDown. Here the reset follows the switch to the
    // shipped assets.
    void SetUp() override {
        SavedStateFixture::SetUp();
        UseShippedAssets();
        engine::LocalizationManager::Reset();
    }
    void TearDown() override {
        SavedStateFixture::TearDown();
        engine::LocalizationManager::Reset();
    }

    // Loads a list and fails the test if the load logged an error. A list that comes back is no
    // proof by itself, because the loader drops a faulty goal and returns the rest. The result can
    // still be null, since the checks here don't stop the test; callers assert on it before use.
    template <class List>
    std::shared_ptr<List> LoadCleanly(const std::string& path) {
        // Cleared first so that the error count below belongs to this load alone.
        Logs().Clear();
        std::shared_ptr<List> list = AchievementList::LoadList<List>(path);
        EXPECT_NE(list, nullptr) << path;
        EXPECT_EQ(Logs().ErrorCount(), 0) << path << ": a goal was left out";
        return list;
    }

    // Totals, rewards and texts of any list.
    void CheckList(const AchievementList& list, const std::string& path) {
        // The totals are recounted on a copy, because the list's own stored totals are the other
        // side of the comparison.
        AchievementList recounted;
        recounted.Clone(list);
        recounted.UpdateRewardTotals();
        EXPECT_EQ(list.totalCoins, recounted.totalCoins) << path;
        EXPECT_EQ(list.totalDiamonds, recounted.totalDiamonds) << path;
        for (const Achievement& goal : list.achievements) {
            const std::string id = goal.id.value_or("?");
            // The loop below dereferences the rewards, so this must be an assertion that stops. It
            // leaves only CheckList: the remaining goals of this list go unchecked, but the
            // calling test goes on.
            ASSERT_TRUE(goal.rewards && !goal.rewards->empty()) << path << ": " << id << " pays nothing";
            // A repeated currency shows up as a failed insert: rewards of 100 coins and 50 coins
            // on one goal fail at the second entry.
            std::set<MoneyType> currencies;
            for (const Reward& reward : *goal.rewards) {
                EXPECT_GT(reward.amount, 0) << path << ": " << id;
                EXPECT_TRUE(currencies.insert(reward.type).second) << path << ": " << id << " pays a currency twice";
            }
            ASSERT_TRUE(goal.messageKey) << path << ": " << id;
            // Each text is looked up per language, so a key present only in English fails in the
            // Turkish round. Turkish is still the current language when the loop ends.
            for (const char* language : {"English", "Turkish"}) {
                engine::LocalizationManager::SetCurrentLanguage(language);
                std::string text;
                EXPECT_TRUE(engine::LocalizationManager::TryGetTranslation(*goal.messageKey, text) && !text.empty())
                    << language << " lacks " << *goal.messageKey;
                // Message parameters are translation keys themselves, not finished words, so each
                // one needs its own text in both languages.
                for (const std::string& parameter : goal.messageParameters)
                    EXPECT_TRUE(engine::LocalizationManager::TryGetTranslation(parameter, text) && !text.empty())
                        << language << " lacks " << parameter;
                // An opening brace left in the finished message means a placeholder was not
                // filled, for example "{1}" in a text whose goal carries a single parameter.
                EXPECT_EQ(goal.GetMessage().find('{'), std::string::npos) << language << ": " << goal.GetMessage();
            }
        }
    }
};

TEST_F(GoalContentTest, TheAccountWideListNamesOnlyKeysTheGameFeeds) {
    auto list = LoadCleanly<AchievementList>("Data/Common/GeneralAchievementList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->listName, "General");
    CheckList(*list, "General");
    for (const Achievement& goal : list->achievements) EXPECT_TRUE(kGeneralKeys.contains(*goal.key)) << *goal.key;
}

TEST_F(GoalContentTest, TheMissionListsDealDifferentMissionsWithKeysOfTheirOwnSource) {
    auto own = LoadCleanly<MissionList>("Data/Common/MissionList");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->listName, "Mission");
    auto common = LoadCleanly<MissionList>("Data/Common/RandomDailyMissions");
    ASSERT_NE(common, nullptr);
    CheckList(*common, "RandomDailyMissions");
    // One set collects the ids of the common list and of all the map lists, so an id used in two
    // different lists fails just like one repeated within a list.
    std::set<std::string> ids;
    for (const Achievement& mission : common->achievements) {
        EXPECT_TRUE(kCommonMissionKeys.contains(*mission.key)) << *mission.key;
        EXPECT_TRUE(ids.insert(*mission.id).second) << *mission.id;
    }
    // The D2 format pads the number to two digits, giving Map01 to Map21, as the content folders
    // are named.
    for (int map = 1; map <= 21; ++map) {
        const std::string path = Format("Data/Map{0:D2}/MissionList", map);
        auto list = LoadCleanly<MissionList>(path);
        // A missing list ends the whole test here, so the maps after it are not looked at in that
        // run.
        ASSERT_NE(list, nullptr);
        CheckList(*list, path);
        EXPECT_GE(list->achievements.size(), 3u) << path;
        const std::string prefix = Format("Map{0:D2}_", map);
        for (const Achievement& mission : list->achievements) {
            EXPECT_TRUE(ids.insert(*mission.id).second) << *mission.id << " is dealt by two lists";
            // Must hold before the cut below: without the prefix, substr would drop the wrong
            // characters, or throw on a key shorter than the prefix. "Map03_earnCoin" passes for
            // map 3 and leaves "earnCoin".
            ASSERT_TRUE(StartsWith(*mission.key, prefix)) << *mission.key;
            const std::string rest = mission.key->substr(prefix.size());
            EXPECT_TRUE(kMapMissionKeys.contains(rest) || StartsWith(rest, "serve_")) << *mission.key;
        }
    }
    EXPECT_GE(ids.size(), 3u) << "three slots need three different missions";
}

// ---------------------------------------------------------------------------------------------
// Each map's list against its kitchen

// What one map's content offers its goals.
struct Kitchen {
    int levels = 0;
    // Summed over all the levels, so it counts the customers met when each level is played once.
    int customers = 0;
    // Counts foods, not customers: a customer whose two accepted items both contain one food adds
    // 2 to it.
    std::map<std::string, int> ordered;   // food type text to how often the levels order it
    // Foods, slots and interiors share this map, because an "upgrade_" key doesn't tell which of
    // the three it means. Levels start at 1, so an entry of 4 allows three upgrades and an entry
    // of 1 allows none.
    std::map<std::string, int> topLevel;  // upgrade name to its highest level
    int upgradeAll = 0;                   // the highest "upgrade_all" and "upgrade_all_interiors"
    int upgradeAllInteriors = 0;
    bool garbage = false;
    bool burns = false;
    bool rolls = false;
    bool taps = false;
};

// The highest upgrade level of a content row: 4 at most, and no more than the row's values.
int TopLevel(const std::vector<int>& values) { return std::clamp(static_cast<int>(values.size()), 1, 4); }

// Gathers what a map's content allows, for Unreachable to compare goals with. A missing level list
// is what marks a kitchen as not built, and gives null. The other lists may be absent one by one:
// each then adds nothing, and the map is still checked.
std::unique_ptr<Kitchen> ReadKitchen(int map) {
    const std::string folder = Format("Data/Map{0:D2}/", map);
    const auto* levels = ContentLoader::Load<LevelInfoList>(folder + "LevelInfoList");
    if (!levels) return nullptr;
    auto kitchen = std::make_unique<Kitchen>();
    kitchen->levels = static_cast<int>(levels->LevelList.size());
    for (const auto& level : levels->LevelList)
        for (const CustomerData& customer : level->CustomerDatas) {
            ++kitchen->customers;
            for (const ItemData& item : customer.AcceptedItems)
                for (const FoodTypeData& food : item.NewItemTypesEnum) ++kitchen->ordered[food.ToString()];
        }

    const auto* foods = ContentLoader::Load<FoodTypeMap>(folder + "FoodTypeMap");
    const auto* slots = ContentLoader::Load<SlotTypeMap>(folder + "SlotTypeMap");
    const auto* interiors = ContentLoader::Load<InteriorTypeMap>(folder + "InteriorTypeMap");
    const auto* items = ContentLoader::Load<ItemInfoList>(folder + "ItemInfoList");
    const auto* slotRows = ContentLoader::Load<SlotInfoList>(folder + "SlotInfoList");
    const auto* interiorRows = ContentLoader::Load<InteriorInfoList>(folder + "InteriorInfoList");
    // Steps are upgrades, that is the top level minus 1. Foods and slots add to the first sum and
    // interiors to the second, since "upgrade_all" and "upgrade_all_interiors" are separate goals.
    int kitchenSteps = 0;
    int interiorSteps = 0;
    if (foods)
        for (const auto& entry : foods->foodTypeEntries) {
            // An entry with no matching row stays at level 1. It is still recorded, so a goal on
            // it is reported as going up 0 levels, not as an unknown upgrade.
            int top = 1;
            // The row's number of values gives the top level: none or one gives 1, three give 3,
            // six are cut to 4. A row marked as not upgradable is passed over and leaves the food
            // at level 1. If several rows match, the last one decides.
            if (items)
                for (const auto& row : items->ItemInfos)
                    if (row->ItemFoodType == entry->foodData && !row->isNonUgradable) top = TopLevel(row->FirstDetail);
            kitchen->topLevel[entry->foodData.ToString()] = top;
            kitchenSteps += top - 1;
        }
    if (slots)
        for (const auto& entry : slots->slotTypeEntries) {
            int top = 1;
            if (slotRows)
                for (const auto& row : slotRows->SlotInfos)
                    if (row->SlotType == entry->slotType) top = TopLevel(row->FirstDetail);
            kitchen->topLevel[ToString(entry->slotType)] = top;
            kitchenSteps += top - 1;
        }
    if (interiors)
        for (const auto& entry : interiors->interiorTypeEntries) {
            int top = 1;
            if (interiorRows)
                for (const auto& row : interiorRows->InteriorInfos)
                    if (row->ItemType == entry->interiorItemType) top = TopLevel(row->FirstDetail);
            kitchen->topLevel[ToString(entry->interiorItemType)] = top;
            interiorSteps += top - 1;
        }
    // Counted from the info rows, not from the type entries. A food row that can't be upgraded
    // counts here too, though it adds no steps, and so pulls the average below down.
    const int kitchenRows = (slotRows ? static_cast<int>(slotRows->SlotInfos.size()) : 0) +
                            (items ? static_cast<int>(items->ItemInfos.size()) : 0);
    const int interiorCount = interiorRows ? static_cast<int>(interiorRows->InteriorInfos.size()) : 0;
    // Both divisions drop the remainder, so the result reaches 1 only when the rows average three
    // full steps, the way from level 1 to level 4. With 10 rows, 30 steps give 3 and then 1, while
    // 29 steps give 2 and then 0. No rows gives 0 and avoids dividing by zero.
    kitchen->upgradeAll = kitchenRows ? kitchenSteps / kitchenRows / 3 : 0;
    kitchen->upgradeAllInteriors = interiorCount ? interiorSteps / interiorCount / 3 : 0;

    // The stations, from the kitchen scene built apart (no lifecycle runs).
    const auto* scene = engine::Resources::Load<engine::TextAsset>(Format("Scenes/Map{0:D2}", map));
    if (scene) {
        // The last argument turns parse exceptions off. A scene that can't be parsed is then no
        // object, so the loop is skipped and the four station flags stay false.
        const engine::Json data = engine::Json::parse(scene->text, nullptr, false);
        if (data.is_object() && data.contains("objects"))
            for (const engine::Json& object : data["objects"]) {
                auto description = std::make_shared<engine::Json>(object);
                auto tree = engine::Blueprints::BuildDetached(object.value("name", std::string("GameObject")),
                                                              engine::Blueprints::FromJson(description, "Scenes"));
                // A flag stays true once one scene object holds the cell, and the || then spares
                // the search in later trees. Each tree is dropped at the end of its round, so only
                // the flags are kept.
                kitchen->garbage = kitchen->garbage || !tree->GetComponentsInChildren<GarbageCell>(true).empty();
                kitchen->burns = kitchen->burns || !tree->GetComponentsInChildren<BurnableItemCell>(true).empty();
                kitchen->rolls = kitchen->rolls || !tree->GetComponentsInChildren<RollablePlateCell>(true).empty();
                kitchen->taps = kitchen->taps || !tree->GetComponentsInChildren<TapBoardCell>(true).empty();
            }
    }
    // A plate that rolls may also come from a deck: its item template is the rolling plate.
    if (foods)
        for (const auto& entry : foods->foodTypeEntries) {
            const auto* templ =
                engine::Resources::Load<engine::GameObject>(Format("Prefabs/Map{0:D2}/{1} 1", map, entry->prefabName));
            // A food without a template under this name leaves the flag as the scene set it.
            kitchen->rolls = kitchen->rolls || (templ && !templ->GetComponentsInChildren<RollablePlateCell>(true).empty());
        }
    return kitchen;
}

// Why the goal cannot be reached in the kitchen, or "".
std::string Unreachable(const Achievement& goal, const Kitchen& k, const std::string& key) {
    // The key is passed apart from the goal because a mission's own key carries the map prefix,
    // which the caller cuts off first. The checks run from exact names to prefixes, and their
    // order matters.
    const int need = goal.requiredValue;
    // A level counts once towards these goals. With 40 levels a goal of 40 passes, while 41
    // returns "needs 41 levels, the map has 40".
    if (key == "completedlevels" || key == "3star")
        return need <= k.levels ? "" : Format("needs {0} levels, the map has {1}", need, k.levels);
    if (key == "served" || key == "nonserved")
        return need <= k.customers ? "" : Format("needs {0} customers, the levels have {1}", need, k.customers);
    if (StartsWith(key, "serve_")) {
        // 6 is the length of "serve_". What follows must equal the food's ToString text, the key
        // under which ReadKitchen counted the orders.
        const std::string food = key.substr(6);
        auto it = k.ordered.find(food);
        if (it == k.ordered.end()) return "no level orders " + food;
        return need <= it->second ? "" : Format("the levels order {0} {1} times", food, it->second);
    }
    // This and the interiors check must come before the "upgrade_" prefix below, which would also
    // match them and look for an upgrade named "all" or "all_interiors".
    if (key == "upgrade_all") return need <= k.upgradeAll ? "" : Format("upgrade_all reaches {0}", k.upgradeAll);
    if (key == "upgrade_all_interiors")
        return need <= k.upgradeAllInteriors ? "" : Format("upgrade_all_interiors reaches {0}", k.upgradeAllInteriors);
    if (StartsWith(key, "upgrade_")) {
        auto it = k.topLevel.find(key.substr(8));
        if (it == k.topLevel.end()) return "the map has no upgrade " + key.substr(8);
        // The goal counts upgrades, not levels: a top level of 4 passes a goal of 3 and fails one
        // of 4.
        return need <= it->second - 1 ? "" : Format("{0} goes up {1} levels", key.substr(8), it->second - 1);
    }
    // The bare "upgrade" key names no item, so one possible step on any food, slot or interior is
    // enough.
    if (key == "upgrade") {
        int steps = 0;
        for (const auto& [name, top] : k.topLevel) steps += top - 1;
        return steps > 0 ? "" : "the map has nothing to upgrade";
    }
    // For the four station keys it matters only that the station exists; the required value is not
    // compared with anything.
    if (key == "dispose") return k.garbage ? "" : "the kitchen has no garbage bin";
    if (key == "itemburned") return k.burns ? "" : "nothing burns in the kitchen";
    if (key == "roll") return k.rolls ? "" : "the kitchen has no rolling plate";
    if (key == "tap") return k.taps ? "" : "the kitchen has no tap board";
    // Coins are taken as reachable in any kitchen, whatever the amount.
    if (key == "earnCoin") return "";
    // Reached by a key that no rule above knows, so a new kind of goal fails here until it gets
    // its own check.
    return "the game feeds no key " + key;
}

// Adds a map number to the shared fixture, so each map is a test of its own and can be skipped or
// fail alone.
class MapGoalContentTest : public GoalContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapGoalContentTest, EveryGoalOfTheMapCanBeReachedInItsKitchen) {
    const int map = GetParam();
    const std::string path = Format("Data/Map{0:D2}/AchievementList", map);
    auto list = LoadCleanly<AchievementList>(path);
    ASSERT_NE(list, nullptr);
    // The saved name starts with a small letter, "map01", unlike the folder "Map01".
    EXPECT_EQ(list->listName, Format("map{0:D2}", map)) << "the name the cloud packing saves it under";
    CheckList(*list, path);
    for (const Achievement& goal : list->achievements)
        EXPECT_TRUE(kMapKeys.contains(*goal.key) || StartsWith(*goal.key, "serve_") || StartsWith(*goal.key, "upgrade_"))
            << *goal.key;

    // The rewards, texts and keys are checked before this point, so they are covered for maps
    // without a kitchen too. The skip returns from the test, but failures already recorded still
    // count.
    std::unique_ptr<Kitchen> kitchen = ReadKitchen(map);
    if (!kitchen) GTEST_SKIP() << Format("Map{0:D2} has no kitchen yet; its goals are checked once it has", map);
    for (const Achievement& goal : list->achievements) {
        const std::string why = Unreachable(goal, *kitchen, *goal.key);
        // The reason itself is compared with the empty string, so a failure prints why the goal is
        // out of reach, and the loop goes on to the next goal.
        EXPECT_EQ(why, "") << path << ": " << *goal.id;
    }
    auto missions = LoadCleanly<MissionList>(Format("Data/Map{0:D2}/MissionList", map));
    ASSERT_NE(missions, nullptr);
    const std::string prefix = Format("Map{0:D2}_", map);
    for (const Achievement& mission : missions->achievements) {
        // The cut relies on the key starting with the map's prefix, which the mission list test
        // above asserts for these same lists.
        const std::string why = Unreachable(mission, *kitchen, mission.key->substr(prefix.size()));
        EXPECT_EQ(why, "") << "mission " << *mission.id;
    }
}

// The end of the range is left out, so this runs maps 1 to 21. The name function turns 7 into
// "Map07", which makes a single map easy to pick with a test filter.
INSTANTIATE_TEST_SUITE_P(Maps, MapGoalContentTest, ::testing::Range(1, 22),
                         [](const ::testing::TestParamInfo<int>& info) { return Format("Map{0:D2}", info.param); });

// Map 1's kitchen is built: its check must not be skipped.
TEST_F(GoalContentTest, MapOneHasItsKitchen) {
    std::unique_ptr<Kitchen> kitchen = ReadKitchen(1);
    // A null here would make the map test skip instead of fail, so a lost level list would
    // otherwise go unnoticed.
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->levels, 40);
    EXPECT_TRUE(kitchen->garbage);
    EXPECT_TRUE(kitchen->burns);
    EXPECT_EQ(kitchen->upgradeAll, 0) << "Map 1 cannot reach a full kitchen upgrade, so its list holds none";
    // 1 means the interior rows average three steps each, so an "upgrade_all_interiors" goal of 1
    // can be met.
    EXPECT_EQ(kitchen->upgradeAllInteriors, 1);
}

}  // namespace
