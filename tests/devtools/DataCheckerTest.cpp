// The level-data checker on its shipped screen over a small map of our own: the totals and
// goal bounds of a level, the figures the screen shows, the shares and goals it accepts, the
// goals it proposes for a map and the faults its scan reports.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include <memory>

#include "data/FoodTypeData.h"
#include "data/ItemTypeGroup.h"
#include "data/LevelInfo.h"
#include "devtools/fixtures/CheckerMapFixture.h"
#include "devtools/screens/DataChecker.h"
#include "devtools/screens/DeveloperScenes.h"
#include "devtools/screens/DropdownType.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/util/LogCapture.h"
#include "support/UiTestDriver.h"

namespace {

using engine::GameObject;

class DataCheckerTest : public CheckerMapFixture {
protected:
    // The order matters: the base fixture supplies the map's data, then the scene is registered
    // and loaded, and the frame lets the checker start and choose its first level. Before that
    // frame the figures and fields the tests read are not ready.
    void SetUp() override {
        CheckerMapFixture::SetUp();
        AddShippedScene(DeveloperScenes::DataChecker);
        engine::SceneManager::LoadScene(DeveloperScenes::DataChecker);
        Frame();
        checker = engine::FindObjectOfType<DataChecker>();
        ASSERT_NE(checker, nullptr);
    }

    GameObject* Find(const std::string& path) { return engine::FindGameObject("DataCheckerCanvas/Screen/" + path); }
    // A missing object or label gives "(none)", so a wrong path fails as a readable mismatch
    // instead of a null access. Field has no such fallback and needs the name of an existing input
    // field.
    std::string TextOf(const std::string& path) {
        GameObject* object = Find(path);
        engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    engine::InputField* Field(const std::string& name) { return Find(name)->GetComponent<engine::InputField>(); }
    // The driver is given the fixture's own Frame, so that its taps are processed in the same
    // frames as the rest of the test.
    engine::UiTestDriver Ui() {
        return engine::UiTestDriver([this] { Frame(); });
    }
    // Refers to the level chosen at the time of the call; after ChangeLevelID it has to be fetched
    // again.
    LevelInfo& Level() { return *checker->dataManager->levelInfo; }

    DataChecker* checker = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Totals and bounds

struct TotalsCase {
    // The first case traced: W = 15 and t = 0.25 give ceil(18.75) = 19 and ceil(22.5) = 23. The
    // lowest goal is trunc(15 x 0.6) = 9, and the highest third star trunc(24 x 1.5) = 36. With a
    // goal of 15, three stars need 15 x 1.6 = 24, one more than the best total of 23, so they are
    // out of reach.
    std::string name;
    int level;  // 0-based
    int upgradeLevel;
    float tipShare;
    int worst, average, best;  // W, ceil(W(1 + t)), ceil(W(1 + 2t))
    int lowestGoal;            // trunc(Wb x 0.6), Wb at upgrade level 1
    int highestThirdStar;      // trunc(Bb x (1 + 2t)), Bb at upgrade level 4
    bool threeStarsOutOfReach;  // best < ceil(goal x 1.6)
    friend void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }
};

class DataCheckerTotalsTest : public DataCheckerTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(DataCheckerTotalsTest, ALevelsOrdersGiveItsTotalsAndTheBoundsOfANewGoal) {
    const TotalsCase& c = GetParam();
    checker->ChangeLevelID(c.level);
    checker->tipPercentage = c.tipShare;
    // The tip share is assigned straight to the field, so this call comes after it: it refreshes
    // the screen, including the warning checked below, with both new values.
    checker->ChangeUpgradeLevel(c.upgradeLevel);
    // Besides returning the totals, FiguresOf leaves the two goal bounds of the level it was given
    // in the checker's border members.
    const DataChecker::PriceFigures figures = checker->FiguresOf(Level());
    using F = DataChecker::PriceFigures;
    EXPECT_EQ(figures.values[F::Worst], c.worst);
    EXPECT_EQ(figures.values[F::Average], c.average);
    EXPECT_EQ(figures.values[F::Best], c.best);
    // The bounds use fixed upgrade levels, not the chosen one: both cases on the first level
    // expect 9, at upgrade index 0 and at index 3.
    EXPECT_EQ(checker->totalPriceWorstBorder, c.lowestGoal);
    EXPECT_EQ(checker->totalPriceBestBorder, c.highestThirdStar);
    EXPECT_EQ(figures.threeStarsOutOfReach, c.threeStarsOutOfReach);
    ASSERT_TRUE(checker->warningText);
    EXPECT_EQ(checker->warningText->gameObject().activeSelf(), c.threeStarsOutOfReach) << "the screen warns exactly then";
}

// Totals round up and bounds round down, so equal products can differ by one: fully upgraded, 24 x
// 1.2 = 28.8 gives a best total of 29 but a highest third star of 28.
INSTANTIATE_TEST_SUITE_P(
    SmallMap, DataCheckerTotalsTest,
    ::testing::Values(TotalsCase{"OneDrinkEachAtTheFirstLevel", 0, 0, 0.25f, 15, 19, 23, 9, 36, true},
                      TotalsCase{"OneDrinkEachFullyUpgraded", 0, 3, 0.1f, 24, 27, 29, 9, 28, false},
                      TotalsCase{"PlatesWithTheirFoods", 1, 1, 0.25f, 62, 78, 93, 33, 111, false},
                      TotalsCase{"AFoodWithoutARowAddsNothing", 2, 2, 0.25f, 7, 9, 11, 3, 12, false}),
    [](const auto& info) { return info.param.name; });

// A part ordered with toppings in its own places (its group of extras) is paid with them.
TEST_F(DataCheckerTest, TheToppingsOfAnOrderedPartCountInTheTotals) {
    checker->ChangeLevelID(1);
    checker->tipPercentage = 0.25f;
    checker->ChangeUpgradeLevel(1);
    // The order is changed in a copy, so the loaded level and the figures on the screen stay as
    // they were.
    LevelInfo level = Level();
    ASSERT_FALSE(level.CustomerDatas.empty());
    ItemData& order = level.CustomerDatas[0].AcceptedItems.at(0);
    auto group = std::make_shared<ItemTypeGroup>();
    // A group lists the part itself first and then what lies in its places: here Food_0 carrying
    // Drink_0.
    group->ItemTypesList = {FoodTypeData{FoodType_Part1::Food, FoodType_Part2::_0}, FoodTypeData{FoodType_Part1::Drink, FoodType_Part2::_0}};
    order.ExtraItemTypeGroups = {group};
    using F = DataChecker::PriceFigures;
    const DataChecker::PriceFigures figures = checker->FiguresOf(level);
    EXPECT_EQ(figures.values[F::Worst], 62 + 6) << "the drink in the food, at upgrade level 2";
    // The borders now belong to the edited copy, although it was never the chosen level, because
    // FiguresOf sets them. The drink is worth 5 at upgrade level 1, 6 at level 2 and 8 at level 4.
    EXPECT_EQ(checker->totalPriceWorstBorder, 36) << "trunc((56 + 5) x 0.6)";
    EXPECT_EQ(checker->totalPriceBestBorder, 123) << "trunc((74 + 8) x 1.5)";
    // A group of the part alone adds nothing.
    group->ItemTypesList.pop_back();
    // The order shares this group through its pointer, so removing the drink changes the order
    // too. What is left is Food_0 itself, already paid as an ordered part, and the total falls
    // back to 62.
    EXPECT_EQ(checker->FiguresOf(level).values[F::Worst], 62);
}

// A plate's first part that carries the main food in its own places (a cooked pan on the plate)
// gives the plate its main food; the food must still be open at the level.
FoodTypeData Nested(FoodType_Part1 kind, int variant) { return {kind, static_cast<FoodType_Part2>(variant)}; }

struct NestedMainFoodCase {
    std::string name;
    int level;                        // 0-based, of the small map
    std::vector<FoodTypeData> group;  // the plate's first part, then what lies in its places
    std::string fault;                // "" when the order is sound
    friend void PrintTo(const NestedMainFoodCase& c, std::ostream* os) { *os << c.name; }
};

class DataCheckerNestedMainFoodTest : public DataCheckerTest, public ::testing::WithParamInterface<NestedMainFoodCase> {};

TEST_P(DataCheckerNestedMainFoodTest, APlatesMainFoodMayLieInItsFirstPart) {
    const NestedMainFoodCase& c = GetParam();
    // The order is built by hand below, but the chosen level still decides which foods are open
    // and which level number the message names.
    checker->ChangeLevelID(c.level);
    using K = FoodType_Part1;
    using V = FoodType_Part2;
    LevelInfo level;
    CustomerData customer;
    ItemData order;
    // A plate and a pan with no food beside them: the order is sound only if the pan's group
    // supplies the main food.
    order.NewItemTypesEnum = {FoodTypeData{K::Plate, V::_0}, FoodTypeData{K::BurnablePlate, V::_0}};
    if (!c.group.empty()) {
        auto group = std::make_shared<ItemTypeGroup>();
        group->ItemTypesList = c.group;
        order.ExtraItemTypeGroups = {group};
    }
    customer.AcceptedItems = {order};
    level.CustomerDatas = {customer};
    // Cleared so that the error count covers this one check and not what was logged while the
    // screen started.
    Logs().Clear();
    checker->ItemDataControl(level);
    if (c.fault.empty()) {
        EXPECT_EQ(Logs().ErrorCount(), 0);
    } else {
        EXPECT_EQ(Logs().ErrorCount(), 1);
        EXPECT_TRUE(Logs().Contains(c.fault));
    }
}

// Food_0 is open at the first level, but Food_1 is not yet open at the second, so the same shape
// of order passes once and fails once. In AnotherPartsFoodIsNotThePans the group begins with
// Plate_1, which is not the ordered pan, so its Food_0 does not count.
INSTANTIATE_TEST_SUITE_P(
    SmallMap, DataCheckerNestedMainFoodTest,
    ::testing::Values(
        NestedMainFoodCase{"APanCarryingAnOpenFood", 0, {Nested(FoodType_Part1::BurnablePlate, 0), Nested(FoodType_Part1::Food, 0)}, ""},
        NestedMainFoodCase{"APanCarryingAFoodNotYetOpen", 1, {Nested(FoodType_Part1::BurnablePlate, 0), Nested(FoodType_Part1::Food, 1)},
                           "Error: Plate do not any usable item for plate.. Map01 - Level02 - Customer01"},
        NestedMainFoodCase{"APanCarryingNoFood", 0, {Nested(FoodType_Part1::BurnablePlate, 0), Nested(FoodType_Part1::Drink, 0)},
                           "Error: Plate do not have main food. Map01 - Level01 - Customer01"},
        NestedMainFoodCase{"AnotherPartsFoodIsNotThePans", 0, {Nested(FoodType_Part1::Plate, 1), Nested(FoodType_Part1::Food, 0)},
                           "Error: Plate do not have main food. Map01 - Level01 - Customer01"},
        NestedMainFoodCase{"APanWithNothingInIt", 0, {}, "Error: Plate do not have main food. Map01 - Level01 - Customer01"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataCheckerTest, TheScreenShowsTheNineFiguresOfTheChosenLevel) {
    ASSERT_EQ(checker->levelID, 0) << "the screen starts on the first level of the first map";
    const char* prices[] = {"Prices/WorstPrice", "Prices/AveragePrice", "Prices/BestPrice",
                            "Prices/WorstMissedPrice", "Prices/AverageMissedPrice", "Prices/BestMissedPrice",
                            "Prices/FirstGoalPrice", "Prices/SecondGoalPrice", "Prices/ThirdGoalPrice"};
    // The first three are the totals at a tip share of 0.25. The next three allow for missed
    // orders: 15 x 0.75 = 11.25, shown as 12. The last three are the prices of the star goals,
    // from 15 up to 15 x 1.6 = 24.
    const char* expected[] = {"15", "19", "23", "12", "15", "18", "15", "20", "24"};
    for (size_t i = 0; i < std::size(prices); ++i) EXPECT_EQ(TextOf(prices[i]), expected[i]) << prices[i];
    EXPECT_EQ(TextOf("LevelText"), "1");
    EXPECT_EQ(TextOf("CustomerText"), "3");
    EXPECT_EQ(Field("GoalField")->text(), "15");
    EXPECT_EQ(Field("TipField")->text(), "0.25");
    EXPECT_EQ(Field("MissField")->text(), "0.25");
}

TEST_F(DataCheckerTest, TheNextAndPreviousButtonsStepThroughTheLevelsAndStopAtTheEnds) {
    engine::UiTestDriver ui = Ui();
    ui.TapObject(Find("NextButton"));
    EXPECT_EQ(checker->levelID, 1);
    EXPECT_EQ(TextOf("LevelText"), "2");
    EXPECT_EQ(TextOf("CustomerText"), "3");
    EXPECT_EQ(Find("LevelList")->GetComponent<engine::Dropdown>()->value(), 1) << "the level list shows it";
    ui.TapObject(Find("PrevButton"));
    ui.TapObject(Find("PrevButton"));
    EXPECT_EQ(checker->levelID, 0) << "no level before the first";
    // Six taps from the first level are two more than needed: the small map has five levels, so
    // the index stops at 4.
    for (int i = 0; i < 6; ++i) ui.TapObject(Find("NextButton"));
    EXPECT_EQ(checker->levelID, 4) << "no level after the map's last";
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Shares and goals

struct ShareCase {
    std::string typed;
    bool taken;
    float share;  // when taken
    friend void PrintTo(const ShareCase& c, std::ostream* os) {
        *os << "\"" << c.typed << "\" " << (c.taken ? "taken" : "refused");
    }
};

class DataCheckerShareTest : public DataCheckerTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(DataCheckerShareTest, OnlyAShareStrictlyBetweenZeroAndOneIsTaken) {
    const ShareCase& c = GetParam();
    Field("TipField")->SetText(c.typed);
    Field("MissField")->SetText(c.typed);
    // A refused text leaves the share the screen started with, 0.25.
    const float kept = c.taken ? c.share : 0.25f;
    EXPECT_FLOAT_EQ(checker->tipPercentage, kept);
    EXPECT_FLOAT_EQ(checker->missPercentage, kept);
    // The parser marks a refused text with -1, which no accepted share can equal.
    EXPECT_FLOAT_EQ(DataChecker::ChangeValueWithString(c.typed), c.taken ? c.share : -1.0f);
}

// Spaces around a number are accepted, but characters after it are not: "0.3x" is refused as a
// whole, not read as 0.3. Both ends of the range, 0 and 1, are refused as well.
INSTANTIATE_TEST_SUITE_P(Typed, DataCheckerShareTest,
                         ::testing::Values(ShareCase{"0.3", true, 0.3f}, ShareCase{" 0.05 ", true, 0.05f},
                                           ShareCase{"0", false, 0}, ShareCase{"1", false, 0}, ShareCase{"-0.5", false, 0},
                                           ShareCase{"abc", false, 0}, ShareCase{"0.3x", false, 0}, ShareCase{"", false, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters are replaced. The index keeps the names distinct, even
                             // for the empty text.
                             std::string name;
                             for (char ch : info.param.typed)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return "Typed_" + name + "_" + std::to_string(info.index);
                         });

TEST_F(DataCheckerTest, AGoalIsChangedOnlyWithinItsBounds) {
    checker->ChangeLevelID(1);
    ASSERT_EQ(checker->totalPriceWorstBorder, 33);
    ASSERT_EQ(checker->totalPriceBestBorder, 111);
    struct Typed {
        std::string text;
        int goal;
    };
    // A goal must lie above 33, and 1.6 times the goal below 111. So 33 is refused, and 70 too
    // because 70 x 1.6 = 112, while 50 passes with 80. It comes last because the rows before it
    // expect the goal to be still 40.
    for (const Typed& t : {Typed{"abc", 40}, Typed{"33", 40}, Typed{"70", 40}, Typed{"40", 40}, Typed{"50", 50}}) {
        Field("GoalField")->SetText(t.text);
        // Filling in the field does not apply the goal; this call reads the text and checks it
        // against the bounds.
        checker->ChangeGoal();
        EXPECT_EQ(Level().goalPrice, t.goal) << t.text;
    }
    EXPECT_TRUE(Logs().Contains("Min: 33 Max: 111 - New Goal: 00.")) << "a text counts as 0 and is refused";
    EXPECT_TRUE(Logs().Contains("Min: 33 Max: 111 - New Goal: 70.")) << "70 x 1.6 is not below 111";
    EXPECT_EQ(Field("GoalField")->text(), "50") << "the screen shows the new goal";
    EXPECT_EQ(TextOf("Prices/ThirdGoalPrice"), "80");
}

TEST_F(DataCheckerTest, NewStarRatiosAreOneAndOneAndTwiceTheStep) {
    Field("RatioField")->SetText("0.25");
    // The test raises the end of the edit itself, as a player leaving the field would. A step of
    // 0.25 gives 1 + 0.25 and 1 + 2 x 0.25.
    Field("RatioField")->onEndEdit.Invoke("0.25");
    EXPECT_FLOAT_EQ(Level().secondStarRatio, 1.25f);
    EXPECT_FLOAT_EQ(Level().thirdStarRatio, 1.5f);
}

TEST_F(DataCheckerTest, TheMapsGoalsFollowTheFormulaAndAreWrittenOnlyWithinTheirBounds) {
    // Neither the first nor the last level, so a run that failed to restore the choice would be
    // noticed at the end.
    checker->ChangeLevelID(2);
    checker->ChangeWriteData(true);
    checker->ChangeAllOfTheGoals();
    EXPECT_TRUE(Logs().Contains("Level01 Goal: 15 - New Goal: 10."));
    EXPECT_TRUE(Logs().Contains("Level02 Goal: 40 - New Goal: 30."));
    // The proposal of 30 is logged and then refused, so Level02 keeps its 40. The upper bound
    // reads 75 here, not the 111 that a tip share of 0.25 gives.
    EXPECT_TRUE(Logs().Contains("Min: 33 Max: 75 - New Goal: 30.")) << "30 is not above the lowest goal";
    EXPECT_TRUE(Logs().Contains("Level03 Goal: 05 - New Goal: 05."));
    const auto& levels = checker->dataManager->levelInfoList->LevelList;
    // 10 is above this level's lowest goal of 9, so it is written.
    EXPECT_EQ(levels[0]->goalPrice, 10);
    EXPECT_EQ(levels[1]->goalPrice, 40);
    EXPECT_EQ(levels[2]->goalPrice, 5);
    EXPECT_EQ(checker->levelID, 2) << "the level chosen before is chosen again";
}

TEST_F(DataCheckerTest, WithoutWriteDataTheProposedGoalsAreOnlyLogged) {
    // Writing is off unless ChangeWriteData turns it on. The proposal is the same 10 as in a
    // writing run, but the level keeps its 15.
    checker->ChangeAllOfTheGoals();
    EXPECT_TRUE(Logs().Contains("Level01 Goal: 15 - New Goal: 10."));
    EXPECT_EQ(checker->dataManager->levelInfoList->LevelList[0]->goalPrice, 15);
}

// ---------------------------------------------------------------------------------------------
// The data scan

TEST_F(DataCheckerTest, TheScanReportsEveryFaultOfEveryLevelAndKeepsTheChoice) {
    // The scan has to visit other levels and maps, so it starts from a level in the middle to show
    // that the choice is put back.
    checker->ChangeLevelID(3);
    Logs().Clear();
    checker->CheckTheData();
    const char* faults[] = {
        "Error: Plate do not any usable item for plate.. Map01 - Level02 - Customer03 => FoodTypes - Plate_0",
        "Error: Non-Single item ordered alone. Map01 - Level03 - Customer02 => FoodType - Food_2",
        "Error: Level04 - Customer03 has error of NON-INCREASING Customer Time.",
        "Error: Non-Single item ordered alone. Map01 - Level05 - Customer01 => FoodType - Food_0",
        "Error: Single Item Ordered with others. Map01 - Level05 - Customer02 => FoodTypes - Drink_0, Food_0",
        "Error: Only Plate Ordered. Map01 - Level05 - Customer03 => FoodTypes - Plate_0",
        "Error: Plate do not have main food. Map01 - Level05 - Customer04 => FoodTypes - Plate_0",
    };
    for (const char* fault : faults) EXPECT_TRUE(Logs().Contains(fault)) << fault;
    // Seven different messages found and exactly seven errors counted together prove that nothing
    // else was reported.
    EXPECT_EQ(Logs().ErrorCount(), int(std::size(faults))) << "nothing else: maps still to come are passed over";
    EXPECT_TRUE(Logs().Contains("DataChecker: Map21 has no tables yet"));
    // Maps are numbered from one and levels from zero, so these values mean Map01 and Level04.
    EXPECT_EQ(checker->mapID, 1);
    EXPECT_EQ(checker->levelID, 3);
}

TEST_F(DataCheckerTest, TheListsAreNumberedFromOne) {
    auto* levels = Find("LevelList")->GetComponent<engine::Dropdown>();
    // The list offers all 40 numbers even though the small map has only five levels.
    ASSERT_EQ(levels->options.size(), 40u);
    EXPECT_EQ(levels->options.front().text, "Level01");
    EXPECT_EQ(levels->options.back().text, "Level40");
    EXPECT_EQ(Find("MapList")->GetComponent<engine::Dropdown>()->options[20].text, "Map21");
    // Four entries match the upgrade indexes 0 to 3 that ChangeUpgradeLevel takes.
    EXPECT_EQ(Find("UpgradeList")->GetComponent<engine::Dropdown>()->options.size(), 4u);
}

}  // namespace
