// The start of the game's reporting: the subscribers join once per run, every later scene load
// is reported, crash collection follows the dependency check; and the A/B record's comparison.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "services/ABTestData.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/AnalyticsInitializer.h"
#include "services/CrashlyticsInitializer.h"
#include "services/fixtures/ServicesFixture.h"

namespace {

using AB = AnalyticsBroadcaster;
using engine::GameObject;
using engine::SceneManager;

// Works with three scenes: one that holds the dependency checker and the start-up component, one
// that is empty, and one that brings a second start-up component.
class AnalyticsStartUpTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The builder runs when the scene is loaded, not when it is registered. It reaches the
        // fixture through this, so the scene may only be loaded while the fixture lives.
        SceneManager::RegisterScene("Boot", [this](engine::Scene&) {
            MakeChecker();
            GameObject::Create("AnalyticsInitializer")->AddComponent<AnalyticsInitializer>();
        });
        SceneManager::RegisterScene("EmptyMenu", [](engine::Scene&) {});
        SceneManager::RegisterScene("Later", [](engine::Scene&) {
            GameObject::Create("AnalyticsInitializer")->AddComponent<AnalyticsInitializer>();
        });
    }
    void Boot() {
        SceneManager::LoadScene("Boot");
        Frame();  // Start
        // Answered only after the first frame has run Start; the frame that follows lets the
        // answer take effect, and Firebase events are sent from then on.
        dependencies->Answer(DependencyStatus::Available);
        Frame();
    }
    // Keeps only the scene loads from facebook's lines. Searching for part of the name also finds
    // Scene_Loaded_Main, the form facebook is sent.
    std::vector<std::string> SceneEvents() const {
        std::vector<std::string> lines;
        for (const std::string& line : JournalOf("facebook"))
            if (line.find("Scene_Loaded") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsStartUpTest, EveryLaterSceneLoadIsReportedButNotTheOneThatHoldsIt) {
    Boot();
    EXPECT_TRUE(SceneEvents().empty()) << "the load of its own scene came before its start";
    // No frame passes between these loads and the check, so each one has to be reported within
    // LoadScene itself. Loading the same scene again still counts as a new load.
    for (int i = 0; i < 3; ++i) SceneManager::LoadScene("EmptyMenu");
    EXPECT_EQ(SceneEvents(), std::vector<std::string>(3, "facebook Scene_Loaded_Main 1 fb_description=EmptyMenu"));
    EXPECT_EQ(JournalOf("firebase").back(), "firebase LogEvent Scene_Loaded item_name=EmptyMenu value=1");
    EXPECT_EQ(JournalOf("ga").back(), "ga Design Scene_Loaded:Main:EmptyMenu 1");
}

TEST_F(AnalyticsStartUpTest, TheSubscribersJoinOnceInTheOrderFacebookFirebaseGameAnalytics) {
    Boot();
    AnalyticsInitializer* first = AnalyticsInitializer::Instance.Get();
    ASSERT_NE(first, nullptr);
    // This scene brings a second AnalyticsInitializer. The first must survive the change of scene
    // and remain the Instance.
    SceneManager::LoadScene("Later");
    Frame();
    Frame();
    EXPECT_EQ(AnalyticsInitializer::Instance.Get(), first);
    // A second round of joining would make this 6. The other counts differ because not each
    // subscriber takes each kind of call: user properties and ad revenue have one taker, errors
    // two.
    EXPECT_EQ(AB::DelegateLogCustomEventList[0].Count(), 3u) << "no subscriber was created twice";
    EXPECT_EQ(AB::DelegateSetUserProperties.Count(), 1u);
    EXPECT_EQ(AB::DelegateLogCustomError.Count(), 2u);
    EXPECT_EQ(AB::DelegateLogAdRevenue.Count(), 1u);
    EXPECT_EQ(AB::DelegateLogAdEvent.Count(), 3u);

    // Removes the lines from the start and the scene loads, so that indexes 0 to 2 belong to the
    // single event below.
    journal.clear();
    AB::LogCustomEvent("Surprise", "LightHouse", 1);
    ASSERT_EQ(journal.size(), 3u);
    // The compared length includes the space after the service name: 9 characters for facebook and
    // firebase, 3 for ga.
    EXPECT_EQ(journal[0].substr(0, 9), "facebook ");
    EXPECT_EQ(journal[1].substr(0, 9), "firebase ");
    EXPECT_EQ(journal[2].substr(0, 3), "ga ");
}

TEST_F(AnalyticsStartUpTest, TheSubscribersLeaveWhenTheStartUpIsDestroyed) {
    Boot();
    // Destroys at once and not at the end of a frame, so the delegates can be checked on the next
    // line.
    engine::DestroyImmediate(&AnalyticsInitializer::Instance->gameObject());
    EXPECT_TRUE(AB::DelegateLogCustomEventList[0].Empty());
    EXPECT_TRUE(AB::DelegateLogEarnVirtualCurrency.Empty());
    EXPECT_TRUE(AB::DelegateSetUserProperties.Empty());
    journal.clear();
    // After a normal start this load would give one line from each of the three services; with the
    // hub empty there may be none.
    SceneManager::LoadScene("EmptyMenu");
    EXPECT_TRUE(journal.empty());
}

class CrashlyticsInitializerTest : public ServicesFixture {};

TEST_F(CrashlyticsInitializerTest, CollectionIsSwitchedOnWhenTheCloudIsAvailable) {
    MakeChecker();
    GameObject::Create("Crash")->AddComponent<CrashlyticsInitializer>();
    // Runs the component's start while the check is still unanswered, so collection must still be
    // off afterwards.
    Frame();
    EXPECT_FALSE(crashes->IsCrashlyticsCollectionEnabled()) << "not before the check answered";
    dependencies->Answer(DependencyStatus::Available);
    Frame();
    EXPECT_TRUE(crashes->IsCrashlyticsCollectionEnabled());
}

TEST_F(CrashlyticsInitializerTest, AnotherStatusLeavesCollectionAsItWasWithOneErrorLine) {
    MakeChecker();
    GameObject::Create("Crash")->AddComponent<CrashlyticsInitializer>();
    Frame();
    // The check does finish here, but with a negative result. Collection stays off and the name of
    // the status ends up in the log line.
    dependencies->Answer(DependencyStatus::UnavailableDisabled);
    Frame();
    EXPECT_FALSE(crashes->IsCrashlyticsCollectionEnabled());
    EXPECT_TRUE(Logs().Contains("Could not resolve all Firebase dependencies: UnavailableDisabled"));
}

TEST_F(CrashlyticsInitializerTest, WithoutACheckerNothingIsAskedAndNothingSwitchedOn) {
    // MakeChecker is left out on purpose. The component has to log the missing object and may not
    // begin a check by itself, so the counter stays at 0.
    GameObject::Create("Crash")->AddComponent<CrashlyticsInitializer>();
    Frame();
    Frame();
    EXPECT_EQ(dependencies->checks, 0);
    EXPECT_FALSE(crashes->IsCrashlyticsCollectionEnabled());
    EXPECT_TRUE(Logs().Contains("FirebaseDependancyChecker: Could not find FirebaseDependencyChecker object"));
}

// One row: a change made to a copied record, and whether IsValueChanged must notice it. The change
// is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ExperimentCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    void (*change)(ABTestData&);
    bool changed;
    // GoogleTest finds this function and prints the row's name instead of its raw bytes.
    friend void PrintTo(const ExperimentCase& c, std::ostream* os) { *os << c.name; }
};

class ABTestDataTest : public ::testing::TestWithParam<ExperimentCase> {};

TEST_P(ABTestDataTest, OnlyTheIdTheGroupAndThePayloadCount) {
    ABTestData base;
    base.id = "exp1";
    base.key = "k";
    base.groupKey = "g";
    base.payload = "{\"isActive\":true}";
    base.signature = "sig";
    // Starts as a full copy, so the row's change is the only difference between the two records.
    ABTestData other = base;
    GetParam().change(other);
    EXPECT_EQ(base.IsValueChanged(other), GetParam().changed);
    // Asked the other way round too, because the answer may not depend on which record is the old
    // one.
    EXPECT_EQ(other.IsValueChanged(base), GetParam().changed);
}

// Three of the seven rows expect a change. The group row goes from g to G, so the comparison has
// to be case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Records, ABTestDataTest,
    ::testing::Values(ExperimentCase{"Same", [](ABTestData&) {}, false},
                      ExperimentCase{"OnlyTheKey", [](ABTestData& d) { d.key = "other"; }, false},
                      ExperimentCase{"OnlyTheSignature", [](ABTestData& d) { d.signature = "other"; }, false},
                      ExperimentCase{"OnlyTheAddedFields",
                                     [](ABTestData& d) {
                                         // These three fields are set together and must still
                                         // count as no change, so a record that differs only in
                                         // them is treated as the same.
                                         d.isActive = true;
                                         d.index = 4;
                                         d.structuredPayload.index = 2;
                                     },
                                     false},
                      ExperimentCase{"TheId", [](ABTestData& d) { d.id = "exp2"; }, true},
                      ExperimentCase{"TheGroup", [](ABTestData& d) { d.groupKey = "G"; }, true},
                      ExperimentCase{"ThePayload", [](ABTestData& d) { d.payload = "{}"; }, true}),
    [](const ::testing::TestParamInfo<ExperimentCase>& info) { return info.param.name; });

}  // namespace
