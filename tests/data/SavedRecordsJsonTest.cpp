/*
 * Pins the exact JSON text of the saved records and reads records back through JsonCodec::Read to
 * compare them with what was written. Whole dumps are compared, so key names and key order are
 * part of the saved format and a renamed key breaks a test here. The last test feeds damaged
 * records to the same reader and expects a ReadError that leads with the path of the bad field.
 */
#include <gtest/gtest.h>

#include "data/AchievementContainer.h"
#include "data/DailyBonusInfo.h"
#include "data/JsonCodec.h"
#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/ProgressInfo.h"
#include "data/UpgradeInfo.h"
#include "support/game/SavedStateFixture.h"

namespace {

using Json = JsonCodec::Json;

class SavedRecordsJsonTest : public SavedStateFixture {};

TEST_F(SavedRecordsJsonTest, ProgressInfoGoldenJson) {
    ProgressInfo p(2);
    p.CompletedLevelCounts = {3, 0};
    p.TotalStarCounts = {7, 1};
    p.PlayCountForExp = 4;
    p.ReferrerID = "ref";
    EXPECT_EQ(p.ToJson().dump(),
              R"({"compLvl":[3,0],"tStar":[7,1],"appStartDate":"2024-03-15T13:20:30+03:00","pCountExp":4,)"
              R"("referrer":"ref","isPurchaser":false})");
    EXPECT_EQ(JsonCodec::Read<ProgressInfo>(p.ToJson()), p);
}

TEST_F(SavedRecordsJsonTest, MapInfoGoldenJson) {
    // The 12 levels all start at index 0 of starCtLvls, the tally of levels by star count, which
    // gives [12,0,0,0].
    MapInfo m(12);
    m.EarnedMoney = 500;
    m.UpgradedItemCount = 2;
    EXPECT_EQ(m.ToJson().dump(),
              R"({"compLvlCt":0,"tStarCt":0,"starCtLvls":[12,0,0,0],"tServCus":0,"earnedMoney":500,)"
              R"("spentCSUpg":0,"spentCIUpg":0,"spentDSUpg":0,"spentDIUpg":0,"upgSCt":0,"upgICt":2})");
    EXPECT_EQ(JsonCodec::Read<MapInfo>(m.ToJson()), m);
}

TEST_F(SavedRecordsJsonTest, LevelUnlockInfoLeavesOutPlayCounts) {
    LevelUnlockInfo info(3);
    info.LevelStars = {3, 2, 0};
    info.PlayCountForStar = {1, 5, 0};
    EXPECT_EQ(info.ToJson().dump(), R"({"lvlStars":[3,2,0]})");
    // The play counts are not in the JSON, so only LevelStars can survive the trip and the records
    // are not compared as a whole.
    LevelUnlockInfo back = JsonCodec::Read<LevelUnlockInfo>(info.ToJson());
    EXPECT_EQ(back.LevelStars, info.LevelStars);
}

TEST_F(SavedRecordsJsonTest, UpgradeInfoGoldenJson) {
    UpgradeInfo info;
    info.UpgradeValues.emplace();
    info.UpgradeValues->Add("Food_3", 2);
    info.UpgradeValues->Add("Fryer_1", 1);
    EXPECT_EQ(info.ToJson().dump(), R"({"upgV":{"Food_3":2,"Fryer_1":1}})");
    EXPECT_EQ(JsonCodec::Read<UpgradeInfo>(info.ToJson()), info);
    // An absent dictionary is written as null and read back as absent, which keeps it distinct
    // from an empty one.
    EXPECT_EQ(UpgradeInfo().ToJson().dump(), R"({"upgV":null})");
    EXPECT_FALSE(JsonCodec::Read<UpgradeInfo>(Json::parse(R"({"upgV":null})")).UpgradeValues);
}

TEST_F(SavedRecordsJsonTest, DailyBonusAndAchievementsGoldenJson) {
    DailyBonusInfo bonus(engine::DateTime(2024, 3, 15, 13, 20, 30, engine::DateTimeKind::Local), 2);
    // The date becomes Unix seconds in UTC: 13:20:30 at +03:00 is 10:20:30 UTC, hence 1710498030.
    EXPECT_EQ(bonus.ToJson().dump(), R"({"bDate":1710498030,"bIndx":2})");
    AchievementContainer c;
    Achievement a("burn_3");
    a.currentValue = 3;
    a.key = "itemburned";
    // The status goes out as its number, so renumbering the enum would change the meaning of
    // stored records.
    a.status = Achievement::Status::CLAIMED;
    c.data.push_back(a);
    EXPECT_EQ(c.ToJson().dump(), R"({"data":[{"id":"burn_3","val":3,"key":"itemburned","stat":2}]})");
    EXPECT_EQ(JsonCodec::Read<AchievementContainer>(c.ToJson()), c);
}

TEST_F(SavedRecordsJsonTest, MalformedCloudRecordsNameTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"tStar":[1]})", "compLvl: is missing"},
        {R"({"compLvl":null,"tStar":[1]})", "compLvl: is missing"},
        {R"({"compLvl":[1,"x"],"tStar":[1]})", "compLvl[1]: expected an integer"},
        {R"({"compLvl":[1],"tStar":[1],"appStartDate":"soon"})", "appStartDate: is not a date-time"},
    };
    for (const Case& c : cases) {
        try {
            JsonCodec::Read<ProgressInfo>(Json::parse(c.json));
            // Reached only when the read did not throw; the JSON text tells which case it was.
            ADD_FAILURE() << c.json;
        } catch (const JsonCodec::ReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    EXPECT_THROW(JsonCodec::Read<UpgradeInfo>(Json::parse(R"({"upgV":{"Food_1":"two"}})")), JsonCodec::ReadError);
}

}  // namespace
