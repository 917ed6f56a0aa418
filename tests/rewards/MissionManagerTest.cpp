// The three daily-mission slots: filling them from the templates with a scripted draw, the
// 240-minute wait, emptying them by claim and refresh, the saved-key rule and the bound on
// redraws.
#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/FoodTypeData.h"
#include "data/SaveManager.h"
#include "data/StringSerializer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/DateTime.h"
#include "kitchen/GoalReports.h"
#include "rewards/MissionManager.h"
#include "rewards/MissionUpdateHelper.h"
#include "rewards/fixtures/GoalsFixture.h"

namespace {

using engine::DateTime;
using Status = Achievement::Status;

// Checks how the manager fills, saves, updates and empties its three mission slots, using template
// lists made in memory, a clock under test control and scripted draws instead of chance. Wake
// starts the manager, which restores and fills its slots at once, so saved records, slot times,
// owned maps and the script have to be ready before it. The tests then compare the slot ids, the
// saved text read back, the logs and the number of commits to the preference store. The key tests
// call a static method and need no manager.
class MissionManagerTest : public GoalsFixture {
protected:
    void SetUp() override {
        GoalsFixture::SetUp();
        // This list has no entries of its own. The missions come from the lists below and can be
        // looked up in it once they hold a slot.
        Assets().Add("Data/Common/MissionList", R"({"listName": "Mission"})");
        // All three share one key and differ in their id, which is what tells missions apart when
        // a drawn one is already held.
        AddList("Common/RandomDailyMissions", "RandomDailyMissions",
                {{.id = "spin_1", .key = "Common_spin", .required = 1, .coins = 100},
                 {.id = "spin_2", .key = "Common_spin", .required = 2, .coins = 200},
                 {.id = "spin_3", .key = "Common_spin", .required = 3, .diamonds = 1}});
        // The order matters: a map deals its missions one after another from a saved index, while
        // the common list is drawn from at random.
        AddList("Map01/MissionList", "Map01_Missions",
                {{.id = "m1_earn", .key = "Map01_earnCoin", .required = 300, .coins = 100},
                 {.id = "m1_pide", .key = "Map01_serve_Food_0", .required = 10, .coins = 100},
                 {.id = "m1_dispose", .key = "Map01_dispose", .required = 3, .coins = 50},
                 {.id = "m1_upgrade", .key = "Map01_upgrade", .required = 2, .diamonds = 1}});
        AddList("Map05/MissionList", "Map05_Missions", {{.id = "m5_earn", .key = "Map05_earnCoin", .required = 500}});
        AddList("Map09/MissionList", "Map09_Missions",
                {{.id = "m9_earn", .key = "Map09_earnCoin", .required = 500},
                 {.id = "m9_dispose", .key = "Map09_dispose", .required = 3}});
    }

    // A manager on a running Map01 with the daily spin and two of the map's missions drawn
    // ("spin_1", "m1_earn", "m1_pide"); none when another draw came.
    MissionManager* WakeOnMap01() {
        // An empty scene is enough, since the reports need only the name of a running map for
        // their keys.
        engine::SceneManager::RegisterScene("Map01", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Map01");
        // The first pair gives spin_1, the second hits it again and is discarded, and the two 1s
        // deal the map's first two missions.
        script = {0, 0, 0, 0, 1, 1};
        MissionManager* manager = Wake();
        const std::vector<std::string> expected{"spin_1", "m1_earn", "m1_pide"};
        EXPECT_EQ(Ids(*manager), expected);
        // ASSERT cannot be used in a function that returns a value, so a wrong draw gives null and
        // the caller has to stop the test.
        return Ids(*manager) == expected ? manager : nullptr;
    }

    // A manager whose draws come from the script (each value taken once); after the script the
    // draws go round their ranges.
    MissionManager* Wake() {
        engine::GameObject* go = engine::GameObject::Create("Missions");
        // The object stays inactive until the draw function is in place. Added to an active
        // object, the manager would wake and fill its slots before the script could take effect.
        go->SetActive(false);
        auto* manager = go->AddComponent<MissionManager>();
        // The lower bound is included and the upper one is not, so {0, 2} allows 0 and 1. Each
        // range asked for is kept for the tests to check.
        manager->random = [this](int min, int maxExclusive) {
            draws.push_back({min, maxExclusive});
            // After the script, one counter runs on through all ranges: {0, 2} and then {0, 3}
            // give 0 and 1. The lower limit of 1 avoids a division by zero for an empty range.
            if (script.empty()) return min + (rolling++ % std::max(1, maxExclusive - min));
            // Scripted values are returned as they are, so a script has to keep within the ranges
            // the manager asks for.
            const int value = script.front();
            script.pop_front();
            return value;
        };
        go->SetActive(true);
        return manager;
    }
    static std::vector<std::string> Ids(const MissionManager& manager) {
        std::vector<std::string> ids;
        // A slot without an id shows as "?", which differs from the id of a waiting slot.
        for (const Achievement& a : manager.GetAchievements()) ids.push_back(a.id.value_or("?"));
        return ids;
    }
    // Local time of the fixture's clock.
    void SetLocal(const DateTime& local) { clock->SetUtcTicks(local.Ticks() - kOffsetTicks); }
    static std::string Slots(const std::vector<std::string>& records) {
        // The records go in as raw XML without escaping, so they have to be well formed.
        std::string text = "<AchievementContainer><AchievementContainer>";
        for (const std::string& r : records) text += "<Achievement>" + r + "</Achievement>";
        return text + "</AchievementContainer></AchievementContainer>";
    }
    // The id is the one MissionManager::EmptySlotID stands for. A waiting slot names no key, as it
    // belongs to no mission.
    static std::string Waiting() { return "<id>empty</id><current>0</current><status>UNACCOMPLISHED</status>"; }

    std::deque<int> script;
    std::vector<std::pair<int, int>> draws;
    int rolling = 0;
};

TEST_F(MissionManagerTest, AFirstStartFillsAllThreeSlotsWithDifferentMissions) {
    // 0: random list, entry 0; 0 again, entry 0 (held: drawn again), 1 (map 1, deals entry 0).
    script = {0, 0, 0, 0, 1, 1};
    MissionManager* manager = Wake();
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"spin_1", "m1_earn", "m1_pide"}));
    // Entries 0 and 1 were dealt, so the saved index points to the next one, 2.
    EXPECT_EQ(SaveManager::GetLastMissionIndex("Map01"), 2);
    EXPECT_EQ(SaveManager::GetDailyMissionCount(), 2) << "raised once per fill, kept within 0..2";
    EXPECT_TRUE(manager->HasLoadedBefore);
    EXPECT_EQ(MissionManager::instance.Get(), manager);
    // Reading the saved text back shows that the fill reached the store and not only the manager's
    // memory.
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("Mission"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->data.size(), 3u);
    EXPECT_EQ(saved->data[1].key, "Map01_earnCoin");
    EXPECT_EQ(manager->GetListEntry("m1_earn")->requiredValue, 300) << "the list holds the slots";
}

TEST_F(MissionManagerTest, AnOwnerOfMapOneDrawsFromTwoSourcesWithEqualChance) {
    Wake();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0], (std::pair<int, int>{0, 2})) << "0 for the map-independent list, 1 for map 1";
}

TEST_F(MissionManagerTest, ADrawOfThreeDealsFromTheThirdOwnedMap) {
    // The purchases come before Wake because the manager gathers the owned maps when it starts.
    // Map 1 counts without one.
    SaveManager::SaveIsMapPurchased("Map05", true);
    SaveManager::SaveIsMapPurchased("Map09", true);
    // 0 stands for the common list and 1, 2, 3 for the owned maps 1, 5, 9, so each 3 asks for map
    // 9. It has only two missions, so the third request finds nothing new.
    script = {3, 3, 3};
    MissionManager* manager = Wake();
    EXPECT_EQ(manager->unlockedMaps, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(draws[0], (std::pair<int, int>{0, 4}));
    EXPECT_EQ(Ids(*manager)[0], "m9_earn");
    EXPECT_EQ(Ids(*manager)[1], "m9_dispose");
    EXPECT_EQ(SaveManager::GetLastMissionIndex("Map09"), 1) << "the third draw wrapped to entry 0 (held) and saved 1";
    EXPECT_EQ(manager->GetAchievements()[2].key, "Common_spin") << "its redraw took the map-independent list";
}

TEST_F(MissionManagerTest, AMapDealtToItsEndStartsAgainAtItsFirstMission) {
    // Map 1 has four missions at 0 to 3, so a saved 4 is one past the end and has to wrap to 0.
    SaveManager::SetLastMissionIndex("Map01", 4);
    script = {1};
    MissionManager* manager = Wake();
    EXPECT_EQ(Ids(*manager)[0], "m1_earn");
    // Only the first draw is scripted. The later slots may deal from map 1 again, so the index has
    // just a lower bound.
    EXPECT_GE(SaveManager::GetLastMissionIndex("Map01"), 1);
}

struct WaitCase {
    const char* name;
    int minutesLater;
    int secondsLater;
    bool refilled;
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class MissionWaitTest : public MissionManagerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(MissionWaitTest, AnEmptiedSlotIsRefilledOnlyAfterMoreThan240Minutes) {
    const WaitCase& c = GetParam();
    const DateTime emptied(2024, 3, 15, 10, 0, 0, engine::DateTimeKind::Local);
    SaveManager::SaveAchievements("Mission", Slots({Waiting(), Waiting(), Waiting()}));
    // Every slot gets the same time, so looking at slot 0 is enough below.
    for (int slot = 0; slot < 3; ++slot) SaveManager::SaveMissionTime(slot, emptied);
    SetLocal(emptied.AddMinutes(c.minutesLater).AddSeconds(c.secondsLater));
    MissionManager* manager = Wake();
    EXPECT_EQ(manager->GetAchievements()[0].id != MissionManager::EmptySlotID, c.refilled);
}

// Emptied at 10:00, a slot is due at 14:00:01 but not at 14:00:00. The wait must be exceeded, and
// the seconds count: cut to whole minutes, the two cases would look the same.
INSTANTIATE_TEST_SUITE_P(Waits, MissionWaitTest,
                         ::testing::Values(WaitCase{"At1400ItStillWaits", 240, 0, false},
                                           WaitCase{"At140001ItIsRefilled", 240, 1, true},
                                           WaitCase{"At1359ItStillWaits", 239, 0, false}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(MissionManagerTest, AClaimDatesOnlyItsOwnSlotAndARefreshMakesEveryWaitingSlotDue) {
    const DateTime now = DateTime::Now();
    SaveManager::SaveAchievements(
        "Mission", Slots({Waiting(), "<id>m1_dispose</id><current>3</current><key>Map01_dispose</key><status>ACCOMPLISHED</status>",
                          Waiting()}));
    // Ten minutes are far less than the wait, so Wake leaves both waiting slots as they are.
    for (int slot = 0; slot < 3; ++slot) SaveManager::SaveMissionTime(slot, now.AddMinutes(-10));
    MissionManager* manager = Wake();
    ASSERT_EQ(Ids(*manager), (std::vector<std::string>{"empty", "m1_dispose", "empty"}));
    EXPECT_EQ(manager->GetAchievements()[1].requiredValue, 3) << "restored from its template";

    // Claiming only returns the reward and the slot is emptied by a separate call. The claim has
    // to come first, because an emptied slot can no longer be found by its id.
    EXPECT_EQ(manager->ClaimReward("m1_dispose"), (Achievement::RewardTable{{MoneyType::Coin, 50}}));
    manager->EmptySlot("m1_dispose", now);
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"empty", "empty", "empty"}));
    EXPECT_EQ(SaveManager::GetMissionTime(1), now.ToBinary());
    EXPECT_EQ(SaveManager::GetMissionTime(0), now.AddMinutes(-10).ToBinary());

    // The empty id matches every waiting slot, so one call dates all three. Three days back is
    // well past the wait, so the next fill takes them all.
    manager->EmptySlot(MissionManager::EmptySlotID, now.AddDays(-3));
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(SaveManager::GetMissionTime(slot), now.AddDays(-3).ToBinary());
    manager->CheckAndFillMissionList();
    for (const Achievement& slot : manager->GetAchievements()) EXPECT_NE(slot.id, MissionManager::EmptySlotID);
}

TEST_F(MissionManagerTest, AFillAndAnEmptiedSlotAreEachOneSaveWithTheirCountsAndIndexes) {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    int commits = 0;
    // The store is shared and the listener refers to a local counter, so it has to be removed
    // before the test ends.
    store.SetCommitListener([&] { ++commits; });
    script = {0, 0, 0, 0, 1, 1};
    MissionManager* manager = Wake();
    EXPECT_EQ(commits, 1) << "three slots, the mission count and the map's index saved together";
    EXPECT_EQ(SaveManager::GetLastMissionIndex("Map01"), 2);

    commits = 0;
    manager->EmptySlot("m1_earn", DateTime::Now());
    EXPECT_EQ(commits, 1) << "the slot, its time and the count saved together";
    // The fill had brought the count to 2, and emptying one slot takes it down to 1.
    EXPECT_EQ(SaveManager::GetDailyMissionCount(), 1);
    store.SetCommitListener(nullptr);
}

TEST_F(MissionManagerTest, ASpinMissionNeedingTwoSpinsIsReachedOnTheSecondOnce) {
    SaveManager::SaveAchievements(
        "Mission", Slots({"<id>spin_2</id><current>0</current><key>Common_spin</key><status>UNACCOMPLISHED</status>",
                          Waiting(), Waiting()}));
    // Fresh times keep the two waiting slots from being refilled, so the spins can reach only the
    // first slot.
    for (int slot = 0; slot < 3; ++slot) SaveManager::SaveMissionTime(slot, DateTime::Now());
    MissionManager* manager = Wake();
    // Events from the start are taken out here, so the comparison below sees only what the spins
    // log.
    TakeAnalytics();
    MissionUpdateHelper::UpdateFortuneWheel();
    EXPECT_EQ(manager->GetAchievements()[0].status, Status::UNACCOMPLISHED);
    MissionUpdateHelper::UpdateFortuneWheel();
    // This third spin goes past the required 2 and must not report the mission as reached a second
    // time.
    MissionUpdateHelper::UpdateFortuneWheel();
    EXPECT_EQ(manager->GetAchievements()[0].status, Status::ACCOMPLISHED);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"custom Mission_Reached/spin_2/1"}));
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("Mission"));
    EXPECT_EQ(saved->data[0].status, Status::ACCOMPLISHED) << "every report saves";
    EXPECT_EQ(manager->GetAchievements()[1].currentValue, 0) << "a waiting slot is never updated";
}

TEST_F(MissionManagerTest, MissionClaimErrorsNameMissions) {
    MissionManager* manager = Wake();
    try {
        manager->ClaimReward("nothing");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Mission not found by ID: nothing");
    }
    // Nothing is scripted here, so the id is read from the slot instead of being assumed. A newly
    // filled mission is not accomplished yet and cannot be claimed.
    const std::string id = manager->GetAchievements()[0].id.value_or("");
    try {
        manager->ClaimReward(id);
        FAIL();
    } catch (const std::invalid_argument& error) {
        // The two spaces before "Status" belong to the message.
        EXPECT_EQ(std::string(error.what()), "Mission cannot be claimed, ID: " + id + "  Status: UNACCOMPLISHED");
    }
}

struct PathCase {
    const char* name;
    std::string key;
    std::string path;  // "" when refused
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class MissionPathTest : public GoalsFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MissionPathTest, OnlyCommonAndTheTwentyOneMapsNameAMissionList) {
    const PathCase& c = GetParam();
    // A refused key gives no value, which the next line compares as an empty path. The refusal
    // must be logged too.
    const std::optional<std::string> path = MissionManager::TemplateListPath(c.key);
    EXPECT_EQ(path.value_or(""), c.path);
    if (c.path.empty()) {
        EXPECT_TRUE(Logs().Contains("names no mission list; it is refused"));
    }
}

// The part before the underscore has to match as a whole: "Common" or "Map" with two digits from
// 01 to 21. A valid beginning such as "Map01/" is therefore not enough, while "Common" passes
// without an underscore.
INSTANTIATE_TEST_SUITE_P(
    Keys, MissionPathTest,
    ::testing::Values(PathCase{"Common", "Common_spin", "Data/Common/RandomDailyMissions"},
                      PathCase{"MapOne", "Map01_dispose", "Data/Map01/MissionList"},
                      PathCase{"MapTwentyOne", "Map21_earnCoin", "Data/Map21/MissionList"},
                      PathCase{"MapTwentyTwo", "Map22_dispose", ""},
                      PathCase{"MapWithoutItsZero", "Map1_dispose", ""},
                      PathCase{"ParentFolder", "../Secrets_spin", ""},
                      PathCase{"InsideAPath", "Map01/../../x_spin", ""},
                      PathCase{"AnotherWordWithMap", "MapXX_spin", ""},
                      PathCase{"NoUnderscore", "Common", "Data/Common/RandomDailyMissions"},
                      PathCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(MissionManagerTest, ASavedSlotNamingARefusedListWaitsForANewMission) {
    // The record claims to be accomplished, but its key is refused, so it becomes a waiting slot
    // and can pay nothing.
    SaveManager::SaveAchievements(
        "Mission", Slots({"<id>evil</id><current>5</current><key>../../Etc_spin</key><status>ACCOMPLISHED</status>",
                          Waiting(), Waiting()}));
    // With the current time saved, the refused slot also has to wait and is not filled during the
    // same start.
    for (int slot = 0; slot < 3; ++slot) SaveManager::SaveMissionTime(slot, DateTime::Now());
    MissionManager* manager = Wake();
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"empty", "empty", "empty"}));
    EXPECT_TRUE(Logs().Contains("MissionManager: the mission key \"../../Etc_spin\" names no mission list; it is refused"));
}

TEST_F(MissionManagerTest, TooFewDifferentMissionsLeaveASlotWaitingInsteadOfDrawingForever) {
    // These take the place of the lists from the set-up and leave two different missions for three
    // slots.
    AddList("Common/RandomDailyMissions", "RandomDailyMissions", {{.id = "spin_1", .key = "Common_spin", .required = 1}});
    AddList("Map01/MissionList", "Map01_Missions", {{.id = "m1_earn", .key = "Map01_earnCoin", .required = 300}});
    script = {0, 0, 1};
    MissionManager* manager = Wake();
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"spin_1", "m1_earn", "empty"}));
    EXPECT_TRUE(Logs().Contains("MissionManager: too few different missions to fill slot 2"));
    // Once both missions are held, further draws can only repeat them. The limit shows that the
    // manager gives up after a few tries.
    EXPECT_LT(draws.size(), 10u);
}

TEST_F(MissionManagerTest, AnEmptyTemplateListIsLoggedAndTheOtherSourceFills) {
    AddList("Common/RandomDailyMissions", "RandomDailyMissions", {});
    // The 0s choose the empty common list and the 1s deal from map 1 in order, so the slots get
    // its first three missions.
    script = {0, 1, 0, 1, 1};
    MissionManager* manager = Wake();
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"m1_earn", "m1_pide", "m1_dispose"}));
    EXPECT_TRUE(Logs().Contains("MissionManager: Data/Common/RandomDailyMissions holds no missions"));
}

TEST_F(MissionManagerTest, AServedPlateIsOneSaveAndAServeNoMissionCountsIsNone) {
    MissionManager* manager = WakeOnMap01();
    ASSERT_NE(manager, nullptr);
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    int commits = 0;
    store.SetCommitListener([&] { ++commits; });
    const FoodTypeData pide{FoodType_Part1::Food, FoodType_Part2::_0};
    // The mission in slot 2 counts Food_0, so this serve adds 2 to it, and the plate adds nothing.
    GoalReports::OnItemsServed.Invoke({FoodTypeData{FoodType_Part1::Plate, FoodType_Part2::_0}, pide, pide});
    EXPECT_EQ(commits, 1) << "the plate and the two pides on it in one save";
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("Mission"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->data[2].currentValue, 2);

    commits = 0;
    GoalReports::OnItemsServed.Invoke({FoodTypeData{FoodType_Part1::Food, FoodType_Part2::_1}});
    EXPECT_EQ(commits, 0) << "no mission counts it: the saved list is already what it would write";
    // A skipped save must not block the next one: this pide is counted and written again.
    GoalReports::OnItemsServed.Invoke({pide});
    EXPECT_EQ(commits, 1);
    store.SetCommitListener(nullptr);
    saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("Mission"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->data[2].currentValue, 3);
}

// The saved list changed behind the manager's back: the next serve writes the records again,
// even one that no mission counts.
struct ChangedElsewhere {
    const char* name;
    std::function<void()> change;
};

// Without this, GoogleTest would have no readable form for a case that holds a function.
void PrintTo(const ChangedElsewhere& c, std::ostream* os) { *os << c.name; }

class MissionListChangedElsewhere : public MissionManagerTest, public ::testing::WithParamInterface<ChangedElsewhere> {};

TEST_P(MissionListChangedElsewhere, IsWrittenAgainByTheNextServe) {
    MissionManager* manager = WakeOnMap01();
    ASSERT_NE(manager, nullptr);
    const FoodTypeData pide{FoodType_Part1::Food, FoodType_Part2::_0};
    GoalReports::OnItemsServed.Invoke({pide});
    // The text after one counted pide is kept as the state the manager should restore.
    const std::string written = SaveManager::GetAchievements("Mission");
    GetParam().change();
    // If the change had left the text as it was, the commit counted below would prove nothing.
    ASSERT_NE(SaveManager::GetAchievements("Mission"), written);

    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    int commits = 0;
    store.SetCommitListener([&] { ++commits; });
    // No mission counts Food_1, so a save can come only from the stored list no longer matching
    // the manager's records.
    GoalReports::OnItemsServed.Invoke({FoodTypeData{FoodType_Part1::Food, FoodType_Part2::_1}});
    store.SetCommitListener(nullptr);
    EXPECT_EQ(commits, 1);
    // The manager's own records win: the erased list returns, and an overwritten count of 7 goes
    // back to 1.
    EXPECT_EQ(SaveManager::GetAchievements("Mission"), written);
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("Mission"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->data[2].currentValue, 1);
}

const ChangedElsewhere kChangedElsewhere[] = {
    {"Erased", [] { SaveManager::EraseAchievements("Mission"); }},
    {"Overwritten",
     [] {
         // The list is changed through the serializer so that it stays readable. Only its content
         // differs from what the manager holds.
         auto other = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("Mission"));
         ASSERT_NE(other, nullptr);
         other->data.at(2).currentValue = 7;
         SaveManager::SaveAchievements("Mission", StringSerializer::SerializeObject(*other));
     }},
};

INSTANTIATE_TEST_SUITE_P(Saves, MissionListChangedElsewhere, ::testing::ValuesIn(kChangedElsewhere),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionManagerTest, MapMissionKeysCarryTheRunningMapAndAreSkippedOutsideOne) {
    MissionManager* manager = Wake();
    (void)manager;
    // The manager is awake but no map was loaded, so there is no map name to build the key from.
    MissionUpdateHelper::UpdateMissionDispose();
    EXPECT_TRUE(Logs().Contains("MissionUpdateHelper: no running map for the mission report dispose; skipped"));
}

}  // namespace
