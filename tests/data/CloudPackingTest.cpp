/*
 * Checks how saved progress is packed into a cloud record, restored from one and wiped at
 * sign-out, and how a timer triggers the upload. The tests drive SaveManager directly: uploads
 * land as JSON in a FakeStorageService, where they are inspected or copied, sometimes spoiled, and
 * fed back through FakeStorageData and OverrideUserData. The base fixture supplies a signed-in
 * user and keeps each storage service it makes, and two derived fixtures add range data and a
 * fixed-step probe. A storage service must exist before a test can change how its writes behave,
 * and RemoteDiffResolver::userDataSynchroned must be true before a timed or final upload is sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "accounts/screens/RemoteDiffResolver.h"
#include "data/AccountLink.h"
#include "data/AchievementContainer.h"
#include "data/CommonDataManager.h"
#include "data/FirebaseRemoteTimeChecker.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "support/game/FakeAuthentication.h"
#include "support/game/FakeStorageService.h"
#include "support/game/RecordingAnalytics.h"
#include "support/game/SavedStateFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Json = JsonCodec::Json;

// Builds the text the way a saved list is stored, with one entry per id in the given order and
// each at progress 1, so a test can compare a stored list as a plain string.
std::string ListText(std::initializer_list<const char*> ids) {
    AchievementContainer c;
    for (const char* id : ids) {
        Achievement a(id);
        a.currentValue = 1;
        a.key = "dispose";
        c.data.push_back(a);
    }
    return StringSerializer::SerializeObject(c);
}

// The local keys the cloud record carries, read through SaveManager.
struct LocalState {
    // Read fills these members by position, so their order and the order of the getters there must
    // match; two swapped ints would still compile and then hold each other's values.
    int coins, diamonds, points, level, missionCount, bonusIndex;
    int64_t bonusDate;
    std::string progress, general, mission;
    // Holds one string per map number, owned or not, so a restore that touched a map outside the
    // record would also show up.
    std::vector<std::string> perMap;

    // Takes the stored text instead of a parsed object, so any field dropped or altered by a
    // restore makes the strings differ.
    static std::string Text(const std::string& key) { return engine::PreferenceStore::Instance().GetString(key); }
    static LocalState Read() {
        LocalState s{SaveManager::GetCoinCount(),       SaveManager::GetDiamondCount(),
                     SaveManager::GetExperiencePoints(), SaveManager::GetExperienceLevel(),
                     SaveManager::GetDailyMissionCount(), SaveManager::GetBonusIndex(),
                     SaveManager::GetDailyBonusDate(),  Text("ProgressInfo"),
                     Text("Achievement_General"),        Text("Achievement_Mission"),
                     {}};
        // After SavePlayer the first string begins "Map01 owned 1", followed by the texts of that
        // map's four records. The key forms differ: Map01_UpgradeInfo has an underscore,
        // Map01main_MapInfo has none after the map, and Achievement_map01 is in lower case.
        for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map) {
            std::string t = SaveManager::MapText(map);
            s.perMap.push_back(t + (SaveManager::GetIsMapPurchased(t) ? " owned" : " -") + " " +
                               std::to_string(SaveManager::GetLastMissionIndex(t)) + Text(t + "_LevelUnlockInfo") +
                               Text(t + "_UpgradeInfo") + Text(t + "main_MapInfo") +
                               Text(engine::Format("Achievement_map{0:D2}", map)));
        }
        return s;
    }
    bool operator==(const LocalState&) const = default;
};

// The signed-in user is a plain field of auth, so a test signs out by setting it to null and
// changes account by assigning another user; SaveManager sees the change at its next call.
class CloudPackingTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        auth = engine::GameObject::Create("Authentication")->AddComponent<FakeAuthentication>();
        engine::DontDestroyOnLoad(&auth->gameObject());  // a persistent service
        auth->user = std::make_shared<FirebaseUser>("uid-1");
        VelmoraFirebaseAuthentication::instance = auth;
        // The maker captures this fixture, so it may only be called while the fixture is alive.
        // Keeping a shared pointer lets a test read the uploads of a service even after
        // SaveManager has released it.
        AccountLink::SetStorageMaker([this](std::shared_ptr<FirebaseUser> user) {
            auto service = std::make_shared<FakeStorageService>(user->UserId);
            services.push_back(service);
            return service;
        });
        recorder = std::make_unique<RecordingAnalytics>();
    }
    // Undoes SetUp in reverse: the recorder was made after the base set-up, so it goes before the
    // base tear-down.
    void TearDown() override {
        recorder.reset();
        SavedStateFixture::TearDown();
    }
    // Gives the newest service. The list must not be empty, so a test first uploads as a signed-in
    // user or calls InitStorageService.
    FakeStorageService& Service() { return *services.back(); }
    // Refers to the entry inside the service, so a test that wants to edit the record copies it
    // into its own Json first.
    const Json& LastUpload() { return Service().uploads.back(); }

    // A player with maps 1 and 3 owned and map 2 recorded but not owned.
    void SavePlayer() {
        // Init makes Map01 owned; only Map03 is bought explicitly below.
        SaveManager::Init();
        SaveManager::SetDeviceID("device-1");
        SaveManager::SetExperienceLevel(4);
        SaveManager::SetExperiencePoints(120);
        SaveManager::SetCoinCount(650);
        SaveManager::SetDiamondCount(7);
        SaveManager::IncreaseDailyMissionCount(2);
        SaveManager::SetDailyBonusDate(DateTime(2024, 3, 14, 8, 0, 0, DateTimeKind::Utc).ToBinary());
        SaveManager::SetBonusIndex(3);
        ProgressInfo progress(21);
        progress.CompletedLevelCounts[0] = 2;
        progress.TotalStarCounts[0] = 5;
        SaveManager::SaveProgressInfo(progress);
        SaveManager::SaveAchievements("General", ListText({"general_1"}));
        SaveManager::SaveAchievements("Mission", ListText({"m0", "m1"}));
        SaveManager::SaveIsMapPurchased("Map03", true);
        // Map02 gets the same records as the two owned maps, so only its lack of ownership can
        // explain its absence from an upload.
        for (const char* map : {"Map01", "Map02", "Map03"}) {
            LevelUnlockInfo stars(3);
            stars.LevelStars = {3, 2, 0};
            // The play counts are not part of the cloud record. Non-zero values here make a
            // restore that reset them visible.
            stars.PlayCountForStar = {0, 4, 1};
            SaveManager::SaveLevelUnlockInfo(map, stars);
            UpgradeInfo upgrades;
            upgrades.UpgradeValues.emplace();
            upgrades.UpgradeValues->Add("Food_0", 2);
            SaveManager::SaveMapUpgradeInfo(map, upgrades);
            MapInfo statistics(3);
            statistics.EarnedMoney = 90;
            SaveManager::SaveMapInfo(map, "main", statistics);
            SaveManager::SetLastMissionIndex(map, 1);
        }
        SaveManager::SaveAchievements("map01", ListText({"serve_1"}));
        // A second statistics record of Map01, under "prev" instead of "main"; the sign-out wipe
        // leaves this one in place.
        SaveManager::SaveMapInfo("Map01", "prev", MapInfo(3));
    }

    FakeAuthentication* auth = nullptr;
    std::vector<std::shared_ptr<FakeStorageService>> services;
    std::unique_ptr<RecordingAnalytics> recorder;
};

// The service is made on demand and kept per user: two requests for uid-1 share one, uid-2 gets a
// second, and a release followed by a new init makes a third.
TEST_F(CloudPackingTest, StorageServiceFollowsTheSignedInUser) {
    auth->user = nullptr;
    EXPECT_FALSE(SaveManager::HasStorageService());
    EXPECT_THROW(SaveManager::GetStorageService(), std::logic_error);
    // This block would pass silently if the call returned normally. The EXPECT_THROW above rules
    // that out, so only the message is left to check here.
    try {
        SaveManager::GetStorageService();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot GetStorageService without authentication!");
    }
    auth->user = std::make_shared<FirebaseUser>("uid-1");
    ASSERT_TRUE(SaveManager::HasStorageService());
    auto first = SaveManager::GetStorageService();
    EXPECT_EQ(SaveManager::GetStorageService(), first);
    EXPECT_EQ(services.size(), 1u);
    auth->user = std::make_shared<FirebaseUser>("uid-2");
    EXPECT_EQ(SaveManager::GetStorageService()->GetUserID(), "uid-2");
    SaveManager::ReleaseStorageService();
    SaveManager::InitStorageService();
    EXPECT_EQ(services.size(), 3u);
}

TEST_F(CloudPackingTest, UploadWithoutServiceFails) {
    auth->user = nullptr;
    // Starts as true, so a false afterwards proves that the callback ran and reported the failure.
    bool result = true;
    SaveManager::UploadUserData([&](bool ok) { result = ok; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(Logs().Contains("SaveManager - Sending saved data to Remote - Failed!"));
    EXPECT_TRUE(services.empty());
}

TEST_F(CloudPackingTest, UploadPacksTheOwnedMapsOnly) {
    SavePlayer();
    SaveManager::UploadUserData();
    ASSERT_EQ(Service().uploads.size(), 1u);
    const Json& r = LastUpload();
    // Reads the cloud form back as a LevelUnlockInfo, which shows that a record holding only
    // lvlStars can still be parsed.
    const LevelUnlockInfo stars = JsonCodec::Read<LevelUnlockInfo>(r["mUnl"]["Map01"]);
    EXPECT_EQ(r["devID"], "device-1");
    // The order is level, points, coins, diamonds. The tests that spoil single values rely on
    // these positions, for example index 2 for coins.
    EXPECT_EQ(r["sum"].dump(), "[4,120,650,7]");
    // SavePlayer counted 2 daily missions, yet the record carries 0. A restore adds the record's
    // count to the local one, so a round trip gives 2 + 0 = 2.
    EXPECT_EQ(r["dmC"], 0);
    // The date travels as Unix seconds, unlike the local key, which holds the ToBinary value: 14
    // March 2024, 08:00 UTC becomes 1710403200.
    EXPECT_EQ(r["dBon"].dump(), R"({"bDate":1710403200,"bIndx":3})");
    EXPECT_EQ(r["mPurc"].dump(), R"({"Map01":true,"Map03":true})");
    EXPECT_EQ(r["dmLI"].dump(), R"({"Map01":1,"Map03":1})");
    // Only the stars are sent. The play counts set by SavePlayer stay on the device, which is why
    // a restore has to merge them back.
    EXPECT_EQ(r["mUnl"].dump(), R"({"Map01":{"lvlStars":[3,2,0]},"Map03":{"lvlStars":[3,2,0]}})");
    EXPECT_EQ(r["mUpg"].dump(), R"({"Map01":{"upgV":{"Food_0":2}},"Map03":{"upgV":{"Food_0":2}}})");
    EXPECT_EQ(r["mInf"].size(), 2u);
    EXPECT_EQ(r["mInf"]["Map03"]["earnedMoney"], 90);
    EXPECT_EQ(r["pInf"]["compLvl"][0], 2);
    std::vector<std::string> lists;
    for (auto it = r["mAch"].begin(); it != r["mAch"].end(); ++it) lists.push_back(it.key());
    // The order matters here: the general lists come before the map lists, and the keys are not
    // sorted by name. Map02 has no list in either place.
    EXPECT_EQ(lists, (std::vector<std::string>{"General", "Mission", "Map01"}));
    EXPECT_EQ(r["mAch"]["Map01"]["data"][0]["id"], "serve_1");
    EXPECT_EQ(stars.LevelStars, (std::vector<int>{3, 2, 0}));
    EXPECT_TRUE(Logs().Contains("SaveManager - Sending saved data to Remote - Done"));
}

TEST_F(CloudPackingTest, FirstCompletedUploadMarksTheUserAuthenticated) {
    SavePlayer();
    auto properties = [&] { return recorder->userProperties.size(); };
    EXPECT_TRUE(services.empty()) << "no storage service before it is asked for";
    // Creates the service ahead of the first upload, because Service() needs one before its write
    // behaviour can be set.
    SaveManager::InitStorageService();
    Service().writesSucceed = false;
    SaveManager::UploadUserData();
    EXPECT_FALSE(SaveManager::GetIsAuthenticatedUser());
    EXPECT_EQ(properties(), 0u);

    Service().writesSucceed = true;
    // A held write stays pending until Complete is called, which separates "upload sent" from
    // "upload completed". The user may count as authenticated only after the second.
    Service().holdWrites = true;
    SaveManager::UploadUserData();
    EXPECT_FALSE(SaveManager::GetIsAuthenticatedUser());  // not before the write completed
    Service().Complete(true);
    EXPECT_TRUE(SaveManager::GetIsAuthenticatedUser());
    ASSERT_EQ(properties(), 2u);
    EXPECT_EQ(recorder->userProperties[0], (std::pair<std::string, std::string>{"Authentication_Status", "Authenticated"}));
    EXPECT_EQ(recorder->userProperties[1], (std::pair<std::string, std::string>{"Is_Authenticated", "true"}));

    Service().holdWrites = false;
    SaveManager::UploadUserData();
    // A later successful upload adds no further properties, so the two are reported once, when the
    // status changes.
    EXPECT_EQ(properties(), 2u);
}

// Restoring merges instead of replacing everything. Values in the record win, while ownership and
// play counts that exist only locally survive.
TEST_F(CloudPackingTest, RestoreWritesTheRecordIntoTheLocalKeys) {
    FakeStorageData record;
    record.SetExpLevels(3);
    record.SetExpPoints(120);
    record.SetCoins(500);
    record.SetDiamond(7);
    record.SetDailyMissionCount(1);
    ProgressInfo progress(21);
    progress.appStartDate = DateTime(2022, 11, 5, 10, 0, 0, DateTimeKind::Local);
    record.SetProgressInfo(progress);
    record.SetDailyBonusInfo(DailyBonusInfo(DateTime(2024, 3, 14, 8, 0, 0, DateTimeKind::Utc), 2));
    record.SetMapPurchased("Map02", true);
    LevelUnlockInfo cloudStars(3);
    cloudStars.LevelStars = {3, 3, 1};
    record.SetLevelUnlockInfo("Map02", cloudStars);
    record.SetLastMissionIndex("Map02", 4);
    record.AddAchievements("Map02", *StringSerializer::DeserializeObject<AchievementContainer>(ListText({"a"})));
    record.AddAchievements("Mission", *StringSerializer::DeserializeObject<AchievementContainer>(ListText({"m0", "m1"})));

    SaveManager::SaveIsMapPurchased("Map05", true);  // not in the record: stays owned
    LevelUnlockInfo localStars(3);
    // Distinct counts that the record lacks. After the restore they must stand beside the cloud
    // stars {3, 3, 1}.
    localStars.PlayCountForStar = {5, 6, 7};
    SaveManager::SaveLevelUnlockInfo("Map02", localStars);
    SaveManager::IncreaseDailyMissionCount(1);

    SaveManager::OverrideUserData(record);
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 3);
    EXPECT_EQ(SaveManager::GetExperiencePoints(), 120);
    EXPECT_EQ(SaveManager::GetCoinCount(), 500);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 7);
    // One mission counted locally plus one in the record gives 2; the cloud count is added, not
    // written over the local one.
    EXPECT_EQ(SaveManager::GetDailyMissionCount(), 2);
    EXPECT_EQ(*SaveManager::GetProgressInfo(), progress);
    // The restored start date, 5 November 2022, is reported as year, month and day without
    // separators.
    EXPECT_EQ(recorder->userProperties.at(0), (std::pair<std::string, std::string>{"Install_Time", "20221105"}));
    EXPECT_EQ(SaveManager::GetDailyBonusDate(), DateTime(2024, 3, 14, 8, 0, 0, DateTimeKind::Utc).ToBinary());
    EXPECT_EQ(SaveManager::GetBonusIndex(), 2);
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map02"));
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map05"));
    EXPECT_EQ(SaveManager::GetLastMissionIndex("Map02"), 4);
    auto stars = SaveManager::GetLevelUnlockInfo("Map02");
    EXPECT_EQ(stars->LevelStars, (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(stars->PlayCountForStar, (std::vector<int>{5, 6, 7}));
    // The record names the list "Map02", while the local list uses the lower-case "map02", so the
    // restore has to convert the name.
    EXPECT_EQ(SaveManager::GetAchievements("map02"), ListText({"a"}));
    // A restored map gets the current time as its reward date, while Map05, which is not in the
    // record, keeps 0. The exact comparison needs DateTime::Now() to return the same value in both
    // calls.
    EXPECT_EQ(SaveManager::GetMapRewardDate("Map02"), DateTime::Now().ToBinary());
    EXPECT_EQ(SaveManager::GetMapRewardDate("Map05"), 0);
    // The restored Mission list has two entries, m0 and m1, so slots 0 and 1 are stamped and slot
    // 2 stays at 0.
    EXPECT_EQ(SaveManager::GetMissionTime(0), DateTime::Now().ToBinary());
    EXPECT_EQ(SaveManager::GetMissionTime(1), DateTime::Now().ToBinary());
    EXPECT_EQ(SaveManager::GetMissionTime(2), 0);
    EXPECT_EQ(Logs().ErrorCount(), 0);
    EXPECT_TRUE(Logs().Contains("SaveManager - Setting saved data from Remote - Done"));
}

TEST_F(CloudPackingTest, RestoreWithoutLocalStarsStartsPlayCountsAtZero) {
    FakeStorageData record;
    record.SetMapPurchased("Map04", true);
    LevelUnlockInfo cloudStars(2);
    cloudStars.LevelStars = {1, 0};
    record.SetLevelUnlockInfo("Map04", cloudStars);
    SaveManager::OverrideUserData(record);
    // With no local record to take counts from, the restore makes one zero per cloud star entry,
    // here two.
    EXPECT_EQ(SaveManager::GetLevelUnlockInfo("Map04")->PlayCountForStar, (std::vector<int>{0, 0}));
}

TEST_F(CloudPackingTest, PackThenRestoreGivesTheSameLocalState) {
    SavePlayer();
    const LocalState before = LocalState::Read();
    SaveManager::UploadUserData();
    // Taken before the local changes below, so it holds the state that SavePlayer saved.
    FakeStorageData downloaded(LastUpload());

    // Local progress moves on, then the cloud copy is chosen.
    SaveManager::SetCoinCount(1);
    SaveManager::SetExperienceLevel(9);
    auto stars = SaveManager::GetLevelUnlockInfo("Map03");
    stars->LevelStars = {0, 0, 0};
    SaveManager::SaveLevelUnlockInfo("Map03", *stars);
    SaveManager::SaveAchievements("General", ListText({"other"}));
    SaveManager::SetBonusIndex(0);
    SaveManager::OverrideUserData(downloaded);

    const LocalState after = LocalState::Read();
    // The single comparisons come first because the whole-struct check at the end can only say
    // that something differs, not which part.
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.progress, before.progress);
    EXPECT_EQ(after.general, before.general);
    EXPECT_EQ(after.perMap, before.perMap);
    EXPECT_TRUE(after == before);
}

// Each edit gives one part a wrong shape or value. A rejected part must leave its local value
// alone and must not stop the rest of the restore.
TEST_F(CloudPackingTest, MalformedCloudPartsKeepTheLocalValues) {
    SavePlayer();
    const LocalState before = LocalState::Read();
    SaveManager::UploadUserData();
    Json broken = LastUpload();
    // Three numbers instead of four. The list is refused as a whole, so the coins stay at 650 and
    // do not become 3.
    broken["sum"] = Json::array({1, 2, 3});
    broken["pInf"]["compLvl"] = nullptr;
    broken["dBon"]["bIndx"] = -1;
    broken["mUnl"]["Map01"]["lvlStars"] = Json::array({3, 3, 3, 3});  // local map has 3 levels
    broken["mUnl"]["Map03"]["lvlStars"] = "three";
    broken["mUpg"]["Map01"]["upgV"] = nullptr;
    broken["mInf"]["Map01"]["starCtLvls"] = Json::array({1, 2, 3});
    broken["mAch"]["Map01"]["data"] = 5;
    broken["mAch"]["General"] = Json::array();
    broken["dmLI"]["Map03"] = -2;
    SaveManager::OverrideUserData(FakeStorageData(broken));
    const LocalState after = LocalState::Read();
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.points, before.points);
    EXPECT_EQ(after.progress, before.progress);
    EXPECT_EQ(after.bonusIndex, before.bonusIndex);
    EXPECT_EQ(after.general, before.general);
    EXPECT_EQ(after.perMap, before.perMap);
    // A lower bound, not an exact count: ten parts are spoiled above and at least nine errors have
    // to be logged.
    EXPECT_GE(Logs().ErrorCount(), 9);
    EXPECT_TRUE(Logs().Contains("the cloud level stars of Map01 have the wrong length"));
}

// Values no game can hold, one per row: the local value stays, the line says which part and
// why, and the rest of the record is still taken.
struct OutOfRangeCase {
    const char* name;
    // Edits a copy of a valid upload, so the spoiled value is the only thing that can be refused.
    std::function<void(Json& record)> spoil;
    // Matched as a substring, so a row may give just the part of the line that names the value.
    const char* logged;
    std::function<void(const LocalState& before, const LocalState& after)> check;
};

// GoogleTest finds this by the argument's type and prints the row's name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.name; }

// Adds the game data that gives values an upper limit: a map with a known number of levels and
// upgrade steps, and an experience table with five entries.
class CloudOutOfRange : public CloudPackingTest, public ::testing::WithParamInterface<OutOfRangeCase> {
protected:
    void SetUp() override {
        CloudPackingTest::SetUp();
        AddFixtureMap(1, 3);  // Map01 has content: 3 levels, Food_0 up to level 2
        Assets().Add("Data/Common/ExperienceInfo", R"({"LevelExperienceInfo": [100, 150, 200, 250, 300]})");
        holder = engine::GameObject::Create("Common")->AddComponent<CommonDataManager>();
    }
    CommonDataManager* holder = nullptr;
};

TEST_P(CloudOutOfRange, KeepsTheLocalValueAndSaysSo) {
    const OutOfRangeCase& c = GetParam();
    SavePlayer();
    const LocalState before = LocalState::Read();
    SaveManager::UploadUserData();
    Json record = LastUpload();
    // Set before spoil runs, so a row that spoils the diamonds overwrites it. In the other rows
    // the local 7 must become 9, which proves that one refused value does not discard the whole
    // record.
    record["sum"][3] = 9;  // a good change beside the bad one
    c.spoil(record);
    // Drops what saving and uploading logged, so a match below can only come from the restore.
    Logs().Clear();
    SaveManager::OverrideUserData(FakeStorageData(record));
    const LocalState after = LocalState::Read();
    EXPECT_TRUE(Logs().Contains(c.logged)) << (Logs().Entries().empty() ? "" : Logs().Entries().front().line);
    EXPECT_TRUE(Logs().Contains("is out of range"));
    c.check(before, after);
    // The diamond row replaces the 9 with -1 and expects the local 7 to stay, so this check would
    // contradict it.
    if (std::string(c.name).find("Diamond") == std::string::npos) {
        EXPECT_EQ(after.diamonds, 9) << "the rest of the record is taken";
    }
}

// The logged numbers count from one while the arrays count from zero: a 7 at index 1 of lvlStars
// is reported as level 2, and a bad count at index 0 of the progress record as map 1.
const OutOfRangeCase kOutOfRange[] = {
    {"NegativeCoins", [](Json& r) { r["sum"][2] = -50; }, "the cloud coin balance is out of range (-50)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.coins, b.coins); }},
    {"NegativeDiamonds", [](Json& r) { r["sum"][3] = -1; }, "the cloud diamond balance is out of range (-1)",
     [](const LocalState& b, const LocalState& a) {
         EXPECT_EQ(a.diamonds, b.diamonds);
         EXPECT_EQ(a.coins, b.coins);
     }},
    {"ExperienceLevelZero", [](Json& r) { r["sum"][0] = 0; }, "the cloud experience is out of range (level 0)",
     [](const LocalState& b, const LocalState& a) {
         // Level and points are judged as one pair, so a bad level also keeps the local points.
         EXPECT_EQ(a.level, b.level);
         EXPECT_EQ(a.points, b.points);
     }},
    {"ExperienceLevelBeyondTheTable", [](Json& r) { r["sum"][0] = 999; },
     "the cloud experience is out of range (level 999)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.level, b.level); }},
    {"PointsBeyondTheLevel", [](Json& r) { r["sum"][1] = 5000; },
     "the cloud experience is out of range (5000 points at level 4)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.points, b.points); }},
    {"SevenStars", [](Json& r) { r["mUnl"]["Map01"]["lvlStars"] = Json::array({3, 7, 0}); },
     "the cloud level stars of Map01 is out of range (level 2 with 7 stars)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.perMap, b.perMap); }},
    {"MinusOneStar", [](Json& r) { r["mUnl"]["Map01"]["lvlStars"] = Json::array({-1, 0, 0}); },
     "level 1 with -1 stars", [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.perMap, b.perMap); }},
    {"UpgradeLevel999",
     [](Json& r) {
         // Going through UpgradeInfo and ToJson gives the part a valid shape, so the refusal can
         // only be about the level: 999 against a highest of 2.
         UpgradeInfo upgrades;
         upgrades.UpgradeValues.emplace();
         upgrades.UpgradeValues->Add("Food_0", 999);
         r["mUpg"]["Map01"] = upgrades.ToJson();
     },
     "the cloud upgrade levels of Map01 is out of range (Food_0 at 999, its highest is 2)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.perMap, b.perMap); }},
    {"NegativeEarnings",
     [](Json& r) {
         MapInfo statistics(3);
         statistics.EarnedMoney = -10;
         r["mInf"]["Map01"] = statistics.ToJson();
     },
     "the cloud statistics of Map01 is out of range (a count of -10)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.perMap, b.perMap); }},
    {"MoreCompletedLevelsThanTheMapHas",
     [](Json& r) {
         ProgressInfo progress(21);
         // The fixture map has 3 levels, so 41 completed ones cannot be right, although the record
         // itself is well formed.
         progress.CompletedLevelCounts[0] = 41;
         progress.TotalStarCounts[0] = 120;
         r["pInf"] = progress.ToJson();
     },
     "the cloud progress record is out of range (map 1 with 41 levels and 120 stars)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.progress, b.progress); }},
    {"NegativeDailyMissions", [](Json& r) { r["dmC"] = -3; }, "the cloud daily-mission count is out of range (-3)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.missionCount, b.missionCount); }},
    {"NegativeGoalProgress", [](Json& r) { r["mAch"]["General"]["data"][0]["val"] = -4; },
     "the cloud list General is out of range (general_1 at -4)",
     [](const LocalState& b, const LocalState& a) { EXPECT_EQ(a.general, b.general); }},
};

// The row name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Values, CloudOutOfRange, ::testing::ValuesIn(kOutOfRange),
                         [](const auto& info) { return std::string(info.param.name); });

// The wipe removes progress key by key instead of clearing the store: device id, volume, tickets
// and bonus index have to survive it.
TEST_F(CloudPackingTest, SignOutWipeKeepsSettingsAndIdentity) {
    SavePlayer();
    // Three slots are stamped although the saved Mission list has two entries. The wipe follows
    // that list, so it clears slots 0 and 1 only.
    SaveManager::SaveMissionTime(0, DateTime::Now());
    SaveManager::SaveMissionTime(1, DateTime::Now());
    SaveManager::SaveMissionTime(2, DateTime::Now());
    SaveManager::SetInteger("RandomDailyMissions", 1);
    SaveManager::SetTicketCount(4);
    const float effect = SaveManager::GetAudioEffectVolume();
    SaveManager::RemoveUserProgress();

    auto& store = engine::PreferenceStore::Instance();
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 1);
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 0);
    EXPECT_FALSE(store.HasKey("Experience"));
    EXPECT_FALSE(store.HasKey("ProgressInfo"));
    EXPECT_FALSE(store.HasKey("Map01_isMapPurchased"));
    EXPECT_FALSE(store.HasKey("Map03_LevelUnlockInfo"));
    EXPECT_FALSE(store.HasKey("Map02_UpgradeInfo"));
    EXPECT_FALSE(store.HasKey("Map01main_MapInfo"));
    EXPECT_FALSE(store.HasKey("LastMissionIndex_Map01"));
    EXPECT_FALSE(store.HasKey("Achievement_map01"));
    EXPECT_FALSE(store.HasKey("Achievement_General"));
    EXPECT_FALSE(store.HasKey("Achievement_Mission"));
    EXPECT_FALSE(store.HasKey("RandomDailyMissions"));
    EXPECT_FALSE(store.HasKey("Mission_Count"));
    EXPECT_FALSE(store.HasKey("MissionTime_0"));
    EXPECT_FALSE(store.HasKey("MissionTime_1"));
    EXPECT_TRUE(store.HasKey("MissionTime_2"));  // not a slot of the saved list
    EXPECT_TRUE(store.HasKey("Map01prev_MapInfo"));
    EXPECT_EQ(SaveManager::GetDeviceID(), "device-1");
    EXPECT_EQ(SaveManager::GetAudioEffectVolume(), effect);
    EXPECT_EQ(SaveManager::GetTicketCount(), 4);
    EXPECT_EQ(SaveManager::GetBonusIndex(), 3);
    // Opens the same file through a second store, which shows that the reset level reached the
    // disk and not just the instance in memory.
    EXPECT_EQ(std::make_unique<engine::PreferenceStore>(folder + "/preferences.sqlite")->GetInt("ExperienceLevel"), 1);
    // The wipe also removed the ownership of the first map; running Init again gives it back, so a
    // wiped player can still start.
    SaveManager::Init();
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map01"));
}

// The live CommonDataManager holds its own progress object. If a wipe or restore changed only the
// store, a later save from that object would write the old progress back.
TEST_F(CloudPackingTest, WipeAndRestoreRefreshTheLiveProgressRecord) {
    CommonDataManager* holder = engine::GameObject::Create("Common")->AddComponent<CommonDataManager>();
    holder->commonProgressInfo->CompletedLevelCounts[0] = 9;
    SaveManager::SaveProgressInfo(*holder->commonProgressInfo);
    SaveManager::RemoveUserProgress();
    // Read through holder each time, so the check holds whether the record is reset in place or
    // replaced by a new one.
    EXPECT_EQ(holder->commonProgressInfo->CompletedLevelCounts[0], 0);

    FakeStorageData record;
    ProgressInfo cloud(21);
    cloud.CompletedLevelCounts[2] = 4;
    cloud.TotalStarCounts[2] = 8;
    record.SetProgressInfo(cloud);
    SaveManager::OverrideUserData(record);
    EXPECT_EQ(holder->commonProgressInfo->CompletedLevelCounts[2], 4);
}

TEST_F(CloudPackingTest, SignOutWipesOnlyAfterTheFinalUploadCompleted) {
    SavePlayer();
    RemoteDiffResolver::userDataSynchroned = true;
    SaveManager::InitStorageService();
    Service().holdWrites = true;
    // Empty means that the callback has not run yet, which a plain bool could not tell apart from
    // "not wiped".
    std::optional<bool> wiped;
    SaveManager::UploadAndRemoveUserProgress([&](bool w) { wiped = w; });
    EXPECT_FALSE(wiped);
    EXPECT_EQ(SaveManager::GetCoinCount(), 650);  // nothing wiped while the write runs
    Service().Complete(true);
    ASSERT_TRUE(wiped);
    EXPECT_TRUE(*wiped);
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    // The uploaded record still has 650 coins while the local count is 0, so the data was packed
    // before the wipe.
    EXPECT_EQ(LastUpload()["sum"][2], 650);

    // The store was dropped: the next sign-in makes a new one.
    SaveManager::InitStorageService();
    EXPECT_EQ(services.size(), 2u);
}

// Covers both ways the wipe can be refused: first the data was not synchronised, then the write
// itself fails. The first half relies on the synchronised flag starting as false.
TEST_F(CloudPackingTest, FailedOrImpossibleFinalUploadKeepsLocalProgress) {
    SavePlayer();
    std::optional<bool> wiped;
    SaveManager::UploadAndRemoveUserProgress([&](bool w) { wiped = w; });  // not synchronised
    EXPECT_FALSE(*wiped);
    EXPECT_TRUE(Logs().Contains("FirebaseRemoteTimeChecker - HasUserDataSynchroned: False"));
    EXPECT_EQ(SaveManager::GetCoinCount(), 650);

    RemoteDiffResolver::userDataSynchroned = true;
    SaveManager::InitStorageService();
    Service().writesSucceed = false;
    // Emptied so that the answer checked next can only come from the second attempt.
    wiped.reset();
    SaveManager::UploadAndRemoveUserProgress([&](bool w) { wiped = w; });
    EXPECT_FALSE(*wiped);
    EXPECT_EQ(SaveManager::GetCoinCount(), 650);
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map03"));
    EXPECT_TRUE(Logs().Contains("the final upload before sign-out did not complete; local progress is kept"));
}

// Counts fixed steps.
class StepProbe : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Measures the timer in fixed steps of 0.02 seconds, so 50 steps are one second and each limit can
// be checked on the exact step.
class UploadTimerTest : public CloudPackingTest {
protected:
    void SetUp() override {
        CloudPackingTest::SetUp();
        probe = engine::GameObject::Create("Probe")->AddComponent<StepProbe>();
        // Without this the scene load in one of the tests would destroy the probe and leave the
        // pointer dangling.
        engine::DontDestroyOnLoad(&probe->gameObject());
        SaveManager::Init();
    }
    // Runs frames until the probe has counted that many steps in total, not that many more. Time
    // must be running, because at a time scale of 0 the count would not grow and the loop would
    // not end.
    void StepsTo(int steps) {
        while (probe->steps < steps) Frame(0.02f);
    }
    // Searches afresh at each call, so it returns null once the timer has ended.
    SaveManager::FirebaseRemoteTimeChecker* Timer() {
        return engine::FindObjectOfType<SaveManager::FirebaseRemoteTimeChecker>();
    }
    // The service is made only when first needed, so an empty list counts as zero uploads.
    size_t Uploads() { return services.empty() ? 0 : Service().uploads.size(); }
    StepProbe* probe = nullptr;
};

// The upload is due at 600 seconds. From 590, 499 steps reach 599.98 and send nothing; step 500
// reaches 600 and sends one record.
TEST_F(UploadTimerTest, LoadedWith590SecondsUploadsTenSecondsLater) {
    RemoteDiffResolver::userDataSynchroned = true;
    SaveManager::SetRemoteTimerDelta(590.0f);
    SaveManager::StartRemoteTimeChecker();
    // The second call must find the running timer and not add another, which would upload twice.
    SaveManager::StartRemoteTimeChecker();
    EXPECT_EQ(engine::FindObjectsOfType<SaveManager::FirebaseRemoteTimeChecker>().size(), 1u);
    Frame(0.0f);  // Start runs
    // Restarts the count once the timer's Start has run, so both begin at the same moment.
    probe->steps = 0;
    EXPECT_TRUE(Logs().Contains("FirebaseRemoteTimeChecker - Start - RemoteTimer : 590"));
    StepsTo(499);
    EXPECT_EQ(Uploads(), 0u);
    StepsTo(500);
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_TRUE(Logs().Contains("FirebaseRemoteTimeChecker - Upload User Data"));
    EXPECT_EQ(Timer()->remoteTimerSeconds, 0.0f);
    // The stored count is cleared together with the live one, so a restart right after an upload
    // does not repeat it.
    EXPECT_EQ(SaveManager::GetRemoteTimerDelta(), 0.0f);
}

TEST_F(UploadTimerTest, SavesTheCountEveryMinuteAndSurvivesSceneLoads) {
    SaveManager::StartRemoteTimeChecker();
    Frame(0.0f);
    probe->steps = 0;
    engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("MainMenu");
    // 2999 steps are 59.98 seconds, just short of the first save; step 3000 completes the minute.
    StepsTo(2999);
    EXPECT_EQ(SaveManager::GetRemoteTimerDelta(), 0.0f);
    StepsTo(3000);
    // The value is a sum of many float additions, so it is compared with a tolerance.
    EXPECT_NEAR(SaveManager::GetRemoteTimerDelta(), 60.0f, 1e-3);
    EXPECT_TRUE(Logs().Contains("FirebaseRemoteTimeChecker - (Remote Timer Duration: 60"));
    ASSERT_TRUE(Timer());
    EXPECT_EQ(Timer()->gameObject().name, "RemoteUploadTimeChecker");
}

// One second after 599 the upload falls due but is refused for lack of synchronisation. The count
// restarts all the same, so the next attempt is a full interval away.
TEST_F(UploadTimerTest, WithoutReconciliationItCountsButDoesNotUpload) {
    SaveManager::SetRemoteTimerDelta(599.0f);
    SaveManager::StartRemoteTimeChecker();
    Frame(0.0f);
    probe->steps = 0;
    StepsTo(50);
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_TRUE(Logs().Contains("FirebaseRemoteTimeChecker - Upload User Data"));
    EXPECT_TRUE(Logs().Contains("FirebaseRemoteTimeChecker - HasUserDataSynchroned: False"));
    EXPECT_LT(Timer()->remoteTimerSeconds, 1.0f);
}

TEST_F(UploadTimerTest, StandsStillWhilePausedAndEndsWhenSignedOut) {
    SaveManager::SetRemoteTimerDelta(100.0f);
    SaveManager::StartRemoteTimeChecker();
    Frame(0.0f);
    engine::Runtime::Get().timeScale = 0.0f;
    // Uses a fixed number of frames because no steps are counted while paused. Three seconds of
    // frame time must leave the 100 unchanged.
    Frames(30, 0.1f);
    EXPECT_EQ(Timer()->remoteTimerSeconds, 100.0f);
    engine::Runtime::Get().timeScale = 1.0f;
    // Signing out is all the test does here; the running timer has to notice it and remove itself.
    auth->user = nullptr;
    Frames(2, 0.1f);
    EXPECT_EQ(Timer(), nullptr);
    // A new sign-in starts a new timer.
    auth->user = std::make_shared<FirebaseUser>("uid-1");
    SaveManager::StartRemoteTimeChecker();
    EXPECT_NE(Timer(), nullptr);
}

}  // namespace
