// One goal record: its two progress rules, its copies, its text and its rewards, and the saved
// shape of a list of them.
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/Achievement.h"
#include "data/AchievementContainer.h"
#include "data/SaveManager.h"
#include "data/StringSerializer.h"
#include "engine/localization/LocalizationManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/fixtures/GoalsFixture.h"

namespace {

using Status = Achievement::Status;
using Strategy = UpdateStrategy::Strategy;

// One row of the rule table: a goal standing at current out of required, the reports sent to it
// one after another, and the value and status expected after the last. The table below fills the
// members by position, so a new or moved member has to be matched in every row there.
struct RuleCase {
    const char* name;
    Strategy strategy;
    int current;
    int required;
    std::vector<int> reports;
    int expected;
    bool reached;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure;
    // without it the struct would appear as raw bytes.
    friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

// GoalsFixture is not a parameterised fixture itself, so WithParamInterface is mixed in to give
// GetParam to TEST_P.
class UpdateRuleTest : public GoalsFixture, public ::testing::WithParamInterface<RuleCase> {};

// Each case runs through a map list of one goal, as the kitchen's reports do.
TEST_P(UpdateRuleTest, ReportsMoveTheGoalByItsRule) {
    const RuleCase& c = GetParam();
    // The required value and the rule come from the list definition, since a saved record holds
    // neither; the fixture takes the rule as a plain number, hence the cast.
    AddList("Map01/AchievementList", "map01",
            {{.id = "goal", .key = "served", .required = c.required, .strategy = static_cast<int>(c.strategy)}});
    // Written before the manager gets its list, because the starting value is taken from the save
    // at that point. The id has to be the one used in the list.
    SaveManager::SaveAchievements(
        "map01", "<?xml version=\"1.0\" encoding=\"utf-16\"?><AchievementContainer><AchievementContainer><Achievement>"
                 "<id>goal</id><current>" + std::to_string(c.current) +
                     "</current><key>served</key><status>UNACCOMPLISHED</status></Achievement></AchievementContainer>"
                     "</AchievementContainer>");
    auto* manager = AddManager<AchievementManager>();
    manager->SetAchievementlist(AchievementList::LoadList<AchievementList>("Data/Map01/AchievementList"));
    // Checks the starting value before any report goes out, so that a save that was not picked up
    // is not mistaken for a wrong rule.
    ASSERT_EQ(manager->GetAchievements().at(0).currentValue, c.current);
    // One call per report, so progress must carry over between calls: 0 with reports 2, 3 and 4
    // goes to 2, 5 and 9, which is still short of 10.
    for (int report : c.reports) manager->UpdateAchievements({{"served", report}});
    const Achievement& goal = manager->GetAchievements().at(0);
    EXPECT_EQ(goal.currentValue, c.expected);
    EXPECT_EQ(goal.status, c.reached ? Status::ACCOMPLISHED : Status::UNACCOMPLISHED);
}

// Incremental adds and caps at the required value: 7 + 5 = 12 is stored as 10. NonIncremental
// keeps the higher of the old and the reported value, with the same cap: 4 then 3 stays 4, 4 then
// 7 becomes 7, and 12 of 10 becomes 10. The names become part of the test names, so they must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, UpdateRuleTest,
    ::testing::Values(RuleCase{"Incremental7Plus5Of10", Strategy::INCREMENTAL, 7, 10, {5}, 10, true},
                      RuleCase{"IncrementalReportsAddUp", Strategy::INCREMENTAL, 0, 10, {2, 3, 4}, 9, false},
                      RuleCase{"IncrementalZeroChangesNothing", Strategy::INCREMENTAL, 4, 10, {0}, 4, false},
                      RuleCase{"NonIncremental4Then3Stays4", Strategy::NONINCREMENTAL, 4, 10, {3}, 4, false},
                      RuleCase{"NonIncremental4Then4Stays4", Strategy::NONINCREMENTAL, 4, 10, {4}, 4, false},
                      RuleCase{"NonIncremental12Of10Gives10", Strategy::NONINCREMENTAL, 0, 10, {12}, 10, true},
                      RuleCase{"NonIncrementalTakesAHigherValue", Strategy::NONINCREMENTAL, 4, 10, {7}, 7, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(GoalRecordTest, AReportWithoutTheGoalsKeyLeavesItAlone) {
    Achievement goal("goal");
    goal.key = "served";
    goal.requiredValue = 10;
    goal.strategy = Strategy::INCREMENTAL;
    goal.currentValue = 3;
    // Were the key ignored, the incremental rule would turn 3 into 8 here.
    goal.UpdateStatus({{"dispose", 5}});
    EXPECT_EQ(goal.currentValue, 3);
}

TEST(GoalRecordTest, AnUnknownRuleIsAnArgumentErrorAtTheFirstUpdate) {
    Achievement goal("goal");
    goal.key = "served";
    // Storing a number outside the enumerators raises nothing; the rule is chosen from it only
    // when the goal is first updated.
    goal.strategy = static_cast<Strategy>(7);
    try {
        goal.UpdateStatus({{"served", 1}});
        // Reached only if the update returns normally. The try block is used instead of
        // EXPECT_THROW because the message is compared as well.
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Proper Update Strategy must be provided.");
    }
    EXPECT_THROW(UpdateStrategy::Create(static_cast<Strategy>(-1)), std::invalid_argument);
}

TEST(GoalRecordTest, AFullCopyTakesEverythingButTheRuleAndLeavesItsSourceAlone) {
    Achievement source("goal");
    source.key = "served";
    source.requiredValue = 10;
    source.currentValue = 4;
    source.strategy = Strategy::INCREMENTAL;
    // 4 of 10 is not a reached goal, so the copy's status below can only come from copying the
    // field, not from working it out again.
    source.status = Status::ACCOMPLISHED;
    source.messageKey = "Goal_Served";
    source.messageParameters = {"Map01Name"};
    // The empty report leaves value and status as they are, but now the source owns a rule.
    // Without this call the null check on the copy would prove nothing.
    source.UpdateStatus({});  // builds its rule

    Achievement copy;
    copy.Clone(source);
    EXPECT_EQ(copy.id, source.id);
    EXPECT_EQ(copy.currentValue, 4);
    EXPECT_EQ(copy.requiredValue, 10);
    EXPECT_EQ(copy.status, Status::ACCOMPLISHED);
    EXPECT_EQ(copy.messageParameters, source.messageParameters);
    EXPECT_EQ(copy.updateStrategy, nullptr) << "the copy builds its own rule";
    // A record without rewards gets a list with a single reward of 0 coins in its full copy, while
    // the source's optional stays empty. The assertion must stop the test here, as the next line
    // dereferences the optional.
    ASSERT_TRUE(copy.rewards.has_value());
    EXPECT_EQ(*copy.rewards, (std::vector<Reward>{Reward(MoneyType::Coin, 0)}));
    EXPECT_FALSE(source.rewards.has_value()) << "cloning never changes the content it was cloned from";

    copy.messageParameters.push_back("changed");
    EXPECT_EQ(source.messageParameters.size(), 1u);
}

TEST(GoalRecordTest, AProgressCopyLeavesOutMessageAndRewards) {
    Achievement source("goal");
    source.key = "served";
    source.requiredValue = 10;
    source.currentValue = 4;
    source.messageKey = "Goal_Served";
    source.rewards = std::vector<Reward>{Reward(MoneyType::Diamond, 2)};
    // This overload is called on the source and returns a new record, whereas Clone(source) above
    // fills the record it is called on.
    const Achievement copy = source.Clone();
    EXPECT_EQ(copy.id, "goal");
    EXPECT_EQ(copy.key, "served");
    EXPECT_EQ(copy.requiredValue, 10);
    EXPECT_EQ(copy.currentValue, 4);
    EXPECT_FALSE(copy.messageKey.has_value());
    EXPECT_FALSE(copy.rewards.has_value());
}

TEST(GoalRecordTest, RewardsAreTakenInTheirOrderWithEachCurrencyOnce) {
    Achievement goal("goal");
    goal.rewards = std::vector<Reward>{Reward(MoneyType::Diamond, 2), Reward(MoneyType::Coin, 100),
                                       Reward(MoneyType::Diamond, 9)};
    const Achievement::RewardTable table = goal.GetRewards();
    // The first entry of a currency wins: the later 9 diamonds neither replace the 2 nor add up to
    // 11.
    EXPECT_EQ(table, (Achievement::RewardTable{{MoneyType::Diamond, 2}, {MoneyType::Coin, 100}}));
}

class GoalTextTest : public GoalsFixture {};

TEST_F(GoalTextTest, PlaceholdersTakeTheRequiredValueAndTheParameters) {
    // Each line holds the term, its English and its Turkish text. The Turkish sentence uses {1}
    // before {0}, so placeholders must be filled by number and not by position. {0} is the
    // required value and {1} the first parameter, which is itself looked up as a term.
    AddTerms("Goal_Served,Serve {0} customers in {1},{1} mutfağında {0} müşteri\nMap01Name,Black Sea,Karadeniz\n");
    Achievement goal("served_25");
    goal.requiredValue = 25;
    goal.messageKey = "Goal_Served";
    goal.messageParameters = {"Map01Name"};
    EXPECT_EQ(goal.GetMessage(), "Serve 25 customers in Black Sea");
    // The same goal object answers in the new language, so the text is looked up at each call and
    // not kept.
    engine::LocalizationManager::SetCurrentLanguage("Turkish");
    EXPECT_EQ(goal.GetMessage(), "Karadeniz mutfağında 25 müşteri");

    goal.messageParameters = {"NoSuchTerm"};
    engine::LocalizationManager::SetCurrentLanguage("English");
    EXPECT_EQ(goal.GetMessage(), "Serve 25 customers in NoSuchTerm") << "a parameter without translation stands as it is";

    goal.messageKey = "Goal_Missing";
    EXPECT_EQ(goal.GetMessage(), "served_25") << "a goal without a translation shows its id";
}

// The saved shape: only id, current value, key and status, in this order; no key element for a
// record without one.
TEST(GoalContainerTest, TheSavedShapeHoldsFourFieldsPerRecord) {
    Achievement first("map01_served_1");
    first.key = "served";
    first.currentValue = 7;
    first.requiredValue = 25;
    first.status = Status::ACCOMPLISHED;
    first.messageKey = "Goal_Served";
    Achievement waiting("empty");
    AchievementContainer container;
    container.data = {first, waiting};
    // The whole text is compared, so indentation, attribute order and line breaks count too. The
    // element name appears twice because the root wraps a list element of the same name.
    EXPECT_EQ(StringSerializer::SerializeObject(container),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<AchievementContainer xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <AchievementContainer>\n"
              "    <Achievement>\n"
              "      <id>map01_served_1</id>\n"
              "      <current>7</current>\n"
              "      <key>served</key>\n"
              "      <status>ACCOMPLISHED</status>\n"
              "    </Achievement>\n"
              "    <Achievement>\n"
              "      <id>empty</id>\n"
              "      <current>0</current>\n"
              "      <status>UNACCOMPLISHED</status>\n"
              "    </Achievement>\n"
              "  </AchievementContainer>\n"
              "</AchievementContainer>");
    auto read = StringSerializer::DeserializeObject<AchievementContainer>(StringSerializer::SerializeObject(container));
    // The deserializer answers null for text it can't read, so the pointer is checked before use.
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->data.size(), 2u);
    EXPECT_EQ(read->data[0].currentValue, 7);
    EXPECT_EQ(read->data[0].status, Status::ACCOMPLISHED);
    EXPECT_EQ(read->data[0].requiredValue, 0) << "the required value is not saved";
    EXPECT_FALSE(read->data[1].key.has_value());
}

TEST(GoalContainerTest, ARecordWithAnUnknownStatusMakesTheListUnreadable) {
    // The bad status is not replaced by a default and the record is not skipped: the caller gets
    // null for the whole container.
    EXPECT_EQ(StringSerializer::DeserializeObject<AchievementContainer>(
                  "<AchievementContainer><AchievementContainer><Achievement><id>a</id><current>1</current>"
                  "<status>FINISHED</status></Achievement></AchievementContainer></AchievementContainer>"),
              nullptr);
}

TEST(GoalContainerTest, CreateCopiesEachRecordAndFindsThemById) {
    Achievement a("a");
    Achievement b("b");
    b.currentValue = 3;
    AchievementContainer container = AchievementContainer::Create({a, b});
    ASSERT_NE(container.GetAchievementByID("b"), nullptr);
    EXPECT_EQ(container.GetAchievementByID("b")->currentValue, 3);
    EXPECT_EQ(container.GetAchievementByID("c"), nullptr);
    EXPECT_TRUE(container.data[0].rewards.has_value()) << "a full copy of a record without rewards";
}

}  // namespace
