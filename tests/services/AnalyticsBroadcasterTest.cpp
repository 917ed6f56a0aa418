/*
 * Checks the static analytics hub from both ends: what a caller gets back from
 * AnalyticsBroadcaster and what reaches those who joined its delegates. A recording subscriber
 * joins with bound methods and turns each call into one line of a journal owned by the fixture, so
 * a single vector shows content and order across several subscribers. It also keeps the map
 * pointers it was handed, which lets a test tell the caller's own map from a copy. The delegates
 * are shared by the whole process, so the fixture clears them before and after each test. A
 * subscriber records nothing until its Init has run.
 */
#include "services/AnalyticsBroadcaster.h"
#include "support/game/AnalyticsHubReset.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/util/LogCapture.h"

namespace {

using AB = AnalyticsBroadcaster;

// A subscriber like the live ones: joins with its bound methods, writes each call to a shared journal.
class RecordingSubscriber {
public:
    // The journal is held by reference, so it must outlive the subscriber. Several subscribers
    // writing to one vector is what makes the calling order between them visible.
    RecordingSubscriber(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    virtual ~RecordingSubscriber() = default;

    // Joins all seven kinds of call, custom events without naming a channel. A second Init appends
    // each binding again, and each call then arrives twice.
    void Init() {
        AB::RegisterLogCustomEvent(engine::Bind(this, &RecordingSubscriber::LogCustomEvent));
        AB::DelegateLogEarnVirtualCurrency += engine::Bind(this, &RecordingSubscriber::LogEarn);
        AB::DelegateLogSpendVirtualCurrency += engine::Bind(this, &RecordingSubscriber::LogSpend);
        AB::DelegateLogCustomError += engine::Bind(this, &RecordingSubscriber::LogCustomError);
        AB::DelegateSetUserProperties += engine::Bind(this, &RecordingSubscriber::SetUserProperties);
        AB::DelegateLogAdEvent += engine::Bind(this, &RecordingSubscriber::LogAdEvent);
        AB::DelegateLogAdRevenue += engine::Bind(this, &RecordingSubscriber::LogAdRevenue);
    }
    // Builds new bindings instead of keeping those from Init, so removal depends on two bindings
    // of the same object and method comparing equal. Each removal takes out one occurrence, so
    // Destroy has to run as often as Init did.
    void Destroy() {
        AB::UnRegisterLogCustomEvent(engine::Bind(this, &RecordingSubscriber::LogCustomEvent));
        AB::DelegateLogEarnVirtualCurrency -= engine::Bind(this, &RecordingSubscriber::LogEarn);
        AB::DelegateLogSpendVirtualCurrency -= engine::Bind(this, &RecordingSubscriber::LogSpend);
        AB::DelegateLogCustomError -= engine::Bind(this, &RecordingSubscriber::LogCustomError);
        AB::DelegateSetUserProperties -= engine::Bind(this, &RecordingSubscriber::SetUserProperties);
        AB::DelegateLogAdEvent -= engine::Bind(this, &RecordingSubscriber::LogAdEvent);
        AB::DelegateLogAdRevenue -= engine::Bind(this, &RecordingSubscriber::LogAdRevenue);
    }

    void LogCustomEvent(const std::string& eventName, const std::string& itemName, float value,
                        const AB::NumericParams* numbers, const AB::StringParams* strings) {
        // The value is cut to a whole number, so 1.0f reads as 1. A fraction would be lost here,
        // which is why the journal tests use whole values.
        Note("event " + eventName + " " + itemName + " " + std::to_string(int(value)));
        lastNumbers = numbers;
        lastStrings = strings;
    }
    void LogEarn(const std::string& category, const std::string& item, const std::string& currency, float value) {
        Note("earn " + category + " " + item + " " + currency + " " + std::to_string(int(value)));
    }
    void LogSpend(const std::string& category, const std::string& item, const std::string& currency, float value) {
        Note("spend " + category + " " + item + " " + currency + " " + std::to_string(int(value)));
    }
    void LogCustomError(AB::ErrorSeverity severity, const std::string& message) {
        Note("error " + std::to_string(int(severity)) + " " + message);
    }
    // The text map comes before the numeric one here, the reverse of LogCustomEvent and
    // LogAdEvent.
    void SetUserProperties(const AB::StringParams* strings, const AB::NumericParams* numbers) {
        Note("properties");
        lastStrings = strings;
        lastNumbers = numbers;
        // The contents are copied too, because the hub may pass a map that lives only during the
        // call, and the pointer must not be read after that. A null map leaves the earlier copy in
        // place.
        if (strings) lastStringCopy = *strings;
        if (numbers) lastNumberCopy = *numbers;
    }
    void LogAdEvent(AB::AdCondition condition, const AB::NumericParams* numbers, const AB::StringParams* strings) {
        Note("ad " + std::to_string(int(condition)));
        lastNumbers = numbers;
        lastStrings = strings;
    }
    void LogAdRevenue(const std::string& platform, const std::string& source, const std::string&, const std::string&,
                      const std::string&, const std::string&, const std::string&, float value,
                      const AB::NumericParams*, const AB::StringParams*) {
        // Two of the seven texts and the value are enough to recognise the call; the unnamed
        // arguments are not recorded.
        Note("revenue " + platform + " " + source + " " + std::to_string(int(value)));
    }

    // Addresses from the latest call that stores its maps, null included, meant for identity
    // checks. The earn, spend, error and revenue handlers leave them as they were.
    const AB::NumericParams* lastNumbers = nullptr;
    const AB::StringParams* lastStrings = nullptr;
    AB::StringParams lastStringCopy;
    AB::NumericParams lastNumberCopy;

private:
    void Note(const std::string& line) { journal.push_back(name + ": " + line); }

    std::string name;
    std::vector<std::string>& journal;
};

class AnalyticsBroadcasterTest : public ::testing::Test {
protected:
    // A subscriber left on a static delegate by an earlier test would still be called, with a
    // journal that no longer exists.
    void SetUp() override { ClearAnalyticsHub(); }
    // By now the subscribers local to the test body are gone, and most tests never call Destroy,
    // so their bindings have to be dropped here before anything else is broadcast.
    void TearDown() override { ClearAnalyticsHub(); }

    std::vector<std::string> journal;
};

TEST_F(AnalyticsBroadcasterTest, EveryKindFansOutInJoinOrder) {
    RecordingSubscriber facebook("Facebook", journal), firebase("Firebase", journal), gameAnalytics("GA", journal);
    facebook.Init();
    firebase.Init();
    gameAnalytics.Init();

    AB::LogCustomEvent("Level_Start", "Map01_Level01", 1.0f);
    AB::LogEarnVirtualCurrency("Daily_Bonus", "Day_01", "Coin", 50.0f);
    AB::LogSpendVirtualCurrency("Map_Purchase", "Map02", "Diamond", 3.0f);
    AB::LogCustomError(AB::ErrorSeverity::Info, "Video ad fails");
    AB::SetUserProperties("Experience_Level", 4);
    AB::LogAdEvent(AB::AdCondition::Interstitial_Show);
    AB::LogAdRevenueEvent("Applovin", "src", "unit", "fmt", "place", "net", "TR", 2.0f);

    // The outer loop runs over calls and the inner one over subscribers: 7 times 3 gives 21 lines,
    // and one call must reach all three before the next begins. Info shows up as 3 and
    // Interstitial_Show as 4, so the numbers behind those two are pinned as well.
    std::vector<std::string> expected;
    for (const char* line : {"event Level_Start Map01_Level01 1", "earn Daily_Bonus Day_01 Coin 50",
                             "spend Map_Purchase Map02 Diamond 3", "error 3 Video ad fails", "properties", "ad 4",
                             "revenue Applovin src 2"})
        for (const char* who : {"Facebook", "Firebase", "GA"}) expected.push_back(std::string(who) + ": " + line);
    EXPECT_EQ(journal, expected);
}

TEST_F(AnalyticsBroadcasterTest, CustomEventsGoToTheirChannelAndStrayChannelsToChannelZero) {
    std::vector<int> received;
    // One handler for each channel, capturing its number by value, so received shows which
    // channel's list was called.
    for (int channel = 0; channel < AB::ChannelCount; ++channel)
        AB::RegisterLogCustomEvent(
            [&received, channel](const std::string&, const std::string&, float, const AB::NumericParams*,
                                 const AB::StringParams*) { received.push_back(channel); },
            channel);
    // Channel 4 lies outside the range, so joining on it must have no effect. Were it moved to
    // channel zero instead, this handler would fail the test on the first call below.
    AB::RegisterLogCustomEvent([](const std::string&, const std::string&, float, const AB::NumericParams*,
                                  const AB::StringParams*) { ADD_FAILURE() << "a stray channel was registered"; },
                               4);

    // Each valid channel comes first, then one far above, one negative and the first past the end.
    // Sending on 7, -1 or 4 falls back to 0, unlike joining, where a stray channel is ignored.
    for (int channel : {0, 1, 2, 3, 7, -1, 4}) AB::LogCustomEvent("E", "I", 1.0f, {}, {}, channel);

    EXPECT_EQ(received, (std::vector<int>{0, 1, 2, 3, 0, 0, 0}));
}

TEST_F(AnalyticsBroadcasterTest, EmptyNamesArriveAsNA) {
    RecordingSubscriber one("S", journal);
    one.Init();

    AB::LogCustomEvent("", "", 1.0f);
    AB::LogEarnVirtualCurrency("", "", "", 5.0f);
    // Each name is replaced on its own: only the item becomes N/A. The value 0 still arrives, so
    // the hub itself does not filter amounts.
    AB::LogSpendVirtualCurrency("Fortune_Wheel", "", "Coin", 0.0f);
    AB::LogCustomError(AB::ErrorSeverity::Critical, "");

    EXPECT_EQ(journal, (std::vector<std::string>{"S: event N/A N/A 1", "S: earn N/A N/A N/A 5",
                                                 "S: spend Fortune_Wheel N/A Coin 0", "S: error 0 N/A"}));
}

TEST_F(AnalyticsBroadcasterTest, CustomEventPassesTheCallersMapsUntouched) {
    RecordingSubscriber one("S", journal);
    one.Init();
    AB::NumericParams numbers{{"Successful_Customers", 7}};
    AB::StringParams strings{{"Goal_Star_Count", ""}};

    AB::LogCustomEvent("Level_Replay", "Map01_Level02", 3.0f, numbers, strings);

    // Equal addresses prove that the subscriber was given the caller's own objects and not copies.
    EXPECT_EQ(one.lastNumbers, &numbers);
    EXPECT_EQ(one.lastStrings, &strings);
    EXPECT_EQ(strings.at("Goal_Star_Count"), "");  // no placeholder put into the maps
}

TEST_F(AnalyticsBroadcasterTest, NumericPropertyGoesInANewMapWithoutAStringMap) {
    RecordingSubscriber one("S", journal);
    one.Init();

    // No map is given, so the hub has to supply one for the property. It may be gone once the call
    // returns, hence the check on the copied contents below.
    AB::SetUserProperties("Total_Coins", 120.0);

    EXPECT_EQ(one.lastStrings, nullptr);
    EXPECT_EQ(one.lastNumberCopy, (AB::NumericParams{{"Total_Coins", 120.0}}));
}

TEST_F(AnalyticsBroadcasterTest, TextPropertyIsWrittenIntoTheCallersMapWithItsEmptyValuesAsNA) {
    RecordingSubscriber one("S", journal);
    one.Init();
    AB::StringParams strings{{"Is_Authenticated", ""}, {"Friend_Count", "3"}};
    AB::NumericParams numbers{{"Map01_Total_Stars", 9}};

    // The caller's map changes in two ways: the named property is inserted with its empty value as
    // N/A, and the empty Is_Authenticated already there becomes N/A too. Friend_Count keeps its 3.
    AB::SetUserProperties("Authentication_Status", "", strings, numbers);

    EXPECT_EQ(strings, (AB::StringParams{{"Authentication_Status", "N/A"}, {"Is_Authenticated", "N/A"},
                                         {"Friend_Count", "3"}}));
    EXPECT_EQ(one.lastStrings, &strings);
    EXPECT_EQ(one.lastNumbers, &numbers);
}

TEST_F(AnalyticsBroadcasterTest, PropertyMapsAloneAreSentAsTheyAre) {
    RecordingSubscriber one("S", journal);
    one.Init();
    AB::StringParams strings{{"Signed_Friend_Count", ""}};
    AB::NumericParams numbers{{"Total_Diamonds", 0}};

    // The same object is sent, but an empty text inside it is replaced by N/A in place. A custom
    // event would leave that text empty.
    AB::SetUserProperties(strings);
    EXPECT_EQ(one.lastStrings, &strings);
    EXPECT_EQ(one.lastNumbers, nullptr);
    EXPECT_EQ(strings.at("Signed_Friend_Count"), "N/A");

    // The map's type picks the overload, and the other kind arrives as null, so the pointer left
    // by the previous call must be overwritten.
    AB::SetUserProperties(numbers);
    EXPECT_EQ(one.lastStrings, nullptr);
    EXPECT_EQ(one.lastNumbers, &numbers);
}

TEST_F(AnalyticsBroadcasterTest, AMissingPropertyNameSendsNothingAndFailsOnlyTheTask) {
    RecordingSubscriber one("S", journal);
    one.Init();

    // A property without a name is refused before a subscriber is called, and the refusal is
    // carried by the returned task instead of being thrown. That task is already complete on
    // return, so no waiting is needed.
    AB::Task text = AB::SetUserProperties("", "true");
    AB::Task number = AB::SetUserProperties("", 1.0);

    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(text.IsCompleted && text.IsFaulted);
    EXPECT_TRUE(number.IsCompleted && number.IsFaulted);
}

TEST_F(AnalyticsBroadcasterTest, AdStepsPassTheirMapsOnAndAMissingMapStaysMissing) {
    RecordingSubscriber one("S", journal);
    one.Init();
    AB::StringParams source{{"SourceType", ""}};

    // A nullptr arrives as null and not as an empty map. The empty SourceType also stays empty,
    // because ad steps do not put in the N/A that user properties do.
    AB::LogAdEvent(AB::AdCondition::Rewarded_Request, nullptr, source);
    EXPECT_EQ(one.lastNumbers, nullptr);
    EXPECT_EQ(one.lastStrings, &source);
    EXPECT_EQ(source.at("SourceType"), "");
}

TEST_F(AnalyticsBroadcasterTest, WithNobodyJoinedCallsChangeNothing) {
    AB::StringParams strings{{"A", ""}};
    AB::NumericParams numbers;

    EXPECT_FALSE(AB::LogCustomEvent("", "", 1.0f, numbers, strings).IsFaulted);
    // With a subscriber present this call would add Total_Coins to strings and turn the empty A
    // into N/A. With nobody joined the arguments must stay untouched.
    AB::SetUserProperties("Total_Coins", "5", strings, numbers);
    AB::SetUserProperties("Total_Coins", 5.0, strings, numbers);
    AB::SetUserProperties(strings);
    AB::LogAdEvent(AB::AdCondition::Rewarded_Show, numbers, strings);

    EXPECT_EQ(strings, (AB::StringParams{{"A", ""}}));
    EXPECT_TRUE(numbers.empty());
}

TEST_F(AnalyticsBroadcasterTest, AThrowingSubscriberIsLoggedAndTheNextStillReceives) {
    engine::LogCapture log;
    std::vector<std::string> reached;
    // Joins first, so the next handler is reached only if the exception is caught for each
    // subscriber and not around the whole round.
    AB::RegisterLogCustomEvent([](const std::string&, const std::string&, float, const AB::NumericParams*,
                                  const AB::StringParams*) { throw std::runtime_error("service down"); });
    AB::RegisterLogCustomEvent([&](const std::string& eventName, const std::string&, float, const AB::NumericParams*,
                                   const AB::StringParams*) { reached.push_back(eventName); });
    // An int is not a std::exception, so a handler for that type alone would let this one escape
    // to the caller.
    AB::DelegateLogCustomError += [](AB::ErrorSeverity, const std::string&) { throw 42; };

    AB::Task task;
    EXPECT_NO_THROW(task = AB::LogCustomEvent("Scene_Loaded", "MainMenu", 1.0f));
    EXPECT_FALSE(task.IsFaulted);  // the last subscriber's outcome
    EXPECT_EQ(reached, std::vector<std::string>{"Scene_Loaded"});
    EXPECT_TRUE(log.Contains("AnalyticsBroadcaster: a subscriber failed: service down"));

    // The throwing handler is the only one on this delegate and so also the last, which makes its
    // failure the outcome of the task.
    EXPECT_NO_THROW(task = AB::LogCustomError(AB::ErrorSeverity::Error, "x"));
    EXPECT_TRUE(task.IsFaulted);
}

TEST_F(AnalyticsBroadcasterTest, JoiningTwiceCallsTwiceAndLeavingRemovesOneOccurrence) {
    RecordingSubscriber one("S", journal);
    one.Init();
    one.Init();
    AB::LogCustomEvent("E", "I", 1.0f);
    EXPECT_EQ(journal.size(), 2u);

    // Two joins are undone by two calls of Destroy, so the same event gives 2, then 1, then 0
    // lines.
    one.Destroy();
    journal.clear();
    AB::LogCustomEvent("E", "I", 1.0f);
    EXPECT_EQ(journal.size(), 1u);

    one.Destroy();
    journal.clear();
    AB::LogCustomEvent("E", "I", 1.0f);
    // Also tries a delegate joined with +=, since custom events join and leave through functions
    // of their own.
    AB::SetUserProperties("P", "v");
    EXPECT_TRUE(journal.empty());
}

}  // namespace
