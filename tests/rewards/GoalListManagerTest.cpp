// The rules every goal list follows on the map's and the account-wide managers: load and merge
// with the saved progress, update, claim with its error texts, save, and the listeners.
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "data/StringSerializer.h"
#include "engine/prefs/PreferenceStore.h"
#include "rewards/AchievementInitHelper.h"
#include "rewards/AchievementManager.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/fixtures/GoalsFixture.h"

namespace {

using Status = Achievement::Status;

// Gives each test a small made-up list for map 1, so the expected values don't depend on the
// shipped content.
class GoalListManagerTest : public GoalsFixture {
protected:
    void SetUp() override {
        GoalsFixture::SetUp();
        // The order counts: without saved progress the manager keeps it, and tests reach "dispose"
        // as index 2. The goal with strategy 1 is the one that is not incremental; the other two
        // use the default.
        AddList("Map01/AchievementList", "map01",
                {{.id = "served_10", .key = "served", .required = 10, .coins = 100},
                 {.id = "three_stars", .key = "3star", .required = 5, .strategy = 1, .diamonds = 2},
                 {.id = "dispose", .key = "dispose", .required = 2, .coins = 100, .diamonds = 2}});
    }
    // Handing over the list also loads the stored progress and merges it, so a test must save its
    // progress before calling this.
    AchievementManager* LoadMapList() {
        auto* manager = AddManager<AchievementManager>();
        manager->SetAchievementlist(AchievementList::LoadList<AchievementList>("Data/Map01/AchievementList"));
        return manager;
    }
    // Builds the stored text by hand, with the container element nested twice as the serializer
    // expects it. Records go in unchanged and unescaped, which lets a test store values that can't
    // be read.
    static std::string Saved(const std::vector<std::string>& records) {
        std::string text = "<AchievementContainer><AchievementContainer>";
        for (const std::string& r : records) text += "<Achievement>" + r + "</Achievement>";
        return text + "</AchievementContainer></AchievementContainer>";
    }
    static std::vector<std::string> Ids(const GoalListManager& manager) {
        std::vector<std::string> ids;
        // A goal without an id shows as "?", so the comparison fails with a readable list instead
        // of reading an empty optional.
        for (const Achievement& a : manager.GetAchievements()) ids.push_back(a.id.value_or("?"));
        return ids;
    }
};

TEST_F(GoalListManagerTest, WithoutSavedProgressTheListStartsFromItsDefaults) {
    AchievementManager* manager = LoadMapList();
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"served_10", "three_stars", "dispose"}));
    EXPECT_TRUE(manager->HasLoadedBefore);
    EXPECT_FALSE(SaveManager::HasAchievements("map01")) << "loading writes nothing";
}

TEST_F(GoalListManagerTest, SavedProgressMergesWithTheContent) {
    // "gone" was removed from the content, "dispose" is new; "three_stars" was claimed when its
    // required value was higher.
    SaveManager::SaveAchievements(
        "map01", Saved({"<id>three_stars</id><current>9</current><key>old</key><status>CLAIMED</status>",
                        "<id>gone</id><current>4</current><key>x</key><status>ACCOMPLISHED</status>",
                        "<id>served_10</id><current>6</current><key>served</key><status>UNACCOMPLISHED</status>"}));
    AchievementManager* manager = LoadMapList();
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"three_stars", "served_10", "dispose"}))
        << "stored order first, dropped ids left out, new ids at the end";
    const auto& records = manager->GetAchievements();
    // The claim survives although the required value is now 5 and the stored count is 9: status
    // and count come from the save and are not worked out again.
    EXPECT_EQ(records[0].status, Status::CLAIMED);
    EXPECT_EQ(records[0].currentValue, 9);
    EXPECT_EQ(records[0].key, "3star") << "key, required value and rule come from the content";
    EXPECT_EQ(records[0].requiredValue, 5);
    EXPECT_EQ(records[1].currentValue, 6);
    // "dispose" had no stored record, so it starts at zero and open.
    EXPECT_EQ(records[2].currentValue, 0);
    EXPECT_EQ(records[2].status, Status::UNACCOMPLISHED);
    EXPECT_TRUE(SaveManager::HasAchievements("map01")) << "a merge writes nothing back";
}

TEST_F(GoalListManagerTest, AnUnreadableSavedListGivesTheDefaultsAndIsKeptAside) {
    // "many" is no number. One such value makes the whole list unreadable, not just its own
    // record.
    SaveManager::SaveAchievements("map01", Saved({"<id>served_10</id><current>many</current>"}));
    AchievementManager* manager = LoadMapList();
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"served_10", "three_stars", "dispose"}));
    EXPECT_FALSE(SaveManager::HasAchievements("map01")) << "the unreadable list is deleted";
    // The raw text is moved to a preference key of its own, so the player's progress can still be
    // looked at after the defaults have taken its place.
    EXPECT_NE(engine::PreferenceStore::Instance().GetString("Achievement_map01_unreadable").find("many"), std::string::npos);
}

TEST_F(GoalListManagerTest, AGoalAlreadyAtItsValueIsReachedByTheNextUpdateWhateverItCarries) {
    // Stored as 3 of 2 but still open, a state that arises when the content lowers a required
    // value after the save.
    SaveManager::SaveAchievements(
        "map01", Saved({"<id>dispose</id><current>3</current><key>dispose</key><status>UNACCOMPLISHED</status>"}));
    AchievementManager* manager = LoadMapList();
    std::vector<std::string> announced;
    manager->OnAccomplishNotifier += [&](const std::vector<Achievement>& reached) {
        for (const Achievement& a : reached) announced.push_back(a.id.value_or(""));
        // The bar marks the end of each announcement, so one that carries no goals still leaves a
        // trace in the list.
        announced.push_back("|");
    };
    // The update names only "served", and with 0, so "dispose" can't be reached through its own
    // key: open goals are tested against their value on every update.
    const std::vector<Achievement> reached = manager->UpdateAchievements({{"served", 0}});
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].id, "dispose");
    // The goal is now accomplished, so a further update doesn't return it again.
    EXPECT_EQ(manager->UpdateAchievements({}).size(), 0u);
    EXPECT_EQ(announced, (std::vector<std::string>{"dispose", "|", "|"})) << "an update announces also when nothing is reached";
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"custom Achievement_Reached/dispose/1"}));
}

TEST_F(GoalListManagerTest, AClaimPaysTheListsRewardsOnceAndTheSaveKeepsIt) {
    AchievementManager* manager = LoadMapList();
    std::vector<std::string> claimed;
    manager->OnClaimNotifier += [&](const Achievement& a) { claimed.push_back(a.id.value_or("")); };
    // Reports exactly the required 2, which is enough: a goal is reached at its value, not above
    // it.
    manager->UpdateAchievements({{"dispose", 2}});
    const Achievement::RewardTable rewards = manager->ClaimReward("dispose");
    // The claim returns both currencies of the goal in one table, keyed by money type.
    EXPECT_EQ(rewards, (Achievement::RewardTable{{MoneyType::Coin, 100}, {MoneyType::Diamond, 2}}));
    EXPECT_EQ(claimed, (std::vector<std::string>{"dispose"}));
    EXPECT_EQ(manager->GetAchievements()[2].status, Status::CLAIMED);
    EXPECT_FALSE(SaveManager::HasAchievements("map01")) << "the claim itself saves nothing";
    manager->SaveAchievements();
    // Read back from the stored text and not from the manager, which proves that the claimed
    // status was written.
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("map01"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetAchievementByID("dispose")->status, Status::CLAIMED);
    EXPECT_THROW(manager->ClaimReward("dispose"), std::invalid_argument) << "a second claim pays nothing";
}

struct ClaimErrorCase {
    const char* name;
    std::string id;
    int disposed;  // reported before the claim
    // Makes a first claim that succeeds, so the claim under test is the second one.
    bool claimFirst;
    std::string error;
    // GoogleTest finds this function through the parameter's type and prints the case name;
    // without it a failure would show the struct as raw bytes.
    friend void PrintTo(const ClaimErrorCase& c, std::ostream* os) { *os << c.name; }
};

class ClaimErrorTest : public GoalListManagerTest, public ::testing::WithParamInterface<ClaimErrorCase> {};

TEST_P(ClaimErrorTest, AWrongClaimRaisesItsTextAndChangesNothing) {
    const ClaimErrorCase& c = GetParam();
    AchievementManager* manager = LoadMapList();
    // The goal needs 2, so 0 and 1 leave it open and 2 reaches it. The unknown id fails whatever
    // was reported.
    manager->UpdateAchievements({{"dispose", c.disposed}});
    if (c.claimFirst) manager->ClaimReward(c.id);
    // A copy, taken after the optional first claim. A reference would follow the manager's list
    // and make the comparison at the end pass whatever the claim did.
    const std::vector<Achievement> before = manager->GetAchievements();
    try {
        manager->ClaimReward(c.id);
        // FAIL records the failure and returns from the test, so the catch below sees only what
        // ClaimReward throws.
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        // The full text is compared, including the two spaces before "Status".
        EXPECT_EQ(std::string(error.what()), c.error);
    }
    EXPECT_EQ(manager->GetAchievements(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ClaimErrorTest,
    ::testing::Values(
        ClaimErrorCase{"UnknownId", "nothing", 0, false, "Achievement not found by ID: nothing"},
        ClaimErrorCase{"OpenGoal", "dispose", 1, false, "Achievement cannot be claimed, ID: dispose  Status: UNACCOMPLISHED"},
        ClaimErrorCase{"ClaimedGoal", "dispose", 2, true, "Achievement cannot be claimed, ID: dispose  Status: CLAIMED"}),
    [](const ::testing::TestParamInfo<ClaimErrorCase>& info) { return std::string(info.param.name); });

TEST_F(GoalListManagerTest, ALoadListenerRegisteredAfterTheLoadRunsAtOnce) {
    AchievementManager* manager = LoadMapList();
    int registered = 0;
    int joined = 0;
    // The list has already loaded, so the listener is called during the registration. It also
    // stays registered, which is why the second load below brings its count to 2.
    manager->RegisterOnLoadListener([&] { ++registered; });
    manager->OnLoadNotifier += [&] { ++joined; };
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(joined, 0) << "a listener added directly hears only later loads";
    // Loading again on the same manager is allowed and notifies both listeners.
    manager->LoadStoredAchievements();
    EXPECT_EQ(registered, 2);
    EXPECT_EQ(joined, 1);
}

TEST_F(GoalListManagerTest, ALoadListenerRegisteredBeforeTheLoadRunsOnceItHasLoaded) {
    auto* manager = AddManager<AchievementManager>();
    int heard = 0;
    manager->RegisterOnLoadListener([&] { ++heard; });
    EXPECT_EQ(heard, 0);
    // Setting the list is what triggers the load, so the waiting listener is called once, and not
    // a second time for having registered early.
    manager->SetAchievementlist(AchievementList::LoadList<AchievementList>("Data/Map01/AchievementList"));
    EXPECT_EQ(heard, 1);
}

TEST_F(GoalListManagerTest, WithoutAListTheLoadIsAnArgumentError) {
    auto* manager = AddManager<AchievementManager>();
    try {
        manager->LoadStoredAchievements();
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Achievement List cannot be null!");
    }
    // The failed load must not leave the flag set, or a listener registered later would be called
    // at once with no list behind it.
    EXPECT_FALSE(manager->HasLoadedBefore);
}

TEST_F(GoalListManagerTest, GoalsThatCannotWorkAreLoggedAndLeftOut) {
    // One sound goal and three faulty entries: a required value of 0, a strategy number that names
    // no rule, and an id used before.
    AddList("Map02/AchievementList", "map02",
            {{.id = "fine", .key = "served", .required = 3},
             {.id = "zero", .key = "served", .required = 0},
             {.id = "rule", .key = "served", .required = 3, .strategy = 4},
             {.id = "fine", .key = "dispose", .required = 1}});
    auto list = AchievementList::LoadList<AchievementList>("Data/Map02/AchievementList");
    ASSERT_NE(list, nullptr);
    // Of four entries only "zero" and "rule" are dropped. The second "fine" is logged but stays in
    // the list, and a lookup by id finds the first.
    ASSERT_EQ(list->achievements.size(), 2u);
    EXPECT_EQ(list->GetAchievementByID("fine")->key, "served") << "a duplicate id keeps the first entry";
    EXPECT_TRUE(Logs().Contains("the goal zero needs a required value above 0 and is left out"));
    EXPECT_TRUE(Logs().Contains("the goal rule names no update strategy and is left out"));
    EXPECT_TRUE(Logs().Contains("AchievementList: map02 holds the id fine twice"));
}

TEST_F(GoalListManagerTest, TheAccountWideListLoadsWhenItsManagerWakes) {
    // The list has to exist before the manager is added, because this manager loads it on waking,
    // without a call to set it.
    AddList("Common/GeneralAchievementList", "General", {{.id = "maps_2", .key = "unlockedMap", .required = 2, .strategy = 1}});
    auto* general = AddManager<GeneralAchievementManager>();
    ASSERT_TRUE(general->HasLoadedBefore);
    general->UpdateGeneralAchievements({{"unlockedMap", 2}});
    // The next manager reads the saved progress, so without this save it would start with the goal
    // open again.
    general->SaveAchievements();
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"custom General_Achievement_Reached/maps_2/1"}));
    // A second manager under another object name stands for the one in the next scene; it shares
    // nothing with the first but the save.
    auto* nextScene = AddManager<GeneralAchievementManager>("NextScene");
    EXPECT_EQ(nextScene->GetAchievements().at(0).status, Status::ACCOMPLISHED) << "the next scene starts from the save";
}

TEST_F(GoalListManagerTest, TheOneTimeFillInGivesEachMapItsShareOfTheIncrementalGoals) {
    LevelUnlockInfo stars(3);
    stars.LevelStars = {2, 0, 0};
    SaveManager::SaveLevelUnlockInfo("Map01", stars);
    ProgressInfo progress;
    // One entry per map: 20 completed levels on map 1, and no other map to fill.
    progress.CompletedLevelCounts = {20};
    SaveManager::SaveProgressInfo(progress);
    EXPECT_TRUE(AchievementInitHelper::NeedsUpdate());
    auto* manager = AddManager<AchievementManager>();
    AchievementInitHelper::Update(*manager);
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("map01"));
    ASSERT_NE(saved, nullptr);
    // Step by step: 20 of 40 levels is 0.5, times 0.75 is 0.375, times the required 10 is 3.75,
    // cut to 3.
    EXPECT_EQ(saved->GetAchievementByID("served_10")->currentValue, 3) << "(int)(20 / 40 x 0.75 x 10)";
    // The same share of 0.375 times the required 2 gives 0.75, and the cut leaves nothing.
    EXPECT_EQ(saved->GetAchievementByID("dispose")->currentValue, 0) << "(int)(0.75) is 0";
    EXPECT_EQ(saved->GetAchievementByID("three_stars")->currentValue, 0) << "not incremental";
    EXPECT_EQ(saved->GetAchievementByID("served_10")->status, Status::UNACCOMPLISHED);
    // The fill-in borrows the manager and leaves it without a list, so the manager needs its list
    // set before it is used; loading without one throws.
    EXPECT_EQ(manager->GetList(), nullptr);
    // The update also records that it has run, which keeps it from overwriting real progress at a
    // later start.
    EXPECT_FALSE(AchievementInitHelper::NeedsUpdate());
}

TEST_F(GoalListManagerTest, TheFillInNamesOnlyTheGamesMapsWhateverTheSaveSays) {
    ProgressInfo progress;
    // Far more entries than there are maps, as a damaged save could hold, each claiming 40
    // completed levels.
    progress.CompletedLevelCounts.assign(500, 40);
    SaveManager::SaveProgressInfo(progress);
    auto* manager = AddManager<AchievementManager>();
    AchievementInitHelper::Update(*manager);
    EXPECT_TRUE(Logs().Contains("AchievementInitHelper: the saved progress names 500 maps; only the first 21 are filled"));
    // Map 22 is the first past the limit, and no log line names its list.
    EXPECT_FALSE(Logs().Contains("Data/Map22/AchievementList"));
}

}  // namespace
