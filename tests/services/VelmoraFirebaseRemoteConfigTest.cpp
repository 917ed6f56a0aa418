// The fetch: once per run after the dependency check, the sections' values as the service's
// defaults, each way a fetch can end logged, and OnRemoteDataFetch only after an activation.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/VelmoraFirebaseRemoteConfig.h"
#include "services/fixtures/SectionsFixture.h"

namespace {

using Reason = IRemoteConfigService::FetchFailureReason;

// StartAndAnswer drives the run up to the end of the fetch: it adds a section, opens, waits until
// the dependency check is pending and answers it. What remoteConfig should serve or fail with
// therefore has to be set before that call. The tests then read the service's counters, the log
// and the number of announcements.
class VelmoraFirebaseRemoteConfigTest : public SectionsFixture {
protected:
    void StartAndAnswer(DependencyStatus status) {
        AddSection("general", Type::GeneralConfig);
        Open();
        // The answer needs a check that is already waiting. A failed ASSERT leaves only this
        // helper, and the test itself goes on.
        ASSERT_TRUE(FramesUntil([this] { return dependencies->Waiting() > 0; }));
        dependencies->Answer(status);
        Frames(6);
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // rfind from position 0 tests for a prefix, so lines that other components log don't
        // disturb the exact count and order.
        for (const auto& entry : Logs().Entries())
            if (entry.line.rfind("VelmoraFirebaseRemoteConfig", 0) == 0 || entry.line.rfind("RemoteConfig ", 0) == 0)
                lines.push_back(entry.line);
        return lines;
    }
    int raised = 0;
    void SetUp() override {
        SectionsFixture::SetUp();
        // Counts announcements, so a test can tell none from one and one from two.
        VelmoraFirebaseRemoteConfig::OnRemoteDataFetch += [this] { ++raised; };
    }
};

TEST_F(VelmoraFirebaseRemoteConfigTest, ASuccessfulFetchIsActivatedAndAnnouncedEvenWithEqualValues) {
    remoteConfig->served = {{"general_enabled", "True"}};
    StartAndAnswer(DependencyStatus::Available);
    EXPECT_EQ(remoteConfig->fetches, 1);
    EXPECT_EQ(raised, 1);
    const std::vector<std::string> lines = Lines();
    // An ASSERT, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "RemoteConfig configured and ready!");
    EXPECT_EQ(lines[1], "VelmoraFirebaseRemoteConfig: Fetching data...");
    EXPECT_EQ(lines[2], "VelmoraFirebaseRemoteConfig: Fetch completed successfully!");
    // Only the start is compared, since the fetch time that follows differs from run to run.
    EXPECT_EQ(lines[3].rfind("VelmoraFirebaseRemoteConfig: Remote data loaded and ready (last fetch time ", 0), 0u);
}

TEST_F(VelmoraFirebaseRemoteConfigTest, TheSectionsValuesAreTheDefaultsAndTheDefaultsAreResetAfterTheFetch) {
    StartAndAnswer(DependencyStatus::Available);
    EXPECT_EQ(remoteConfig->Defaults().at("general_cloudsave_enabled"), "True");
    EXPECT_EQ(remoteConfig->Defaults().at("dummy"), "FALSE");
    // The service keeps the values it was given, while the class's own collection is back to its
    // single "dummy" entry.
    EXPECT_EQ(VelmoraFirebaseRemoteConfig::Defaults(), (std::map<std::string, std::string>{{"dummy", "FALSE"}}));
}

TEST_F(VelmoraFirebaseRemoteConfigTest, TheLastOfTwoDefaultsForOneKeyHolds) {
    VelmoraFirebaseRemoteConfig::AddToDefaults(std::map<std::string, std::string>{{"shared_key", "first"}});
    // A plain map insert would keep "first"; the later value has to overwrite it.
    VelmoraFirebaseRemoteConfig::AddToDefaults(std::map<std::string, std::string>{{"shared_key", "second"}});
    EXPECT_EQ(VelmoraFirebaseRemoteConfig::Defaults().at("shared_key"), "second");
}

TEST_F(VelmoraFirebaseRemoteConfigTest, AFaultedFetchWithAnErrorLogsBothLinesAndAnnouncesNothing) {
    remoteConfig->failWith = Reason::Error;
    StartAndAnswer(DependencyStatus::Available);
    EXPECT_TRUE(Logs().Contains("VelmoraFirebaseRemoteConfig: Fetch encountered an error."));
    EXPECT_TRUE(Logs().Contains("VelmoraFirebaseRemoteConfig: Fetch failed for unknown reason"));
    EXPECT_EQ(raised, 0);
    // The one entry left is "dummy"; the section's values are gone although the fetch failed.
    EXPECT_EQ(VelmoraFirebaseRemoteConfig::Defaults().size(), 1u) << "the defaults are reset in every case";
}

TEST_F(VelmoraFirebaseRemoteConfigTest, ACanceledOrThrottledFetchSaysSoAndAnnouncesNothing) {
    remoteConfig->failWith = Reason::Throttled;
    // The task's state and the failure reason are scripted separately, and each yields its own log
    // line, so one run covers both.
    remoteConfig->failedTaskState = ServiceTask::State::Canceled;
    StartAndAnswer(DependencyStatus::Available);
    EXPECT_TRUE(Logs().Contains("VelmoraFirebaseRemoteConfig: Fetch canceled."));
    EXPECT_TRUE(Logs().Contains("VelmoraFirebaseRemoteConfig: Fetch throttled until "));
    EXPECT_EQ(raised, 0);
}

TEST_F(VelmoraFirebaseRemoteConfigTest, WithoutTheCloudThereIsNoFetchForTheRun) {
    // An unavailable status ends the sequence before the fetch, and the log line names that
    // status.
    StartAndAnswer(DependencyStatus::UnavailableMissing);
    EXPECT_EQ(remoteConfig->fetches, 0);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Logs().Contains(
        "VelmoraFirebaseRemoteConfig: Could not resolve all Firebase dependencies: UnavailableMissing"));
}

TEST_F(VelmoraFirebaseRemoteConfigTest, TheKeysByPrefixAreTheServicesKeys) {
    StartAndAnswer(DependencyStatus::Available);
    // The prefix stops in the middle of a word: it takes in "general_cloudsave_enabled" and
    // "general_cross_promotion_datas", but would not match "general_enabled".
    const std::vector<std::string> keys = VelmoraFirebaseRemoteConfig::GetKeysByPrefix("general_c");
    EXPECT_EQ(keys, (std::vector<std::string>{"general_cloudsave_enabled", "general_cross_promotion_datas"}));
}

}  // namespace
