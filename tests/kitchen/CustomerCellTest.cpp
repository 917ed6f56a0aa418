// The customer seat: the walk in, the order, patience in 0.1 s ticks with its moods, serving
// by drops, the tip tier left behind, the walk out, the figure draw and the tutorial rules.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Blueprints.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "kitchen/Customer.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/CustomerCreationArea.h"
#include "kitchen/CustomerMood.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/Tip.h"
#include "kitchen/TipCell.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "support/CaseName.h"

namespace {

using engine::GameObject;
using Json = nlohmann::json;
using State = CustomerCell::StateOfTheCustomer;

// One ordered food as the level data holds it: both parts of the type become plain enum integers.
// Build wraps the result in a one-element NewItemTypesEnum array for each ordered item.
Json Food(FoodTypeData f) {
    return Json{{"foodTypePart1", static_cast<int>(f.foodTypePart1)}, {"foodTypePart2", static_cast<int>(f.foodTypePart2)}};
}

// How many 0.1 s ticks the countdown makes from `from` while it stays above `floor`, in float.
int TicksAbove(float& from, float floor) {
    int ticks = 0;
    while (from > floor) {
        // Subtracting step by step matters, because 0.1f is not exact in binary. The rounding
        // error builds up as it does in the seat's countdown, while a division could be a tick
        // off.
        from -= 0.1f;
        ++ticks;
    }
    return ticks;
}

// Build has to run first, since it sets the source station that ItemOnSource and Drop use.
// SeatTheFirstCustomer then starts the level and brings the seat to the point where it has an
// order to match drops against.
class CustomerCellTest : public KitchenFixture {
protected:
    struct Order {
        // Passed on as CustomerCreationTime; several orders at 0 bring several customers at the
        // start of the level.
        float arrival = 0.0f;
        std::vector<FoodTypeData> items;  // one entry per ordered item
    };

    // Forty levels whose customers order the given items; seats and figure templates as asked.
    Kitchen Build(const std::vector<Order>& orders, int seats = 1, int figures = 4,
                  Customer::Direction direction = Customer::Direction::NONE) {
        // The level data, item templates and figure templates are registered before BuildKitchen
        // runs. The source station comes last because it hangs under the kitchen object that
        // BuildKitchen returns.
        MapContent content;
        AddMapContent(content);
        Json customers = Json::array();
        for (const Order& order : orders) {
            Json items = Json::array();
            for (FoodTypeData item : order.items) items.push_back(Json{{"NewItemTypesEnum", Json::array({Food(item)})}});
            customers.push_back(Json{{"CustomerCreationTime", order.arrival}, {"AcceptedItems", items}});
        }
        Json levels = Json::array();
        // All forty levels hold the same customers, so a test picks a level index only for the
        // patience change that goes with it: +5 s at index 0 and none at index 18.
        for (int i = 0; i < 40; ++i) levels.push_back(Json{{"CustomerDatas", customers}, {"goalPrice", 30}});
        Assets().Add("Data/Map01/LevelInfoList",
                     Json{{"firstLevelToLastCustomerWaitTimeChange", 10}, {"LevelList", levels}}.dump());
        AddItemTemplate(1, "Pide", 1, Pide, "pide");
        AddItemTemplate(1, "Cay", 1, Cay, "cay");
        for (int k = 1; k <= figures; ++k) {
            // Template names count from 1 while usedPrefabIndexes counts from 0, so Customer_1 is
            // figure index 0.
            const std::string name = engine::Format("Customer_{0}", k);
            // The direction is captured by value, so the builder holds no reference to a parameter
            // of Build, however late the template is built.
            engine::Blueprints::AddTemplate("Customers/" + name, name, [direction](GameObject& root) {
                root.AddComponent<Customer>()->direction = direction;
                GameObject* sprites = GameObject::Create("Sprites", &root);
                // Three faces give the mood indexes 0 to 2 that ActiveMood reports.
                for (int mood = 0; mood < 3; ++mood) {
                    GameObject* face = GameObject::Create(engine::Format("Mood{0}", mood), sprites);
                    face->AddComponent<engine::Image>();
                    face->AddComponent<CustomerMood>();
                }
            });
        }
        KitchenSpec spec;
        spec.seats = seats;
        Kitchen k = BuildKitchen(spec);
        Frame();
        SetUpgradeLevel(k, "Food_0", 1);
        SetUpgradeLevel(k, "Drink_0", 1);
        // Both foods get a pool whatever the customers order, so a test can also drop tea on a
        // seat that wants only a pide.
        k.controller->SpawnNewPool(Pide);
        k.controller->SpawnNewPool(Cay);
        sourceRoot = GameObject::Create("SourceRoot", k.kitchenObject);
        GameObject* station = GameObject::Create("Source", sourceRoot);
        station->AddComponent<engine::Image>();
        source = station->AddComponent<DragAndDropCell>();
        source->cellType = DragAndDropCell::CellType::DragOnly;
        return k;
    }

    // Starts level index 0 (or another) and runs until the first seat's customer sits with
    // its whole order shown.
    void SeatTheFirstCustomer(Kitchen& k, size_t orderSize, int levelIndex = 0) {
        // The fatal assertions below return from the function they stand in, which is why this
        // helper returns void and hands nothing back.
        StartLevelInFrame(k, levelIndex);
        ASSERT_TRUE(FramesUntil([&] { return k.seats[0]->customerState == State::Waiting; }, 200));
        // The state turns to Waiting before the order is necessarily listed, so the order gets a
        // short wait of its own. Without it a test could read an empty or partial list.
        ASSERT_TRUE(FramesUntil([&] { return k.seats[0]->GetExpectedItems().size() == orderSize; }, 3));
    }

    // An item of that food type lying on the source station, started.
    DragAndDropItem* ItemOnSource(Kitchen& k, FoodTypeData type) {
        GameObject* root = k.controller->SpawnNewItem(type);
        source->ArrangeTransformSettings(root, sourceRoot);
        // A frame of zero length lets the item start without using up patience. ServeTest depends
        // on this: it sets 5.0 s, calls this helper, and then expects exactly 11.0 s after the
        // drop.
        Frame(0.0f);  // the item's start reads its price
        return DragAndDropItem::GetMainItem(root);
    }

    // The drop protocol as the dragged item runs it on release: true when the seat took it.
    bool Drop(DragAndDropItem* item, DragAndDropCell* onto) {
        // OnDrop takes no arguments: the seat learns about the drag from these static fields. The
        // flag is cleared each time because it would otherwise still hold the answer of an earlier
        // drop.
        DragAndDropItem::draggedItem = item;
        DragAndDropItem::attachedCell = source;
        DragAndDropItem::isDropped = false;
        onto->OnDrop();
        // Read before the drag is ended, so the result is the seat's own answer whatever the
        // clean-up does to the flag.
        const bool taken = DragAndDropItem::isDropped;
        // The drag is ended here only if OnDrop has left this item as the dragged one, so a drag
        // that is already closed is not closed twice.
        if (DragAndDropItem::draggedItem.Get() == item) item->EndDragJob();
        return taken;
    }

    // Gives the index of the first visible mood, or -1 when the seat has no figure, the figure has
    // no Customer component, or no mood is shown.
    static int ActiveMood(const CustomerCell* seat) {
        GameObject* figure = seat->customer.Get();
        Customer* look = figure ? figure->GetComponent<Customer>() : nullptr;
        if (!look) return -1;
        for (size_t i = 0; i < look->moodsArray.size(); ++i)
            if (look->moodsArray[i] && look->moodsArray[i]->gameObject().activeSelf()) return static_cast<int>(i);
        return -1;
    }

    // The parent a refused item must be found under again. It stays null, like the source cell,
    // until Build has run.
    GameObject* sourceRoot = nullptr;
    DragAndDropCell* source = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Patience

TEST_F(CustomerCellTest, PatienceStartsFromTheLevelsWaitingTimePlusTheUpgradeAndTicksEveryTenth) {
    Kitchen k = Build({{0.0f, {Pide}}});
    SetUpgradeLevel(k, "CustomerTime_0", 3);  // the chairs: +4 s
    SeatTheFirstCustomer(k, 1, 0);            // level 1: +5 s
    CustomerCell* seat = k.seats[0];
    ASSERT_EQ(seat->customerWaitingTime, 24 + 4 + 5);
    // The start value is read from the seat instead of being assumed to be 33, because a tick may
    // already have passed while the order was being shown.
    float expected = seat->waitingTimeLeft;
    EXPECT_NEAR(expected, 33.0f, 0.1f * 2) << "the order was shown at most a tick after patience began";
    for (int tick = 0; tick < 25; ++tick) {
        Frame(0.1f);
        expected -= 0.1f;
        // Exact float equality holds because both sides subtract the same 0.1f from the same
        // start, one tick per frame.
        ASSERT_EQ(seat->waitingTimeLeft, expected) << "tick " << tick;
    }
    // Half a tick of time must change nothing; the seat counts in whole steps and not by frame
    // length.
    Frame(0.05f);
    EXPECT_EQ(seat->waitingTimeLeft, expected) << "no tick before a whole 0.1 s has passed";
}

TEST_F(CustomerCellTest, MoodsChangeAtHalfAndAQuarterAndTheCustomerLeavesAtZero) {
    Kitchen k = Build({{0.0f, {Pide}}});
    SeatTheFirstCustomer(k, 1, 18);  // no patience change at level 19
    CustomerCell* seat = k.seats[0];
    ASSERT_EQ(seat->customerWaitingTime, 24);
    float left = seat->waitingTimeLeft;
    // The three counts are predicted from a copy before any frame runs. The patience of 24 s gives
    // thresholds of 12 (half) and 6 (a quarter), so they come to about 120, 60 and 60 ticks.
    const int toMood1 = TicksAbove(left, 12.0f);
    const int toMood2 = TicksAbove(left, 6.0f);
    const int toLeave = TicksAbove(left, 0.0f);
    EXPECT_EQ(ActiveMood(seat), 0);

    // Counts frames of 0.1 s, so one frame is one tick and the result can be compared with the
    // predictions. The cap of 400 lies well above the 240 ticks of a full wait, so a condition
    // that never comes true fails the comparison instead of hanging the test.
    auto framesUntil = [&](const std::function<bool()>& condition) {
        int frames = 0;
        while (!condition() && frames < 400) {
            Frame(0.1f);
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(framesUntil([&] { return ActiveMood(seat) == 1; }), toMood1);
    EXPECT_NEAR(toMood1, 120, 1);
    EXPECT_EQ(framesUntil([&] { return ActiveMood(seat) == 2; }), toMood2);
    EXPECT_EQ(framesUntil([&] { return seat->customerState == State::Leaving; }), toLeave);
    EXPECT_NEAR(toMood1 + toMood2 + toLeave, 240, 2);
    EXPECT_FALSE(seat->tipCell->isActive) << "nothing was served, so no tip";
    EXPECT_TRUE(FramesUntil([&] { return seat->IsCellAvailable(); }, 100)) << "free once the figure has gone";
}

TEST_F(CustomerCellTest, InTutorialModePatienceWaitsButACountdownAlreadyRunningGoesOn) {
    Kitchen k = Build({{0.0f, {Pide}}, {0.0f, {Pide}}});
    // Set before the level starts, because the customer's countdown must already find the tutorial
    // active when it is about to begin.
    k.tutorial->startsTutorialMode = true;
    SeatTheFirstCustomer(k, 1);
    CustomerCell* seat = k.seats[0];
    EXPECT_EQ(std::count(k.tutorial->events.begin(), k.tutorial->events.end(), TutorialEvent::NewCustomerEntered), 1)
        << "told when the customer was called";
    const float full = seat->waitingTimeLeft;
    Frames(50);
    EXPECT_EQ(seat->waitingTimeLeft, full);

    // Ending the tutorial releases the held countdown. Switching it on again below must not stop
    // the countdown, which is what the second comparison shows.
    k.tutorial->isTutorialActive = false;
    Frames(10);
    const float running = seat->waitingTimeLeft;
    EXPECT_LT(running, full);
    k.tutorial->isTutorialActive = true;
    Frames(10);
    EXPECT_LT(seat->waitingTimeLeft, running) << "the rule is looked at only when the countdown starts";
}

// ---------------------------------------------------------------------------------------------
// Serving

struct ServeCase {
    // Patience written into the seat just before the drop. The two fields after it are what the
    // seat must show straight after the drop, before any time passes.
    float leftBefore;
    float leftAfter;
    int mood;
    // GoogleTest finds this friend through argument-dependent lookup and prints the case with it
    // instead of as raw bytes.
    friend void PrintTo(const ServeCase& c, std::ostream* os) { *os << "served with " << c.leftBefore << " s left"; }
};

class ServeTest : public CustomerCellTest, public ::testing::WithParamInterface<ServeCase> {};

// A served item leaves the order, adds its price to the tip spot and gives back a quarter of
// the patience, never beyond the full patience; the mood follows the new patience.
TEST_P(ServeTest, AMatchingItemLeavesTheOrderAndGivesBackAQuarterOfThePatience) {
    const ServeCase c = GetParam();
    Kitchen k = Build({{0.0f, {Pide, Cay, Pide}}});
    SeatTheFirstCustomer(k, 3, 18);
    CustomerCell* seat = k.seats[0];
    // A copy of the list from before the drop. Its pointers let the test tell the two equal pides
    // apart and see which one was served.
    const std::vector<DragAndDropItem*> order = seat->GetExpectedItems();
    seat->waitingTimeLeft = c.leftBefore;
    // The figure is put in the most upset mood first, so in the cases that expect mood 0 or 1 the
    // serving itself must have changed it.
    if (Customer* look = seat->customer->GetComponent<Customer>()) look->ActivateTheMood(2);

    DragAndDropItem* pide = ItemOnSource(k, Pide);
    EXPECT_TRUE(Drop(pide, seat));
    EXPECT_EQ(seat->waitingTimeLeft, c.leftAfter);
    EXPECT_EQ(ActiveMood(seat), c.mood);
    const std::vector<DragAndDropItem*> left = seat->GetExpectedItems();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], order[1]) << "the first of the two equal items was served";
    EXPECT_EQ(left[1], order[2]);
    EXPECT_FALSE(order[0]->gameObject().activeInHierarchy()) << "the order item went back to its pool";
    EXPECT_FALSE(pide->gameObject().activeInHierarchy()) << "the served item is taken away";
    EXPECT_EQ(seat->tipCell->inGameEarnings, 20);
    // Two items are still open, so the price of 20 gathers on the tip spot without the spot being
    // shown yet.
    EXPECT_FALSE(seat->tipCell->isActive);
    EXPECT_EQ(seat->customerState, State::Waiting);
    Frame(0.1f);
    EXPECT_EQ(seat->waitingTimeLeft, c.leftAfter - 0.1f) << "the countdown goes on from the new patience";
}

// With a full patience of 24 s the bonus is 6 s. 5 + 6 = 11 is below half, so mood 1; 10 + 6 = 16
// is above half, so mood 0; 20 + 6 = 26 is held at 24; 0 + 6 = 6 is not above a quarter, so the
// mood stays 2.
INSTANTIATE_TEST_SUITE_P(Patience, ServeTest,
                         ::testing::Values(ServeCase{5.0f, 11.0f, 1}, ServeCase{10.0f, 16.0f, 0},
                                           ServeCase{20.0f, 24.0f, 0}, ServeCase{0.0f, 6.0f, 2}),
                         CaseName());

TEST_F(CustomerCellTest, AWrongItemIsRefusedAndGoesBackToItsSource) {
    Kitchen k = Build({{0.0f, {Pide}}});
    SeatTheFirstCustomer(k, 1);
    CustomerCell* seat = k.seats[0];
    // Neither ItemOnSource nor Drop lets time pass, so a refused item must leave the patience
    // exactly as it was, with no bonus.
    const float before = seat->waitingTimeLeft;
    DragAndDropItem* tea = ItemOnSource(k, Cay);
    EXPECT_FALSE(Drop(tea, seat));
    EXPECT_EQ(tea->RootTransform()->parent(), sourceRoot);
    EXPECT_EQ(seat->GetExpectedItems().size(), 1u);
    EXPECT_EQ(seat->tipCell->inGameEarnings, 0);
    EXPECT_EQ(seat->waitingTimeLeft, before);
}

TEST_F(CustomerCellTest, AnItemEqualToTheSecondOrderItemServesTheSecond) {
    Kitchen k = Build({{0.0f, {Pide, Cay}}});
    SeatTheFirstCustomer(k, 2);
    CustomerCell* seat = k.seats[0];
    // Remembered by pointer, to show that the item left over is the untouched first one and not a
    // new item of the same type.
    DragAndDropItem* pideInOrder = seat->GetExpectedItems()[0];
    EXPECT_TRUE(Drop(ItemOnSource(k, Cay), seat));
    ASSERT_EQ(seat->GetExpectedItems().size(), 1u);
    EXPECT_EQ(seat->GetExpectedItems()[0], pideInOrder);
    EXPECT_EQ(seat->tipCell->inGameEarnings, 5);
}

TEST_F(CustomerCellTest, ADropBeforeTheOrderIsShownIsRefusedWithALogLine) {
    Kitchen k = Build({{0.0f, {Pide}}});
    StartLevelInFrame(k, 0);
    // Entrance is the state of the walk in, when the seat is taken but has no order to compare a
    // dropped item with.
    ASSERT_TRUE(FramesUntil([&] { return k.seats[0]->customerState == State::Entrance; }, 10));
    DragAndDropItem* pide = ItemOnSource(k, Pide);
    EXPECT_FALSE(Drop(pide, k.seats[0]));
    // The text is compared word for word, so rewording the seat's message means changing it here
    // as well.
    EXPECT_TRUE(Logs().Contains(
        "CustomerCell: CellType is unlimitedsource or, Dragged item or customerdata-itemdata is null"));
    EXPECT_EQ(pide->RootTransform()->parent(), sourceRoot);
}

TEST_F(CustomerCellTest, HoveringEnlargesTheFirstMatchingOrderItemOnly) {
    Kitchen k = Build({{0.0f, {Cay, Pide}}});
    SeatTheFirstCustomer(k, 2);
    CustomerCell* seat = k.seats[0];
    DragAndDropItem* tea = seat->GetExpectedItems()[0];
    DragAndDropItem* pide = seat->GetExpectedItems()[1];
    // Hovering needs only the dragged item, so it is set directly and no drop takes place.
    DragAndDropItem::draggedItem = ItemOnSource(k, Pide);
    seat->OnPointerEnter();
    // The enlarged size is the item's own initial scale times 1.1. It is not built on the current
    // scale, so leaving the seat can restore the exact value.
    EXPECT_EQ(pide->RootTransform()->transform().localScale.x, pide->initialScaleOfTheItem.x * 1.1f);
    EXPECT_EQ(tea->RootTransform()->transform().localScale.x, tea->initialScaleOfTheItem.x);
    seat->OnPointerExit();
    EXPECT_EQ(pide->RootTransform()->transform().localScale.x, pide->initialScaleOfTheItem.x);
    // The drag state is static and would outlive this test, so it is cleared by hand because no
    // drop has ended the drag.
    DragAndDropItem::ResetVariablesAtTheEndOfDrag();
}

// ---------------------------------------------------------------------------------------------
// Leaving and the tip

struct TierCase {
    // Patience before the last drop; the bonus of 6 s is added to it before the tier is chosen.
    float leftBeforeLastItem;
    int tier;
    int tip;  // on served prices of 20 + 5 at the base ratio 0.14
    friend void PrintTo(const TierCase& c, std::ostream* os) {
        *os << "last item with " << c.leftBeforeLastItem << " s left";
    }
};

class TierTest : public CustomerCellTest, public ::testing::WithParamInterface<TierCase> {};

// The tier is judged after the last item's patience bonus.
TEST_P(TierTest, AFullyServedCustomerLeavesATipOfTheTierOfThePatienceLeft) {
    const TierCase c = GetParam();
    Kitchen k = Build({{0.0f, {Pide, Cay}}});
    SeatTheFirstCustomer(k, 2, 18);
    CustomerCell* seat = k.seats[0];
    TipCell* tip = seat->tipCell.Get();
    EXPECT_TRUE(Drop(ItemOnSource(k, Cay), seat));
    // Written after the tea is served, which wipes out the tea's bonus. Only the last item's 6 s
    // then counts: 13.2 becomes 19.2 of 24 s, which is 80 %.
    seat->waitingTimeLeft = c.leftBeforeLastItem;
    EXPECT_TRUE(Drop(ItemOnSource(k, Pide), seat));

    EXPECT_EQ(k.controller->customersServed, 1);
    EXPECT_EQ(seat->customerState, State::Leaving);
    EXPECT_TRUE(tip->isActive);
    EXPECT_EQ(tip->lastActivatedTipId, c.tier);
    EXPECT_EQ(tip->inGameEarnings, 25);
    EXPECT_EQ(tip->tipEarnings, c.tip);
    EXPECT_TRUE(tip->tipTypes[static_cast<size_t>(c.tier)]->gameObject().activeSelf());
    EXPECT_FALSE(seat->orderBox->parent()->activeSelf()) << "the order box is hidden";

    ASSERT_TRUE(FramesUntil([&] { return seat->customerState == State::Left; }, 100));
    // A seat is free only when both the figure has gone and the tip has been taken. Here the walk
    // ends first, so taking the tip is what frees it.
    EXPECT_FALSE(seat->IsCellAvailable()) << "the tip still waits";
    tip->TakeTheTip();
    EXPECT_TRUE(seat->IsCellAvailable());
    EXPECT_EQ(k.controller->totalEarnings, 25 + c.tip);
}

// The amount that the ratio is applied to is the served 25 times the tier: 50 for tier 2, 25 for
// tier 1 and 0 for tier 0. Rounding up turns 3.5 into 4.
INSTANTIATE_TEST_SUITE_P(Tiers, TierTest,
                         ::testing::Values(TierCase{13.2f, 2, 7},   // 19.2 s > 75 %: ceil(0.14 x 50)
                                           TierCase{6.5f, 1, 4},    // 12.5 s > 50 %: ceil(0.14 x 25)
                                           TierCase{0.5f, 0, 0}),
                         CaseName());  // 6.5 s: no tip

TEST_F(CustomerCellTest, ACustomerWhosePatienceRanOutAfterOneItemLeavesATierZeroSpot) {
    Kitchen k = Build({{0.0f, {Pide, Cay}}});
    SeatTheFirstCustomer(k, 2);
    CustomerCell* seat = k.seats[0];
    // Both the full and the remaining patience are shortened. The full value is the ceiling for
    // the serving bonus, so with 24 left in place the pide would add 6 s instead of being held at
    // 3.
    seat->customerWaitingTime = 3;
    seat->waitingTimeLeft = 3.0f;
    EXPECT_TRUE(Drop(ItemOnSource(k, Pide), seat));
    ASSERT_TRUE(FramesUntil([&] { return seat->customerState == State::Leaving; }, 100));
    TipCell* tip = seat->tipCell.Get();
    EXPECT_TRUE(tip->isActive);
    EXPECT_EQ(tip->lastActivatedTipId, 0);
    EXPECT_EQ(tip->tipEarnings, 0);
    EXPECT_EQ(k.controller->customersServed, 0);
    EXPECT_TRUE(seat->GetExpectedItems().empty()) << "the unserved order item is taken away";

    // Taken while the figure is still walking out, the opposite order to the tier test, so here
    // the end of the walk is what frees the seat.
    tip->TakeTheTip();
    EXPECT_EQ(k.controller->totalEarnings, 20) << "the served price and no tip";
    EXPECT_EQ(k.controller->inGameEarnings, 20);
    EXPECT_EQ(k.controller->tipEarnings, 0);
    EXPECT_FALSE(seat->IsCellAvailable()) << "taken during the walk out: the seat frees itself once the figure has gone";
    EXPECT_TRUE(FramesUntil([&] { return seat->IsCellAvailable(); }, 100));
}

// Reports TipTaken, then frees the seat.
class SeatWatchingTutorial : public engine::Component, public ITutorialManager {
public:
    engine::Ref<CustomerCell> seat;
    // Gets one entry per TipTaken event, recorded at the moment of the report, because the state
    // of the seat can no longer be told afterwards.
    std::vector<bool> seatFreeAtTipTaken;
    void UpdateState(TutorialEvent tutorialEvent, engine::GameObject*, engine::GameObject*) override {
        if (tutorialEvent == TutorialEvent::TipTaken) seatFreeAtTipTaken.push_back(seat->IsCellAvailable());
    }
    void Init() override {}
    void StartTutorial(engine::GameObject*) override {}
};

TEST_F(CustomerCellTest, TakingTheTipReportsTipTakenBeforeTheSeatIsFree) {
    Kitchen k = Build({{0.0f, {Pide}}});
    SeatTheFirstCustomer(k, 1);
    CustomerCell* seat = k.seats[0];
    auto* watcher = k.root->AddComponent<SeatWatchingTutorial>();
    watcher->seat = seat;
    // Takes the place of the fixture's own tutorial before anything is served, so the event of
    // this tip reaches the watcher.
    k.controller->tutorialManager = watcher;
    EXPECT_TRUE(Drop(ItemOnSource(k, Pide), seat));
    ASSERT_TRUE(FramesUntil([&] { return seat->customerState == State::Left; }, 100));
    seat->tipCell->TakeTheTip();
    // A single false entry shows two things: the event came exactly once, and the seat was still
    // taken when it came.
    EXPECT_EQ(watcher->seatFreeAtTipTaken, std::vector<bool>{false});
    EXPECT_TRUE(seat->IsCellAvailable());
}

TEST_F(CustomerCellTest, TheLevelResetEmptiesTheSeatAndItsTipSpot) {
    Kitchen k = Build({{0.0f, {Pide, Cay}}});
    SeatTheFirstCustomer(k, 2);
    CustomerCell* seat = k.seats[0];
    // One item served and one still open leaves money on the tip spot and an entry in the order,
    // so the reset has both to clear.
    EXPECT_TRUE(Drop(ItemOnSource(k, Pide), seat));
    k.controller->CallOnResetGameMechanics();
    EXPECT_TRUE(seat->IsCellAvailable());
    EXPECT_TRUE(seat->GetExpectedItems().empty());
    EXPECT_EQ(seat->customer.Get(), nullptr);
    // An emptied seat holds -1, which differs from 0, the value at which a waiting customer
    // leaves.
    EXPECT_EQ(seat->waitingTimeLeft, -1.0f);
    EXPECT_EQ(seat->tipCell->inGameEarnings, 0);
    EXPECT_TRUE(k.controller->usedPrefabIndexes.empty());
}

// ---------------------------------------------------------------------------------------------
// The walk

struct WalkCase {
    Customer::Direction direction;
    float enterX;  // the fixture's areas lie at -1200 and 1200
    float exitX;
    friend void PrintTo(const WalkCase& c, std::ostream* os) {
        *os << (c.direction == Customer::Direction::WEST   ? "facing west"
                : c.direction == Customer::Direction::EAST ? "facing east"
                                                           : "facing no side");
    }
};

class WalkTest : public CustomerCellTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, TheFigureEntersAndLeavesBySideByTheWayItFaces) {
    const WalkCase c = GetParam();
    Kitchen k = Build({{0.0f, {Pide}}}, 1, 4, c.direction);
    StartLevelInFrame(k, 0);
    CustomerCell* seat = k.seats[0];
    // The index is negative until an entrance area has been chosen, so from here on the figure
    // exists and stands in that area.
    ASSERT_TRUE(FramesUntil([&] { return seat->creationBoxIndex >= 0; }, 10));
    GameObject* figure = seat->customer.Get();
    EXPECT_EQ(figure->parent()->transform().position().x, c.enterX);
    ASSERT_TRUE(FramesUntil([&] { return seat->customerState == State::Waiting; }, 100));
    // On arrival the figure moves from its area to the seat as parent, at the seat's own x.
    EXPECT_EQ(figure->parent(), seat->RootTransform());
    EXPECT_EQ(figure->transform().position().x, seat->RootTransform()->transform().position().x);

    // Called directly, so the walk out is tested without waiting for the patience to run out.
    seat->WalkCustomerOutOfTheScene();
    float lastX = 0.0f;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The position is sampled only while the figure is visible, so the last value is from
            // the walk and not from wherever the pool puts the figure.
            if (figure->activeSelf()) lastX = figure->transform().position().x;
            return seat->IsCellAvailable();
        },
        100));
    // The last sample may be from a frame before the arrival, so it need only lie near the exit.
    EXPECT_NEAR(lastX, c.exitX, 150.0f) << "walked towards the exit";
    EXPECT_FALSE(figure->activeSelf()) << "back in its pool";
}

// A figure walks the way it faces both times: one facing west comes in from 1200 and goes out at
// -1200, and one facing east does the reverse.
INSTANTIATE_TEST_SUITE_P(Directions, WalkTest,
                         ::testing::Values(WalkCase{Customer::Direction::WEST, 1200.0f, -1200.0f},
                                           WalkCase{Customer::Direction::EAST, -1200.0f, 1200.0f}),
                         CaseName());

TEST_F(CustomerCellTest, AFigureFacingNoSideLeavesTowardsTheEast) {
    Kitchen k = Build({{0.0f, {Pide}}});
    StartLevelInFrame(k, 0);
    CustomerCell* seat = k.seats[0];
    ASSERT_TRUE(FramesUntil([&] { return seat->customerState == State::Waiting; }, 100));
    // Area 0 lies at -1200 and area 1 at 1200, so index 1 is where a figure facing west comes in
    // and index 0 where one facing east does.
    EXPECT_EQ(seat->GetCustomerExitIndex(Customer::Direction::NONE), 1) << "area 1 lies east";
    EXPECT_EQ(seat->GetCustomerEnterIndex(Customer::Direction::WEST), 1);
    EXPECT_EQ(seat->GetCustomerEnterIndex(Customer::Direction::EAST), 0);
}

// A quarter of the screen width takes ceil(1.25) = 2 s.
TEST_F(CustomerCellTest, AWalkTakesWholeSecondsByTheShareOfTheScreenCrossed) {
    Kitchen k = Build({{0.0f, {Pide}}}, 1, 4, Customer::Direction::EAST);
    const float seatX = k.seats[0]->RootTransform()->transform().position().x;
    // A figure facing east enters from area 0, so that area is moved to 480 units left of the
    // seat, a quarter of 1920. This must happen before the level starts, as the walk is measured
    // from there.
    k.areas[0]->transform().localPosition = engine::Vector3(seatX - 1920.0f * 0.25f, 0.0f, 0.0f);
    StartLevelInFrame(k, 0);
    CustomerCell* seat = k.seats[0];
    ASSERT_TRUE(FramesUntil([&] { return seat->creationBoxIndex >= 0; }, 10));
    int frames = 0;
    while (seat->customerState != State::Waiting && frames < 100) {
        Frame(0.1f);
        ++frames;
    }
    // Two seconds are 20 frames of 0.1 s. An unrounded 1.25 s would give about 13 frames, well
    // outside the tolerance of one.
    EXPECT_NEAR(frames, 20, 1);
}

TEST_F(CustomerCellTest, WhenTheClockRunsOutDuringTheWalkInTheFigureTurnsWhereItIs) {
    Kitchen k = Build({{0.0f, {Pide}}});
    StartLevelInFrame(k, 0);
    CustomerCell* seat = k.seats[0];
    ASSERT_TRUE(FramesUntil([&] { return seat->creationBoxIndex >= 0; }, 10));
    // A few frames put the figure between the area and the seat, so a jump to either would show in
    // its position.
    Frames(5);
    GameObject* figure = seat->customer.Get();
    const float halfway = figure->transform().position().x;
    seat->WalkCustomerOutOfTheScene();
    EXPECT_EQ(seat->customerState, State::Leaving);
    EXPECT_EQ(figure->transform().position().x, halfway);
    EXPECT_NE(figure->parent(), seat->RootTransform());
    ASSERT_TRUE(FramesUntil([&] { return seat->IsCellAvailable(); }, 100));
    EXPECT_FALSE(seat->tipCell->isActive);
}

// ---------------------------------------------------------------------------------------------
// Figures

TEST_F(CustomerCellTest, NoTwoSeatsShowTheSameFigure) {
    Kitchen k = Build({{0.0f, {Pide}}, {0.0f, {Pide}}, {0.0f, {Pide}}}, 3, 3);
    StartLevelInFrame(k, 0);
    ASSERT_TRUE(FramesUntil([&] { return k.controller->noCustomerLeft; }, 10));
    // Sorted in a copy, because only the set of figures drawn matters and not the order of the
    // draws.
    std::vector<int> used = k.controller->usedPrefabIndexes;
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2}));
    std::vector<GameObject*> figures;
    for (CustomerCell* seat : k.seats) figures.push_back(seat->customer.Get());
    // A set drops duplicates, so a size of 3 means that the three seats hold three different
    // figures.
    EXPECT_EQ(std::set<GameObject*>(figures.begin(), figures.end()).size(), 3u);
}

// With every figure on screen the draw gives up, and the seat frees itself so the level ends.
TEST_F(CustomerCellTest, WithEveryFigureInUseTheSeatGivesTheCustomerUp) {
    // Three customers and three seats but only two figures, so one draw must fail.
    Kitchen k = Build({{0.0f, {Pide}}, {0.0f, {Pide}}, {0.0f, {Pide}}}, 3, 2);
    StartLevelInFrame(k, 0);
    ASSERT_TRUE(FramesUntil([&] { return k.controller->noCustomerLeft; }, 10));
    EXPECT_TRUE(Logs().Contains("CustomerCell: All 2 customer figures are in use; no figure is drawn"));
    EXPECT_TRUE(Logs().Contains("CustomerCell: There is a problem with Customer Object Pool"));
    const auto free = std::count_if(k.seats.begin(), k.seats.end(), [](CustomerCell* s) { return s->IsCellAvailable(); });
    EXPECT_EQ(free, 1);
    EXPECT_EQ(k.controller->usedPrefabIndexes.size(), 2u);
    // The patience is shortened before the two sit down, while it can still set their countdown,
    // so that the level can end within the frame limit.
    for (CustomerCell* seat : k.seats) seat->customerWaitingTime = 2;  // the two are still walking in
    EXPECT_TRUE(FramesUntil([&] { return k.controller->isGameFinished; }, 400)) << "the level still ends";
}

// ---------------------------------------------------------------------------------------------
// Tutorial gating

TEST_F(CustomerCellTest, TheGatingMakesTheSeatATargetForItsOrderOrAnArrivingCustomer) {
    Kitchen k = Build({{0.0f, {Pide}}});
    CustomerCell* seat = k.seats[0];
    engine::Image* image = seat->GetComponent<engine::Image>();
    // The list is cleared before each broadcast, so it holds only what that step added. The result
    // is whether the seat can be hit by the pointer afterwards.
    auto gate = [&](FoodTypeData food, SlotType slot) {
        k.tutorial->tutorializedObjects.clear();
        ITutorialManager::OnTutorialize.Invoke(food, slot, true);
        return image->raycastTarget;
    };
    EXPECT_FALSE(gate(Pide, SlotType::Customer)) << "free seat";
    EXPECT_FALSE(gate(Pide, SlotType::Plate)) << "another station's step";
    // With the last argument false the broadcast ends a step, and the seat becomes a target again
    // even though the step belonged to a plate.
    ITutorialManager::OnTutorialize.Invoke(Pide, SlotType::Plate, false);
    EXPECT_TRUE(image->raycastTarget) << "the closing broadcast of another station's step";

    StartLevelInFrame(k, 0);
    ASSERT_TRUE(FramesUntil([&] { return seat->customerState == State::Entrance; }, 10));
    // During the walk in there is no order to check against, so even tea, which this customer will
    // not order, makes the seat a target.
    EXPECT_TRUE(gate(Cay, SlotType::Customer)) << "an arriving customer";
    ASSERT_EQ(k.tutorial->tutorializedObjects.size(), 1u);
    EXPECT_EQ(k.tutorial->tutorializedObjects[0].Get(), seat->RootTransform());

    ASSERT_TRUE(FramesUntil([&] { return seat->GetExpectedItems().size() == 1; }, 100));
    // Once the order is shown the same broadcast is refused, and the seat no longer adds itself to
    // the highlighted objects.
    EXPECT_FALSE(gate(Cay, SlotType::Customer)) << "tea is not ordered";
    EXPECT_TRUE(k.tutorial->tutorializedObjects.empty());
    EXPECT_TRUE(gate(Pide, SlotType::Customer));
    EXPECT_EQ(k.tutorial->tutorializedObjects.size(), 1u);
}

}  // namespace
