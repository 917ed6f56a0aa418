// The three live subscribers behind the hub, joined in the start-up's order (Facebook,
// Firebase, GameAnalytics): each one's naming, parameter order and zero rule.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/AnalyticsBroadcaster.h"
#include "services/FacebookAnalyticsSubscriber.h"
#include "services/FirebaseAnalyticsSubscriber.h"
#include "services/GameAnalyticsSubscriber.h"
#include "services/fixtures/ServicesFixture.h"

namespace {

using AB = AnalyticsBroadcaster;

// Joins the three live subscribers to the hub and lets the services of the base fixture write what
// they receive to one shared journal.
class SubscribersFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        MakeChecker();
        // The order of these Init calls is the order in which the hub calls the subscribers, and
        // so the order of the lines expected throughout the tests. Moving one breaks the
        // comparisons of whole journals.
        facebookSubscriber = std::make_shared<FacebookAnalyticsSubscriber>();
        facebookSubscriber->Init();
        firebaseSubscriber = std::make_shared<FirebaseAnalyticsSubscriber>();
        firebaseSubscriber->Init();
        gameSubscriber = std::make_shared<GameAnalyticsSubscriber>();
        gameSubscriber->Init();
    }
    void TearDown() override {
        // The hub's delegates are static and outlast this fixture, so the subscribers have to
        // leave before they are released. Some tests have already called Destroy, so a repeated
        // call must do no harm.
        facebookSubscriber->Destroy();
        firebaseSubscriber->Destroy();
        gameSubscriber->Destroy();
        ServicesFixture::TearDown();
    }
    // The dependency check says Available; the journal starts empty.
    void Available() {
        // The answer alone is not enough: a frame has to pass before the Firebase subscriber
        // counts as initialized.
        dependencies->Answer(DependencyStatus::Available);
        Frame();
        // A failed ASSERT leaves only this helper and not the test that called it, so the test
        // would go on with a journal that was not cleared.
        ASSERT_TRUE(firebaseSubscriber->IsFirebaseInitialized());
        // Removes the lines written while starting, such as Firebase's switching on of collection,
        // so that tests can compare the whole journal.
        journal.clear();
    }

    std::shared_ptr<FacebookAnalyticsSubscriber> facebookSubscriber;
    std::shared_ptr<FirebaseAnalyticsSubscriber> firebaseSubscriber;
    std::shared_ptr<GameAnalyticsSubscriber> gameSubscriber;
};

// One row: a call to the hub and the lines it must produce. The call is stored as a function and
// runs inside the test body, once the subscribers have joined; building the table sends nothing.
struct SubscriberCase {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> sent;  // every service's lines, in calling order
    friend void PrintTo(const SubscriberCase& c, std::ostream* os) { *os << c.name; }
};

// The live fixture is already a GoogleTest class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second test base.
class SubscriberTableTest : public SubscribersFixture, public ::testing::WithParamInterface<SubscriberCase> {};

TEST_P(SubscriberTableTest, EachSubscriberSendsTheCallAfterItsOwnRules) {
    Available();
    GetParam().call();
    // Compares the entire journal, so an extra line, a missing one or a changed order fails the
    // row. An empty list means that no service may be called.
    EXPECT_EQ(journal, GetParam().sent);
    // Also holds for the rows that send nothing: a call held back by a subscriber's rule may not
    // show up as an error.
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

// The rows pin three different zero rules. A custom event of value 0 is sent by all three, earning
// 0 is sent by nobody, and spending -5 reaches GameAnalytics alone. The numbers of the error
// severities differ too: Info is 3 in the hub but arrives at GameAnalytics as 2.
const SubscriberCase kCases[] = {
    {"CustomEventWithoutMaps", [] { AB::LogCustomEvent("Level_Start", "Map01_Level01", 1); },
     {"facebook Level_Start_Main 1 fb_description=Map01_Level01",
      "firebase LogEvent Level_Start item_name=Map01_Level01 value=1", "ga Design Level_Start:Main:Map01_Level01 1"}},
    {"CustomEventWithNumbersAndATextKeepsEachMapsOrder",
     [] {
         // Facebook and GameAnalytics get one event for the main value and one for each number,
         // here 1 + 2 = 3 lines each, with the text repeated on all of them. Firebase gets a
         // single event that carries both numbers and then the text.
         AB::LogCustomEvent("Level_End", "Map03_Level07", 120,
                            AB::NumericParams{{"Successful_Customers", 9}, {"Time_Left", 12.5}},
                            AB::StringParams{{"Goal_Star_Count", "ToPass"}});
     },
     {"facebook Level_End_Main 120 fb_description=Map03_Level07 Goal_Star_Count=ToPass",
      "facebook Level_End_Successful_Customers 9 fb_description=Map03_Level07 Goal_Star_Count=ToPass",
      "facebook Level_End_Time_Left 12.5 fb_description=Map03_Level07 Goal_Star_Count=ToPass",
      "firebase LogEvent Level_End item_name=Map03_Level07 value=120 Successful_Customers=9 Time_Left=12.5 "
      "Goal_Star_Count=ToPass",
      "ga Design Level_End:Main:Map03_Level07:ToPass 120",
      "ga Design Level_End:Successful_Customers:Map03_Level07:ToPass 9",
      "ga Design Level_End:Time_Left:Map03_Level07:ToPass 12.5"}},
    {"GameAnalyticsAppendsOnlyTheFirstThreeTexts",
     [] {
         // Five texts go in: Facebook and Firebase take all of them with their keys, while
         // GameAnalytics adds only the values 1, 2 and 3 to its event name and leaves out 4 and 5.
         AB::LogCustomEvent("Story_Event", "On_Next", 1, nullptr,
                            AB::StringParams{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}});
     },
     {"facebook Story_Event_Main 1 fb_description=On_Next a=1 b=2 c=3 d=4 e=5",
      "firebase LogEvent Story_Event item_name=On_Next value=1 a=1 b=2 c=3 d=4 e=5",
      "ga Design Story_Event:Main:On_Next:1:2:3 1"}},
    {"CustomEventOfValueZeroIsSent", [] { AB::LogCustomEvent("Total_Money_on_Update", "Diamond", 0); },
     {"facebook Total_Money_on_Update_Main 0 fb_description=Diamond",
      "firebase LogEvent Total_Money_on_Update item_name=Diamond value=0",
      "ga Design Total_Money_on_Update:Main:Diamond 0"}},
    {"EarnedCurrency", [] { AB::LogEarnVirtualCurrency("Daily_Bonus", "Day_01", "Coin", 500); },
     {"facebook Earn_Virtual_Currency 500 fb_content_type=Daily_Bonus fb_description=Day_01 "
      "Virtual_Currency_Name=Coin",
      "firebase LogEvent earn_virtual_currency item_category=Daily_Bonus item_name=Day_01 "
      "virtual_currency_name=Coin value=500",
      "ga Resource Source Coin 500 Daily_Bonus Day_01"}},
    {"EarnedZeroIsSentByNobody", [] { AB::LogEarnVirtualCurrency("Daily_Bonus", "Day_01", "Diamond", 0); }, {}},
    {"SpentBelowZeroGoesToGameAnalyticsOnly", [] { AB::LogSpendVirtualCurrency("Map_Purchase", "Map06", "Coin", -5); },
     {"ga Resource Sink Coin -5 Map_Purchase Map06"}},
    {"SpentCurrency", [] { AB::LogSpendVirtualCurrency("Map_Purchase", "Map06", "Diamond", 20); },
     {"facebook Spend_Virtual_Currency 20 fb_content_type=Map_Purchase fb_description=Map06 "
      "Virtual_Currency_Name=Diamond",
      "firebase LogEvent spend_virtual_currency item_category=Map_Purchase item_name=Map06 "
      "virtual_currency_name=Diamond value=20",
      "ga Resource Sink Diamond 20 Map_Purchase Map06"}},
    {"ErrorGoesToCrashReportsAndGameAnalyticsWithItsSeverity",
     [] { AB::LogCustomError(AB::ErrorSeverity::Info, "Video ad fails to Load! Method Call From: MiniGame"); },
     {"crash Log Info: Video ad fails to Load! Method Call From: MiniGame",
      "ga Error 2 CustomError: Video ad fails to Load! Method Call From: MiniGame"}},
    {"AnUndefinedErrorStaysUndefined", [] { AB::LogCustomError(AB::ErrorSeverity::Undefined, "x"); },
     {"crash Log Undefined: x", "ga Error 0 CustomError: x"}},
    {"RewardedAdStep",
     [] { AB::LogAdEvent(AB::AdCondition::Rewarded_Request, nullptr, AB::StringParams{{"Ads_Source", "DoubleCoin"}}); },
     {"facebook Rewarded_Request_Main 1 fb_description=Ad_Event Ads_Source=DoubleCoin",
      "firebase LogEvent Rewarded_Request item_name=Ad_Event value=1 Ads_Source=DoubleCoin",
      "ga Ad Request RewardedVideo Default Default"}},
    {"AdStepWithoutATextMap", [] { AB::LogAdEvent(AB::AdCondition::Rewarded_Completion); },
     {"facebook Rewarded_Completion_Main 1 fb_description=Ad_Event",
      "firebase LogEvent Rewarded_Completion item_name=Ad_Event value=1",
      "ga Ad RewardReceived RewardedVideo Default Default"}},
    {"InterstitialCompletionIsAnUndefinedAction", [] { AB::LogAdEvent(AB::AdCondition::Interstitial_Completion); },
     {"facebook Interstitial_Completion_Main 1 fb_description=Ad_Event",
      "firebase LogEvent Interstitial_Completion item_name=Ad_Event value=1",
      "ga Ad Undefined Interstitial Default Default"}},
    {"NumericUserPropertyIsItsText", [] { AB::SetUserProperties("Total_Coins", 1500.0); },
     {"firebase SetUserProperty Total_Coins=1500"}},
    {"TextUserPropertiesThenNumbers",
     [] { AB::SetUserProperties("Install_Time", "20250131", nullptr, AB::NumericParams{{"Experience_Level", 3}}); },
     {"firebase SetUserProperty Install_Time=20250131", "firebase SetUserProperty Experience_Level=3"}},
    {"AdRevenueGoesToFirebaseTwice",
     [] {
         // One call becomes two Firebase events that differ only in name. The value appears twice
         // in each, once from the common event form and once among the revenue numbers, and the
         // caller's entries follow the fixed ones in their group. DoubleCoin, np and TR reach
         // neither event.
         AB::LogAdRevenueEvent("Applovin", "AdMob", "unit", "REWARDED", "DoubleCoin", "np", "TR", 0.25f,
                               AB::NumericParams{{"session_uptime", 5}}, AB::StringParams{{"session_id", "s"}});
     },
     {"firebase LogEvent ad_impression item_name=Ad_Revenue value=0.25 value=0.25 session_uptime=5 "
      "ad_platform=Applovin ad_source=AdMob ad_unit_name=unit ad_format=REWARDED currency=USD session_id=s",
      "firebase LogEvent custom_ad_impression item_name=Ad_Revenue value=0.25 value=0.25 session_uptime=5 "
      "ad_platform=Applovin ad_source=AdMob ad_unit_name=unit ad_format=REWARDED currency=USD session_id=s"}},
    {"AdRevenueWithACallersFixedKeySendsNothing",
     [] {
         // The subscriber sets currency itself, as USD in the row above. A caller's map with the
         // same key stops both events; neither value replaces the other.
         AB::LogAdRevenueEvent("Applovin", "AdMob", "unit", "REWARDED", "p", "np", "TR", 1.0f, nullptr,
                               AB::StringParams{{"currency", "EUR"}});
     },
     {}},
};

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Calls, SubscriberTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SubscriberCase>& info) { return info.param.name; });

// The journal is not cleared here, because the line that switches collection on belongs to what is
// checked.
TEST_F(SubscribersFixture, FirebaseDropsEventsUntilTheCheckSaysAvailableButReportsErrorsAtOnce) {
    // Sent before the answer, this event is dropped and not queued: after the check the journal
    // holds the MainMenu event but nothing of BrisolaLogo.
    AB::LogCustomEvent("Scene_Loaded", "BrisolaLogo", 1);
    // Errors take another path, to the crash reports, which do not wait for the dependency check.
    AB::LogCustomError(AB::ErrorSeverity::Error, "early");
    EXPECT_TRUE(JournalOf("firebase").empty()) << "nothing reaches Firebase Analytics before the check";
    EXPECT_EQ(JournalOf("crash"), (std::vector<std::string>{"crash Log Error: early"}));

    dependencies->Answer(DependencyStatus::Available);
    Frame();
    AB::LogCustomEvent("Scene_Loaded", "MainMenu", 1);
    // Collection must be switched on before the first event, and that happens once the check has
    // answered, not when the subscriber joins.
    EXPECT_EQ(JournalOf("firebase"),
              (std::vector<std::string>{"firebase Collection on", "firebase LogEvent Scene_Loaded item_name=MainMenu value=1"}));
    EXPECT_TRUE(Logs().Contains("FirebaseAnalyticsSubscriber: Analytics initialized."));
}

TEST_F(SubscribersFixture, FirebaseStaysSilentForTheRunWhenTheCloudIsNotAvailable) {
    // A check that ends badly leaves the subscriber joined but mute: the event and the user
    // property below reach it and are both discarded.
    dependencies->Answer(DependencyStatus::UnavailableOther);
    Frame();
    AB::LogCustomEvent("Scene_Loaded", "MainMenu", 1);
    AB::SetUserProperties("Total_Coins", 1.0);
    EXPECT_TRUE(JournalOf("firebase").empty());
    EXPECT_TRUE(Logs().Contains(
        "FirebaseAnalyticsSubscriber: Firebase could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_EQ(JournalOf("ga").size(), 2u) << "the others go on: GameAnalytics started and got the event";
}

TEST_F(SubscribersFixture, ASubscriberThatFailsLogsUnderItsNameAndTheOthersStillGetTheCall) {
    Available();
    // Set only after the start is complete, so that the event is what fails and not the joining.
    facebook->failWith = "not started";
    AB::LogCustomEvent("Level_Start", "Map01_Level01", 1);
    EXPECT_TRUE(Logs().Contains("FacebookAnalyticsSubscriber: not started"));
    // Facebook is called first, so its failure would keep the other two from being called if it
    // were not contained.
    EXPECT_EQ(journal, (std::vector<std::string>{"firebase LogEvent Level_Start item_name=Map01_Level01 value=1",
                                                 "ga Design Level_Start:Main:Map01_Level01 1"}));
}

TEST_F(SubscribersFixture, AFacebookTextNamedLikeItsDescriptionFailsThatSubscriberOnly) {
    Available();
    // The subscriber puts the item name under fb_description itself, so the caller's text of that
    // name is a duplicate key. The event is given up rather than sent with one of the two values.
    AB::LogCustomEvent("Level_Start", "Map01_Level01", 1, nullptr, AB::StringParams{{"fb_description", "twice"}});
    EXPECT_TRUE(Logs().Contains(
        "FacebookAnalyticsSubscriber: An item with the same key has already been added. Key: fb_description"));
    EXPECT_TRUE(JournalOf("facebook").empty());
    // Firebase uses item_name for the same purpose, so the text does not collide there and the
    // event goes out.
    EXPECT_EQ(JournalOf("firebase").size(), 1u);
}

TEST_F(SubscribersFixture, DestroyLeavesTheHubSoNothingIsSentAfterwards) {
    Available();
    // The subscribers still exist after this and only their place in the hub is gone. The three
    // calls below use three different delegates, so each kind must have been left.
    facebookSubscriber->Destroy();
    firebaseSubscriber->Destroy();
    gameSubscriber->Destroy();
    AB::LogCustomEvent("Level_Start", "Map01_Level01", 1);
    AB::LogCustomError(AB::ErrorSeverity::Error, "x");
    AB::SetUserProperties("Total_Coins", 1.0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SubscribersFixture, GameAnalyticsThatCannotStartNeverJoins) {
    // The working subscriber has to leave first, or its line would hide whether the broken one had
    // joined.
    gameSubscriber->Destroy();
    gameAnalytics->failWith = "no keys";
    auto broken = std::make_shared<GameAnalyticsSubscriber>();
    // The failure to start comes back in the task and is not thrown, so the caller can go on
    // without this service.
    EXPECT_TRUE(broken->Init().IsFaulted);
    // The service works again from here on. An empty journal then proves that the subscriber never
    // joined, not merely that its call failed.
    gameAnalytics->failWith.clear();
    journal.clear();
    AB::LogCustomEvent("Level_Start", "Map01_Level01", 1);
    EXPECT_TRUE(JournalOf("ga").empty());
}

}  // namespace
