/*
 * Exercises the holder of common game data as a live component on a game object. The fixture first
 * puts the experience, prize and gift tables into the asset store and registers scenes, because a
 * holder has its tables and progress record ready as soon as it is added. Tests then read the
 * holder's fields, the saved progress record, the log and the recorded analytics. State passes
 * between scenes through the Instance slots, so several tests check which object a slot points to
 * after a second holder, a destruction or a scene load.
 */
#include <gtest/gtest.h>

#include "data/CommonDataManager.h"
#include "data/CommonVariables.h"
#include "data/ExperienceManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "support/game/RecordingAnalytics.h"
#include "support/game/SavedStateFixture.h"

namespace {

class CommonDataManagerTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        std::string experience = R"({"LevelExperienceInfo": [)";
        // Writes 31 entries, one for each index from 0 to 30, with value 100 + index. An expected
        // 130 therefore means entry 30 was read, and 100 means entry 0. The comma goes before
        // every entry but the first, which keeps the array valid JSON.
        for (int i = 0; i <= 30; ++i) experience += (i ? "," : "") + std::to_string(100 + i);
        experience += "]}";
        Assets().Add("Data/Common/ExperienceInfo", experience);
        Assets().Add("Data/Common/PrizeList", R"({"listOfPrizes": [
            {"type": 0, "goldCount": 100, "percantageOfChance": 60}, {"type": 1, "percantageOfChance": 40}]})");
        Assets().Add("Data/Common/GiftList", R"({"listOfPrizes": [{"type": 1, "rewardList": [{"type": 1, "amount": 5}]}]})");
        engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("Map03", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("BrisolaLogo", [](engine::Scene&) {});
        recorder = std::make_unique<RecordingAnalytics>();
    }
    void TearDown() override {
        // Released before the base fixture is taken down, the reverse of the order in SetUp.
        recorder.reset();
        SavedStateFixture::TearDown();
    }
    CommonDataManager* MakeHolder(const char* name = "CommonDataManager") {
        return engine::GameObject::Create(name)->AddComponent<CommonDataManager>();
    }
    // Counts the reports instead of looking for one, so that a second report of the same property
    // shows up as 2.
    int InstallTimeReports() const {
        int n = 0;
        for (const auto& [key, value] : recorder->userProperties) n += key == "Install_Time";
        return n;
    }
    std::unique_ptr<RecordingAnalytics> recorder;
};

TEST_F(CommonDataManagerTest, LoadsTheCommonTablesAndAFreshProgressRecord) {
    CommonDataManager* holder = MakeHolder();
    EXPECT_EQ(CommonDataManager::Instance.Get(), holder);
    EXPECT_EQ(holder->experienceInfo->LevelExperienceInfo.size(), 31u);
    EXPECT_EQ(holder->prizeList->listOfPrizes.size(), 2u);
    EXPECT_EQ(holder->prizeList->listOfPrizes[1]->type, Prize::Type::LOSS);
    EXPECT_EQ(holder->giftList->listOfPrizes[0]->type, Gift::GiftType::refer);
    ASSERT_TRUE(holder->commonProgressInfo);
    EXPECT_EQ(holder->commonProgressInfo->CompletedLevelCounts.size(), 21u);
    // Compares by value with what the save store gives back. The next line compares the pointers
    // themselves, so the accessor must hand out the holder's own record.
    EXPECT_EQ(*SaveManager::GetProgressInfo(), *holder->commonProgressInfo);
    EXPECT_EQ(holder->CommonProgressInfo(), holder->commonProgressInfo);
}

TEST_F(CommonDataManagerTest, ExperienceValues) {
    CommonDataManager* holder = MakeHolder();
    EXPECT_EQ(holder->GetExperienceValue(1), 101);
    EXPECT_EQ(holder->GetExperienceValue(30), 130);
    // Levels above 30 take the last entry without an error: 31 and 50 both give 130, and the log
    // is still empty afterwards.
    EXPECT_EQ(holder->GetExperienceValue(31), 130);
    EXPECT_EQ(holder->GetExperienceValue(50), 130);
    EXPECT_EQ(Logs().ErrorCount(), 0);
    // A negative level falls back to entry 0 and logs the first of the two errors counted at the
    // end.
    EXPECT_EQ(holder->GetExperienceValue(-2), 100);
    // With ten entries left, level 20 is within the normal range but past the end of the table.
    // The last entry, 100 + 9 = 109, is returned and the second error is logged.
    holder->experienceInfo->LevelExperienceInfo.resize(10);
    EXPECT_EQ(holder->GetExperienceValue(20), 109);
    EXPECT_EQ(Logs().ErrorCount(), 2);
}

TEST_F(CommonDataManagerTest, ShortProgressRecordIsGrownOnce) {
    // Six entries shorter than the 21 a current record has. The two values set below must keep
    // their index when the lists grow, and the added entries must be 0.
    ProgressInfo old(15);
    old.CompletedLevelCounts[14] = 7;
    old.TotalStarCounts[0] = 9;
    SaveManager::SaveProgressInfo(old);
    CommonDataManager* holder = MakeHolder();
    const ProgressInfo& p = *holder->commonProgressInfo;
    ASSERT_EQ(p.CompletedLevelCounts.size(), 21u);
    ASSERT_EQ(p.TotalStarCounts.size(), 21u);
    EXPECT_EQ(p.CompletedLevelCounts[14], 7);
    EXPECT_EQ(p.CompletedLevelCounts[20], 0);
    EXPECT_EQ(p.TotalStarCounts[0], 9);
    // Reads from the store again, which shows that the grown record was also saved and not just
    // enlarged in memory.
    EXPECT_EQ(SaveManager::GetProgressInfo()->CompletedLevelCounts.size(), 21u);
    // The level number counts from 1, so level 15 reads entry 14. Levels 22 and 0 would need
    // entries 21 and -1, which don't exist, and give 0.
    EXPECT_EQ(holder->GetCompletedLevelCount(15), 7);
    EXPECT_EQ(holder->GetCompletedLevelCount(22), 0);
    EXPECT_EQ(holder->GetCompletedLevelCount(0), 0);

    // A full record is left exactly as saved (the comment would not survive a rewrite).
    std::string text = StringSerializer::SerializeObject(ProgressInfo(21));
    text.insert(text.find("<PlayCountForExp>"), "<!-- kept -->");
    engine::PreferenceStore::Instance().SetString("ProgressInfo", text);
    // A live holder keeps the Instance slot, so the old one must be completely gone before the
    // next is made. The flush carries out the destruction at once instead of leaving it pending.
    engine::Destroy(&holder->gameObject());
    engine::Runtime::Get().FlushDestroyed();
    CommonDataManager* next = MakeHolder();
    EXPECT_EQ(CommonDataManager::Instance.Get(), next);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("ProgressInfo"), text);
}

TEST_F(CommonDataManagerTest, LaterHolderDoesNotReplaceTheLiveOne) {
    CommonDataManager* first = MakeHolder("First");
    CommonDataManager* second = MakeHolder("Second");
    EXPECT_EQ(CommonDataManager::Instance.Get(), first);
    // The later holder loses the slot but its game object is not destroyed.
    EXPECT_TRUE(second->gameObject().IsAlive());
}

TEST_F(CommonDataManagerTest, InstallTimeIsReportedOnTheFirstMainMenuOnly) {
    CommonDataManager* holder = MakeHolder();
    // A fixed local date makes the reported text predictable: 4 July 2023 becomes 20230704, year
    // first and padded with zeros.
    holder->commonProgressInfo->appStartDate = engine::DateTime(2023, 7, 4, 9, 0, 0, engine::DateTimeKind::Local);
    // Loading a scene other than the main menu must not use up the single report.
    engine::SceneManager::LoadScene("Map03");
    EXPECT_EQ(InstallTimeReports(), 0);
    engine::SceneManager::LoadScene("MainMenu");
    ASSERT_EQ(InstallTimeReports(), 1);
    EXPECT_EQ(recorder->userProperties.back(), (std::pair<std::string, std::string>{"Install_Time", "20230704"}));
    engine::SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(InstallTimeReports(), 1);
}

TEST_F(CommonDataManagerTest, HoldersSurviveSceneLoadsSoRunFlagsStay) {
    // Registers the scene again under the same name, this time with a builder that creates both
    // holders, in place of the empty one from SetUp.
    engine::SceneManager::RegisterScene("BrisolaLogo", [](engine::Scene&) {
        engine::GameObject::Create("CommonVariables")->AddComponent<CommonVariables>();
        engine::GameObject::Create("CommonDataManager")->AddComponent<CommonDataManager>();
    });
    engine::SceneManager::LoadScene("BrisolaLogo");
    ASSERT_TRUE(CommonVariables::Instance);
    // Set to the opposite of its default, so that a CommonVariables rebuilt during the next scene
    // load would be noticed by its false flag.
    CommonVariables::Instance->IsFirstOpen = true;
    CommonDataManager* holder = CommonDataManager::Instance.Get();
    engine::SceneManager::LoadScene("MainMenu");
    Frame();
    ASSERT_TRUE(CommonVariables::Instance);
    EXPECT_TRUE(CommonVariables::Instance->IsFirstOpen);
    EXPECT_EQ(CommonVariables::Instance->LastActiveTurkeyMap, "MainMenu");
    EXPECT_EQ(CommonDataManager::Instance.Get(), holder);
}

TEST_F(CommonDataManagerTest, NewVariablesStartWithTheirDefaults) {
    auto* variables = engine::GameObject::Create("V")->AddComponent<CommonVariables>();
    EXPECT_FALSE(variables->IsCampaignPopUpShown);
    EXPECT_EQ(variables->CurrentCampaignIndex, 0);
    EXPECT_FALSE(variables->IsFirstOpen);
    EXPECT_FALSE(variables->IsFirstLogin);
    EXPECT_EQ(variables->LastActiveTurkeyMap, "MainMenu");
    // Compares exact ticks, so it relies on the clock standing still between the construction of
    // the component and this line.
    EXPECT_EQ(variables->lastShownAdDate.Ticks(), engine::DateTime::Now().Ticks());
}

TEST_F(CommonDataManagerTest, ExperienceBarRollsOverWhenFull) {
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<ExperienceManager>();
    bar->level = 4;
    bar->experiencePercentage = 0.5f;
    EXPECT_FLOAT_EQ(bar->GetExperiencePercentage(), 0.5f);
    EXPECT_EQ(bar->GetExperienceLevel(), 4);
    // Nothing but the two getters runs after this assignment, so the rollover has to come from
    // them. A full bar at level 4 reads as 0 at level 5.
    bar->experiencePercentage = 1.0f;
    EXPECT_FLOAT_EQ(bar->GetExperiencePercentage(), 0.0f);
    EXPECT_EQ(bar->GetExperienceLevel(), 5);
}

}  // namespace
