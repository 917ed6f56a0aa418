// The cloud record store on both backends, with one table of cases: the record's round trip,
// node removal, every security rule allowed and refused, the three read outcomes, and gifts.
#include <gtest/gtest.h>

#include <regex>

#include "accounts/FirebaseStorageData.h"
#include "accounts/GiftKey.h"
#include "accounts/fixtures/CloudServer.h"
#include "accounts/fixtures/CloudStoreFixture.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/util/DateTime.h"

namespace {

using Json = ICloudDatabase::Json;
using Kind = CloudWorld::Kind;

// The sample sets eight of the record's eleven members. Missions, upgrades and achievements are
// left empty on purpose: the round trip test expects "mInf", "mUpg" and "mAch" in the JSON text
// but not in the stored node. The four counters differ from each other (3, 120, 500, 7), so a swap
// between them in the summary would show.
std::shared_ptr<IStorageData> SampleRecord(IStorageService& store) {
    auto record = store.CreateEmptyData();
    record->SetDeviceID("device-7");
    record->SetExpLevels(3);
    record->SetExpPoints(120);
    record->SetCoins(500);
    record->SetDiamond(7);
    record->SetDailyMissionCount(0);
    ProgressInfo progress(3);
    progress.TotalStarCounts = {9, 2, 0};
    progress.appStartDate = engine::DateTime(2026, 3, 15, 10, 30, 5);
    progress.ReferrerID = "friend-1";
    record->SetProgressInfo(progress);
    record->SetMapPurchased("Map01", true);
    LevelUnlockInfo stars(4);
    stars.LevelStars = {3, 3, 2, 0};
    record->SetLevelUnlockInfo("Map01", stars);
    record->SetLastMissionIndex("Map02", 4);
    DailyBonusInfo bonus;
    bonus.bonusEpochTime = 1767225600;
    bonus.bonusIndex = 2;
    record->SetDailyBonusInfo(bonus);
    return record;
}

// An empty subclass gives these tests a suite name of their own, so they can be instantiated over
// the two backends apart from the other suites on the same fixture.
class CloudStoreTest : public CloudStoreFixture {};

INSTANTIATE_TEST_SUITE_P(Backends, CloudStoreTest, ::testing::Values(Kind::Embedded, Kind::Rest), BackendName);

TEST_P(CloudStoreTest, RecordRoundTripsInItsJsonForm) {
    auto record = SampleRecord(*ayseStore);
    // The cast is to a reference, so a store that hands out another record type throws
    // std::bad_cast and fails the test here instead of going on with a null pointer.
    const std::string text = dynamic_cast<FirebaseStorageService::FirebaseStorageData&>(*record).ToJson().dump();
    // Compact, members in declaration order, the date as ISO text (whole seconds: no fraction).
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const std::vector<std::string> order = {"\"devID\"", "\"sum\"",  "\"dmC\"",  "\"pInf\"", "\"dmLI\"", "\"mInf\"",
                                            "\"mPurc\"", "\"mUnl\"", "\"mUpg\"", "\"mAch\"", "\"dBon\""};
    // Each search starts where the previous member was found. A member that exists but stands too
    // early is therefore not found, and fails just as a missing one does. The quotes in the names
    // keep "sum" from matching inside a longer word.
    size_t at = 0;
    for (const std::string& member : order) {
        const size_t found = text.find(member, at);
        ASSERT_NE(found, std::string::npos) << member << " missing or out of order in " << text;
        at = found;
    }
    // The pattern ends with the closing quote right after the seconds, so a fraction or a zone
    // suffix would break the match.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"("appStartDate":"2026-03-15T10:30:05")"))) << text;

    ASSERT_TRUE(Upload(*ayseStore, record));
    EXPECT_TRUE(logs.Contains("FirebaseStorageService: Upload User Data - DONE"));

    // The stored node keeps the order; the database drops the empty maps.
    auto stored = Get(*DatabaseOf("ayse"), "users/" + ayse->UserId);
    ASSERT_EQ(stored.outcome, CloudReadOutcome::Found);
    std::vector<std::string> keys;
    // Keys are collected by iteration because their order is under test. Of the eleven members in
    // the text, the three empty maps are gone and the other eight keep their places.
    for (auto it = stored.value.begin(); it != stored.value.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"devID", "sum", "dmC", "pInf", "dmLI", "mPurc", "mUnl", "dBon"}));
    // The summary is a plain array, so meaning hangs on position: levels 3, points 120, coins 500,
    // diamonds 7. Another player's summary read relies on the same order.
    EXPECT_EQ(stored.value["sum"], Json::parse("[3,120,500,7]"));

    std::shared_ptr<IStorageData> back;
    ASSERT_EQ(ReadUserData(*ayseStore, &back), CloudReadOutcome::Found);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetDeviceID(), "device-7");
    EXPECT_EQ(back->GetExpLevels(), 3);
    EXPECT_EQ(back->GetExpPoints(), 120);
    EXPECT_EQ(back->GetCoins(), 500);
    EXPECT_EQ(back->GetDiamond(), 7);
    EXPECT_TRUE(back->GetMapPurchased("Map01"));
    // Map02 has a last mission index but was never bought, so one must not imply the other.
    EXPECT_FALSE(back->GetMapPurchased("Map02"));
    ASSERT_TRUE(back->HasProgressInfo());
    EXPECT_EQ(back->GetProgressInfo()->appStartDate, engine::DateTime(2026, 3, 15, 10, 30, 5));
    EXPECT_EQ(back->GetProgressInfo()->TotalStarCounts, (std::vector<int>{9, 2, 0}));
    ASSERT_TRUE(back->HasLevelUnlockInfo("Map01"));
    EXPECT_EQ(back->GetLevelUnlockInfo("Map01")->LevelStars, (std::vector<int>{3, 3, 2, 0}));
    EXPECT_EQ(back->GetLastMissionIndex("Map02"), 4);
    ASSERT_TRUE(back->HasDailyBonusInfo());
    EXPECT_EQ(back->GetDailyBonusInfo()->bonusIndex, 2);
    EXPECT_TRUE(logs.Contains("FirebaseStorageService: Retrieving UserData from remote - DONE"));
}

// The second record sets nothing but coins. If an upload merged into the stored node, the first
// record's purchases and progress would survive. The summary [0,0,40,0] shows that unset counters
// are written as zeros and do not keep the old 3, 120 and 7.
TEST_P(CloudStoreTest, AnUploadReplacesTheWholeRecord) {
    ASSERT_TRUE(Upload(*ayseStore, SampleRecord(*ayseStore)));
    auto smaller = ayseStore->CreateEmptyData();
    smaller->SetCoins(40);
    ASSERT_TRUE(Upload(*ayseStore, smaller));
    auto stored = Get(*DatabaseOf("ayse"), "users/" + ayse->UserId);
    ASSERT_EQ(stored.outcome, CloudReadOutcome::Found);
    EXPECT_FALSE(stored.value.contains("mPurc"));
    EXPECT_FALSE(stored.value.contains("pInf"));  // uploaded as null
    EXPECT_EQ(stored.value["sum"], Json::parse("[0,0,40,0]"));
}

// One way of writing "nothing" to a node, with the name that SCOPED_TRACE prints when its round
// fails.
struct RemovalCase {
    const char* name;
    Json removal;
};

class NodeRemovalTest : public CloudStoreFixture {};
INSTANTIATE_TEST_SUITE_P(Backends, NodeRemovalTest, ::testing::Values(Kind::Embedded, Kind::Rest), BackendName);

// Each round builds users/<uid>/mInf/Map01/compLvlCt next to users/<uid>/devID and then removes
// Map01. The removal has to climb: Map01 goes, mInf is left empty and goes too, and the climb
// stops at the user's node because devID still lives there.
TEST_P(NodeRemovalTest, NullOrAnEmptyObjectRemovesTheNodeAndItsEmptiedParents) {
    auto db = DatabaseOf("ayse");
    const std::string own = "users/" + ayse->UserId;
    // The third form is not empty as written. Its one member is null, and dropping that member
    // leaves an empty object, so it has to act like the second form.
    for (const RemovalCase& removal : {RemovalCase{"null", Json()}, RemovalCase{"empty object", Json::object()},
                                       RemovalCase{"object of nulls", Json{{"a", nullptr}}}}) {
        SCOPED_TRACE(removal.name);
        // Written afresh in each round, since the round before removed it. The write also has to
        // create the mInf and Map01 parents on its way down.
        ASSERT_TRUE(Set(*db, own + "/mInf/Map01/compLvlCt", 4));
        ASSERT_TRUE(Set(*db, own + "/devID", "d"));
        ASSERT_EQ(Get(*db, own + "/mInf").outcome, CloudReadOutcome::Found);
        ASSERT_TRUE(Set(*db, own + "/mInf/Map01", removal.removal));
        EXPECT_EQ(Get(*db, own + "/mInf/Map01").outcome, CloudReadOutcome::Missing);
        EXPECT_EQ(Get(*db, own + "/mInf").outcome, CloudReadOutcome::Missing);  // emptied on the way up
        auto rest = Get(*db, own);
        ASSERT_EQ(rest.outcome, CloudReadOutcome::Found);
        // Comparing the whole node proves two things at once: the sibling devID survived, and no
        // empty mInf was left behind.
        EXPECT_EQ(rest.value, Json({{"devID", "d"}}));
    }
    // A read of a subtree returns the subtree, arrays as arrays.
    ASSERT_TRUE(Set(*db, own + "/sum", Json::parse("[1,2,3,4]")));
    EXPECT_EQ(Get(*db, own + "/sum").value, Json::parse("[1,2,3,4]"));
    // A number in a path picks an array element, counted from zero: index 2 of [1,2,3,4] is 3.
    EXPECT_EQ(Get(*db, own + "/sum/2").value, 3);
    // A null at the top of the player's record takes away everything below it, here both devID and
    // sum.
    ASSERT_TRUE(Set(*db, own, Json()));
    EXPECT_EQ(Get(*db, own).outcome, CloudReadOutcome::Missing);
}

// ---------------------------------------------------------------- the rules

struct RuleCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of characters
    // that GoogleTest accepts there.
    const char* name;
    bool write;             // else a read
    const char* path;       // {me} {other} {meFb} {otherFb}
    // Left empty for a read, where the tests never parse it.
    const char* value;      // JSON, for a write; the same placeholders
    // For a read, allowed means that the outcome is not Failed. Missing counts as allowed, because
    // the rules let the request through and there was simply nothing stored.
    bool allowed;
};

// Many rows differ from a neighbour in one detail, so a failure points at one condition. Mapping
// {meFb} to {me} is granted, while changing either the provider id or the uid gets it refused. In
// a gift, "ftuid" names the opposite party: the receiver in rewards/sent, the sender in
// rewards/received. An inbox therefore takes a gift only when "ftuid" is the writer's own uid and
// no extra member is present.
const RuleCase kRuleCases[] = {
    {"ReadOwnRecord", false, "users/{me}", "", true},
    {"WriteOwnRecord", true, "users/{me}/devID", R"("d1")", true},
    {"ReadOtherRecord", false, "users/{other}", "", false},
    {"ReadOtherDeviceId", false, "users/{other}/devID", "", false},
    {"WriteOtherRecord", true, "users/{other}/devID", R"("d1")", false},
    {"ReadOtherSummary", false, "users/{other}/sum", "", true},
    {"WriteOtherSummary", true, "users/{other}/sum", "[1,1,1,1]", false},
    {"ReadAllUsers", false, "users", "", false},
    {"MapOwnProviderIdToOwnUid", true, "platforms/facebook/{meFb}/firebaseuid", R"("{me}")", true},
    {"MapOwnProviderIdToOtherUid", true, "platforms/facebook/{meFb}/firebaseuid", R"("{other}")", false},
    {"MapOtherProviderIdToOwnUid", true, "platforms/facebook/{otherFb}/firebaseuid", R"("{me}")", false},
    {"MapUnlinkedProviderIdToOwnUid", true, "platforms/playservices/{meFb}/firebaseuid", R"("{me}")", false},
    {"ReadAProviderMap", false, "platforms/facebook/{otherFb}/firebaseuid", "", true},
    {"WriteOwnSentGift", true, "rewards/sent/{me}/1-a", R"({"type":"trade","ftuid":"{other}"})", true},
    {"WriteOtherSentGift", true, "rewards/sent/{other}/1-a", R"({"type":"trade","ftuid":"{me}"})", false},
    {"GiftToReceiverFromSelf", true, "rewards/received/{other}/1-a", R"({"type":"trade","ftuid":"{me}"})", true},
    {"GiftToReceiverFromAnother", true, "rewards/received/{other}/1-a", R"({"type":"trade","ftuid":"{other}"})", false},
    {"GiftWithExtraMember", true, "rewards/received/{other}/1-a", R"({"type":"trade","ftuid":"{me}","coins":9})", false},
    {"GiftIntoOwnInbox", true, "rewards/received/{me}/1-a", R"({"type":"trade","ftuid":"{other}"})", false},
    {"ReadOwnInbox", false, "rewards/received/{me}", "", true},
    {"ReadOtherInbox", false, "rewards/received/{other}", "", false},
    {"WriteAtTheRoot", true, "", R"({"x":1})", false},
};

// GoogleTest finds this through the argument's namespace and prints the row's name in failure
// messages; without it the struct would be dumped as raw bytes.
void PrintTo(const RuleCase& rule, std::ostream* os) { *os << rule.name; }

// User ids exist only after sign-in, so the table holds placeholders that are filled in here. The
// closing brace is part of each pattern, which keeps "{me}" from matching inside "{meFb}". Both
// users need at least one linked provider, since at(0) throws on an empty list.
std::string Fill(std::string text, const FirebaseUser& me, const FirebaseUser& other) {
    auto replace = [&](const std::string& from, const std::string& to) {
        // The search resumes after the inserted text, so a replacement is never scanned again and
        // the loop ends even if the new text held the pattern.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replace("{meFb}", me.ProviderData.at(0).UserId);
    replace("{otherFb}", other.ProviderData.at(0).UserId);
    replace("{me}", me.UserId);
    replace("{other}", other.UserId);
    return text;
}

using RuleParam = std::tuple<Kind, RuleCase>;

// Joins backend and row name, so one rule's failure on one backend can be picked out and run
// alone.
std::string RuleParamName(const ::testing::TestParamInfo<RuleParam>& info) {
    return std::string(NameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

}  // namespace

// The table of rule cases, run on each backend: the first player tries each request.
class RuleTableTest : public ::testing::TestWithParam<RuleParam> {
protected:
    // Each case gets its own world in its own folder, so no write from one row can influence
    // another. The main thread queue is shared by the whole process, hence the clearing before
    // anything is built.
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        world = CloudWorld::Make(std::get<0>(GetParam()), folder.Path());
        meDevice = world->NewDevice("me");
        otherDevice = world->NewDevice("other");
        // The two players sign in on separate devices with different provider ids. The mapping
        // rows need this, because they tell a player's own provider id from someone else's.
        me = CloudWorld::SignIn(*meDevice, "facebook.com", "fb-me", "Me");
        other = CloudWorld::SignIn(*otherDevice, "facebook.com", "fb-other", "Other");
        ASSERT_TRUE(me && other);
        // Something to read where a read is tried.
        otherDb = otherDevice->Database(*other);
        // Each player writes their own node, as the rules refuse writes into another's record. The
        // summary [1,2,3,4] differs from the [1,1,1,1] that a refused row tries to store, so an
        // overwrite would be noticed.
        ASSERT_TRUE(CloudStoreFixture::Set(*otherDb, "users/" + other->UserId, Json::parse(R"({"devID":"o","sum":[1,2,3,4]})")));
        meDb = meDevice->Database(*me);
        ASSERT_TRUE(CloudStoreFixture::Set(*meDb, "users/" + me->UserId, Json::parse(R"({"devID":"m"})")));
    }
    // Released from the users of a thing to the thing itself: databases, then their devices, then
    // the world. The queue is cleared last, so callbacks queued during the shutdown do not reach
    // the next test.
    void TearDown() override {
        meDb.reset();
        otherDb.reset();
        meDevice.reset();
        otherDevice.reset();
        world.reset();
        engine::MainThreadQueue::Clear();
    }

    // Declared first, so it exists before the world that works inside it and is destroyed after
    // it.
    engine::testing::TempFolder folder{"cloud_rules"};
    std::unique_ptr<CloudWorld> world;
    std::shared_ptr<ICloudBackend> meDevice, otherDevice;
    std::shared_ptr<FirebaseUser> me, other;
    std::shared_ptr<ICloudDatabase> meDb, otherDb;
};

// Two backends times 22 rows give 44 tests.
INSTANTIATE_TEST_SUITE_P(Backends, RuleTableTest,
                         ::testing::Combine(::testing::Values(Kind::Embedded, Kind::Rest), ::testing::ValuesIn(kRuleCases)),
                         RuleParamName);

TEST_P(RuleTableTest, AllowsOnlyWhatTheRulesGrant) {
    const RuleCase& rule = std::get<1>(GetParam());
    const std::string path = Fill(rule.path, *me, *other);
    if (rule.write) {
        const Json value = Json::parse(Fill(rule.value, *me, *other));
        // The write's success must equal the row's expectation, so a grant that is too narrow
        // fails just like one that is too wide.
        EXPECT_EQ(CloudStoreFixture::Set(*meDb, path, value), rule.allowed) << path;
        // A refused write changed nothing.
        if (!rule.allowed && !path.empty()) {
            // The check is "not the refused value" rather than "missing", because the node may
            // hold seeded data: after the refused summary write it still reads [1,2,3,4]. The root
            // row is left out, as its path is empty.
            auto stored = CloudStoreFixture::Get(*otherDb, path);
            EXPECT_NE(stored.value, value);
        }
    } else {
        // An allowed read may well find nothing, as with the player's own empty inbox, so it only
        // has to avoid Failed. A refused read must end as Failed, not as Missing; otherwise a
        // caller would take "forbidden" for "no data".
        const CloudReadOutcome outcome = CloudStoreFixture::Get(*meDb, path).outcome;
        if (rule.allowed) EXPECT_NE(outcome, CloudReadOutcome::Failed) << path;
        else EXPECT_EQ(outcome, CloudReadOutcome::Failed) << path;
    }
}

// The same writes sent as JSON text (as a record upload is) are judged on the same value, and a
// write that lands stores that value.
class RuleTableTextTest : public RuleTableTest {};

// Reads carry no text to send, so the 14 write rows are picked out of the 22. The copies share the
// table's string literals, which live as long as the program.
std::vector<RuleCase> WriteCases() {
    std::vector<RuleCase> writes;
    for (const RuleCase& rule : kRuleCases)
        if (rule.write) writes.push_back(rule);
    return writes;
}

INSTANTIATE_TEST_SUITE_P(Backends, RuleTableTextTest,
                         ::testing::Combine(::testing::Values(Kind::Embedded, Kind::Rest), ::testing::ValuesIn(WriteCases())),
                         RuleParamName);

TEST_P(RuleTableTextTest, AWriteSentAsTextIsJudgedOnItsValue) {
    const RuleCase& rule = std::get<1>(GetParam());
    const std::string path = Fill(rule.path, *me, *other);
    const std::string text = Fill(rule.value, *me, *other);
    // The empty path of the root row has to parse as well. Its refusal is then expected from the
    // answer to the write, not from the parser.
    auto at = CloudPath::Parse(path);
    ASSERT_TRUE(at) << path;
    // An optional keeps "no answer yet" apart from "answered no", which a plain bool could not do
    // for the refused rows.
    std::optional<bool> answer;
    meDb->SetRawJson(*at, text, [&](const ICloudDatabase::Written& written) { answer = written.succeeded; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return answer.has_value(); })) << "no answer to the write of " << path;
    EXPECT_EQ(*answer, rule.allowed) << path;
    if (rule.allowed && !path.empty()) {
        // Read back by the player whose node it is (a gift lands in the other's inbox).
        const bool others = path.find(other->UserId) != std::string::npos;
        // The choice of reader looks at the path alone, not at the value. A gift in
        // rewards/sent/{me} names the other player inside its value, yet the node belongs to the
        // writer. For rewards/received/{other} the writer may not read the inbox, so its owner
        // does.
        auto stored = CloudStoreFixture::Get(others ? *otherDb : *meDb, path);
        EXPECT_EQ(stored.outcome, CloudReadOutcome::Found) << path;
        EXPECT_EQ(stored.value, Json::parse(text)) << path;
    }
}

// ---------------------------------------------------------------- read outcomes

TEST_P(CloudStoreTest, ReadsEndFoundMissingOrFailed) {
    std::optional<std::string> id;
    // Nothing has been uploaded yet, so the node does not exist. That is an answer in its own
    // right, and the log line gives its reason in brackets.
    EXPECT_EQ(ReadDeviceId(*ayseStore, &id), CloudReadOutcome::Missing);
    EXPECT_FALSE(id);
    EXPECT_TRUE(logs.Contains("FirebaseStorageService: RetrieveDeviceID has failed! (Device ID is missing)"));

    std::optional<CloudReadOutcome> summaryOutcome;
    std::vector<int> summary;
    ayseStore->RetrieveSummary(burak->UserId, [&](CloudReadOutcome outcome, std::vector<int> value) {
        summaryOutcome = outcome;
        summary = value;
    });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return summaryOutcome.has_value(); }));
    EXPECT_EQ(*summaryOutcome, CloudReadOutcome::Missing);
    // A missing summary still arrives as four zeros, so a caller can index it without checking the
    // size first.
    EXPECT_EQ(summary, std::vector<int>(4, 0));

    ASSERT_TRUE(Upload(*ayseStore, SampleRecord(*ayseStore)));
    EXPECT_EQ(ReadDeviceId(*ayseStore, &id), CloudReadOutcome::Found);
    EXPECT_EQ(id, "device-7");
    EXPECT_TRUE(logs.Contains("FirebaseStorageService: Retrieving devID - DONE"));

    // Burak reads Ayşe's summary.
    summaryOutcome.reset();
    // The outcome was reset just before. Otherwise the wait below would end at once on the Missing
    // left over from the earlier read.
    burakStore->RetrieveSummary(ayse->UserId, [&](CloudReadOutcome outcome, std::vector<int> value) {
        summaryOutcome = outcome;
        summary = value;
    });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return summaryOutcome.has_value(); }));
    EXPECT_EQ(*summaryOutcome, CloudReadOutcome::Found);
    EXPECT_EQ(summary, (std::vector<int>{3, 120, 500, 7}));

    // A store that cannot be reached: a failed read, never a missing one.
    auto unreachable = world->UnreachableDevice("ayse-offline");
    // On the Rest backend the player signs in on the unreachable device itself, and the assertion
    // below requires that to work even though the store cannot be reached. The embedded backend
    // reuses the user who is already signed in.
    auto offlineUser = world->GetKind() == Kind::Rest ? CloudWorld::SignIn(*unreachable, "facebook.com", "fb-ayse", "Ayşe") : ayse;
    ASSERT_TRUE(offlineUser);
    auto offline = StoreOf(*unreachable, offlineUser);
    // The first read of this test logged "Device ID is missing". Without the clearing, the last
    // check would find that old line.
    logs.Clear();
    EXPECT_EQ(ReadDeviceId(*offline, &id), CloudReadOutcome::Failed);
    // The id held "device-7" from the successful read, so an empty one shows that a failure does
    // not pass an old value off as the answer.
    EXPECT_FALSE(id);
    EXPECT_TRUE(logs.Contains("FirebaseStorageService: RetrieveDeviceID has failed!"));
    EXPECT_FALSE(logs.Contains("Device ID is missing"));
}

// The list covers the path separator, the characters . $ # [ ], a control character and the empty
// id. Each must still answer its callback, with Failed: a silent refusal would leave the caller
// waiting forever.
TEST_P(CloudStoreTest, ABadIdIsRefusedAndLoggedNeverPastedIntoAPath) {
    for (const char* bad : {"a/b", "a.b", "$x", "#1", "[0]", "tab\there", ""}) {
        SCOPED_TRACE(bad);
        logs.Clear();
        std::optional<CloudReadOutcome> outcome;
        ayseStore->RetrieveSummary(bad, [&](CloudReadOutcome result, std::vector<int>) { outcome = result; });
        ASSERT_TRUE(CloudWorld::WaitFor([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, CloudReadOutcome::Failed);
        EXPECT_TRUE(logs.Contains("FirebaseStorageService: refused the id")) << "no refusal logged";
    }
    // A provider map under a bad id writes nothing.
    ayseStore->SetFacebookMap("fb-ayse/../../users");
    EXPECT_TRUE(logs.Contains("FirebaseStorageService: refused the id"));
    engine::MainThreadQueue::RunPending();
    EXPECT_EQ(Get(*DatabaseOf("ayse"), "platforms").outcome, CloudReadOutcome::Failed);  // no rule grants the whole list
}

// ---------------------------------------------------------------- provider maps and gifts

TEST_P(CloudStoreTest, AProviderMapLeadsAFriendToTheCloudUser) {
    ayseStore->SetFacebookMap("fb-ayse");
    Get(*DatabaseOf("ayse"), "users/" + ayse->UserId);  // the map's write went first on this device
    std::string found;
    bool answered = false;
    // The callback carries no outcome, just the uid, so a separate flag records that it ran at
    // all.
    burakStore->FindFriendFirebaseuidFromFacebookID("fb-ayse", [&](std::string uid) {
        answered = true;
        found = uid;
    });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return answered; }));
    EXPECT_EQ(found, ayse->UserId);

    // Burak cannot claim Ayşe's provider id, and an unknown id answers nothing.
    burakStore->SetFacebookMap("fb-ayse");
    burakStore->SetFacebookMap("fb-burak");
    // SetFacebookMap offers no callback to wait on. This read is queued behind both writes on
    // Burak's device, so its answer means that they have been handled.
    Get(*DatabaseOf("burak"), "users/" + burak->UserId);
    answered = false;
    ayseStore->FindFriendFirebaseuidFromFacebookID("fb-burak", [&](std::string uid) {
        answered = true;
        found = uid;
    });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return answered; }));
    EXPECT_EQ(found, burak->UserId);
    // Burak tried to claim this id above. It still leads to Ayşe, so the refused write left the
    // map as it was.
    auto map = Get(*DatabaseOf("burak"), "platforms/facebook/fb-ayse/firebaseuid");
    EXPECT_EQ(map.value, ayse->UserId);

    bool unknownAnswered = false;
    // Silence cannot be waited for. A second read of the same path goes out behind the lookup, and
    // once it has answered, RunPending delivers whatever is still queued; after that the flag
    // would be set if the callback were ever to run.
    ayseStore->FindFriendFirebaseuidFromFacebookID("fb-nobody", [&](std::string) { unknownAnswered = true; });
    Get(*DatabaseOf("ayse"), "platforms/facebook/fb-nobody/firebaseuid");  // after the lookup's answer
    engine::MainThreadQueue::RunPending();
    EXPECT_FALSE(unknownAnswered);
}

TEST_P(CloudStoreTest, AGiftIsListedByTheReceiverAndPaidOnce) {
    // Taken before the gifts are sent and in whole seconds, like the time inside a gift's key, so
    // it is a true lower bound for both keys.
    const int64_t before = engine::DateTime::UtcNow().ToUnixSeconds();
    ayseStore->SetGift(burak->UserId, "trade");
    ayseStore->SetGift(burak->UserId, "trade");  // the same second: a key of its own

    std::shared_ptr<IStorageService::RewardsMap> gifts;
    // Reads the inbox through the given store and leaves the list in gifts. The list is dropped
    // first, so a read without an answer cannot show the previous one, and such a read counts as
    // Failed.
    auto readGifts = [&](IStorageService& store) {
        std::optional<CloudReadOutcome> outcome;
        gifts.reset();
        store.RetrieveRewardsData([&](CloudReadOutcome result, std::shared_ptr<IStorageService::RewardsMap> value) {
            outcome = result;
            gifts = value;
        });
        EXPECT_TRUE(CloudWorld::WaitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(CloudReadOutcome::Failed);
    };
    // Sending a gift gives no callback and happens on another device, so the inbox is read again
    // and again until both have arrived. The outcome is tested before gifts is used, since the
    // list may be null otherwise. Two entries also prove that the two keys differ; with equal keys
    // the second gift would replace the first.
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return readGifts(*burakStore) == CloudReadOutcome::Found && gifts->Count() == 2; }));
    std::string key;
    for (const auto& [giftKey, gift] : *gifts) {
        // In the inbox the first member is the sender's uid, which tells Burak whom the gift came
        // from.
        EXPECT_EQ(gift, RewardData(ayse->UserId, "trade"));
        auto seconds = GiftKey::SecondsOf(giftKey);
        ASSERT_TRUE(seconds) << giftKey;
        EXPECT_GE(*seconds, before);
        // The minute of slack covers a slow run; the exact second cannot be known beforehand.
        EXPECT_LE(*seconds, before + 60);
        // Keeps the last key of the list. Either would do, since the two gifts are alike.
        key = giftKey;
    }
    // The sender's list holds the sent record.
    auto sent = Get(*DatabaseOf("ayse"), "rewards/sent/" + ayse->UserId + "/" + key);
    // Both lists use the same key, but here "ftuid" names the receiver.
    EXPECT_EQ(sent.value, Json::parse(R"({"type":"trade","ftuid":")" + burak->UserId + "\"}"));

    // Claimed on one device, the gift is gone for the second device of the same player.
    auto secondDevice = world->NewDevice("burak-tablet");
    auto burakAgain = CloudWorld::SignIn(*secondDevice, "facebook.com", "fb-burak", "Burak");
    ASSERT_TRUE(burakAgain);
    // The same provider account gives the same uid on a new device, so both of Burak's stores look
    // at one inbox.
    EXPECT_EQ(burakAgain->UserId, burak->UserId);
    auto tabletStore = StoreOf(*secondDevice, burakAgain);

    std::optional<bool> first, second;
    // The second claim starts only after the first has answered, which fixes the winner. The flag
    // passed to the callback says whether this call removed the gift, so a caller that pays on
    // true pays once.
    burakStore->DeleteOnRewardsData(key, [&](bool claimed) { first = claimed; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return first.has_value(); }));
    tabletStore->DeleteOnRewardsData(key, [&](bool claimed) { second = claimed; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return second.has_value(); }));
    EXPECT_TRUE(*first);
    EXPECT_FALSE(*second);
    EXPECT_EQ(readGifts(*tabletStore), CloudReadOutcome::Found);
    // Two gifts less the one claimed: the other must not be touched by either claim.
    EXPECT_EQ(gifts->Count(), 1);

    // Ayşe cannot take Burak's gift.
    std::optional<bool> stolen;
    ayseStore->DeleteOnRewardsData(gifts->begin()->first, [&](bool claimed) { stolen = claimed; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return stolen.has_value(); }));
    EXPECT_FALSE(*stolen);  // her own inbox holds no such gift
}
