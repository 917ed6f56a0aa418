// The station side of the drop protocol, driven by real pointer events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/IngredientCell.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/PlateCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

using CellType = DragAndDropCell::CellType;
using engine::Vector2;

namespace {

// Which station receives the drop: an ItemHolderCell with a list of accepted foods, a plain
// DragAndDropCell, or the PlateCell inside a Servis item.
enum class Target { Holder, Base, Plate };
// What the target is like before the drop. Full places an item of the same food on it, so a
// refusal is due to the place being taken and not to the type.
enum class State { Empty, Full, Locked };
// Where the item ends up: with the target, or back under its source.
enum class Outcome { Accepted, Returned };

// One row of the drop table: how the target is set up, what is dragged, and what must be seen
// afterwards.
struct DropCase {
    const char* name;
    Target target;
    CellType kind;
    State state;
    const char* item;  // "Domates", "Marul", "Kofte", "Servis", "Sucuk", "Ayran"
    // False makes the station announce the drop without taking the item, which then goes home.
    bool placeItemEnabled;
    Outcome outcome;
    // How often the target raises OnItemDropped. This is counted apart from the tutorial reports
    // because the two can differ, as with a plate that has no place for the item.
    int onItemDropped;
    // Where the ItemDropped reports point, in order: 't' the target, 's' the source.
    const char* droppedReports;
};

// Lets GoogleTest print the row's name in a failure instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const DropCase& c) { return os << c.name; }

}  // namespace

class DropOnStationTable : public DragDropFixture, public ::testing::WithParamInterface<DropCase> {
protected:
    // Turns the name in a row into the fixture's food. Names not tested here give Sucuk, so a
    // misspelt name would run as a Sucuk case without any message.
    FoodTypeData FoodOf(const std::string& name) {
        if (name == "Domates") return Domates;
        if (name == "Marul") return Marul;
        if (name == "Kofte") return Kofte;
        if (name == "Servis") return Servis;
        if (name == "Ayran") return Ayran;
        return Sucuk;
    }
};

TEST_P(DropOnStationTable, OutcomeAndReportsFollowTheStationKindAndState) {
    const DropCase& c = GetParam();
    const FoodTypeData food = FoodOf(c.item);
    auto* source = AddStation<ItemHolderCell>("Tezgah", {-300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.cellType = CellType::DragAndDrop;
        // The source accepts all six foods, so a refusal in any row comes from the target.
        h.acceptedFoodTypeDatas = {Domates, Marul, Kofte, Servis, Ayran, Sucuk};
    });
    DragAndDropCell* target = nullptr;
    switch (c.target) {
        case Target::Holder:
            target = AddStation<ItemHolderCell>("Hedef", {300.0f, 0.0f}, [&](ItemHolderCell& h) {
                h.cellType = c.kind;
                // Marul is left out of this list; the HolderRefusesAType row depends on that.
                h.acceptedFoodTypeDatas = {Domates, Kofte, Servis, Ayran, Sucuk};
            });
            break;
        case Target::Base:
            target = AddStation<DragAndDropCell>("Hedef", {300.0f, 0.0f}, [&](DragAndDropCell& s) { s.cellType = c.kind; });
            break;
        case Target::Plate: {
            // The plate needs a station to lie on, but the target is the PlateCell found inside
            // it. The kind given in the row is not applied in this case.
            DragAndDropItem* plate = SpawnOn(Servis, AddStation<DragAndDropCell>("Hedef", {300.0f, 0.0f}));
            target = plate->RootTransform()->GetComponentInChildren<PlateCell>();
            break;
        }
    }
    target->PlaceItemEnabled = c.placeItemEnabled;
    if (c.state == State::Full) SpawnOn(food, target);
    if (c.state == State::Locked) {
        // Locked means both that the hit test is off and that the lock flag is set, so the drop
        // should not reach the station at all.
        target->MakeRaycast(false);
        target->raycastLock = true;
    }
    DragAndDropItem* item = SpawnOn(food, source);
    Frame(kDt);
    int dropped = 0;
    target->OnItemDropped.AddListener([&] { ++dropped; });
    // Spawning and the first frame may have reported too; clearing here leaves just the reports of
    // the drag itself.
    recorder->reports.clear();

    DragItemOnto(item, target);

    // A plate puts an accepted part under one of its places, here Place0. Other stations take the
    // item directly under their root.
    if (c.target == Target::Plate && c.outcome == Outcome::Accepted) {
        EXPECT_EQ(item->RootTransform()->parent()->name, "Place0");
    } else {
        EXPECT_EQ(item->RootTransform()->parent(),
                  c.outcome == Outcome::Accepted ? target->RootTransform() : source->RootTransform());
    }
    EXPECT_EQ(dropped, c.onItemDropped);
    // The drag state is static and shared by all items, so it must be empty after a release of
    // either outcome. Anything left over would leak into the next drag.
    EXPECT_FALSE(DragAndDropItem::draggedItem);
    EXPECT_FALSE(DragAndDropItem::attachedCell);
    EXPECT_FALSE(DragAndDropItem::isDropped);
    // A DragAndDrop source that was emptied takes drops again; one that got its item back does not.
    EXPECT_EQ(HitTestable(source), c.outcome == Outcome::Accepted);
    EXPECT_EQ(source->holdsItem, c.outcome == Outcome::Returned);

    std::string reports;
    // Each report becomes one letter, which keeps the order. With PlaceItemEnabled off the result
    // is "ts": the target reports first, then the source as the item returns. A destination that
    // is neither shows as '?' and fails the comparison.
    for (const auto& report : ReportsOf(TutorialEvent::ItemDropped)) {
        EXPECT_EQ(report.source.Get(), item->RootTransform());
        reports += report.destination.Get() == source->RootTransform() ? 's'
                   : report.destination.Get() == target->RootTransform() ? 't'
                                                                          : '?';
    }
    EXPECT_EQ(reports, c.droppedReports);
}

// Refusals come in several forms. A full, locked or wrong-kind target gives no event and the
// report "s". A plate without a place for Kofte raises OnItemDropped once, yet still reports just
// "s". Accepted rows give one event and "t". The row names become test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    DragAndDropCellTest, DropOnStationTable,
    ::testing::Values(
        DropCase{"HolderDropOnlyEmpty", Target::Holder, CellType::DropOnly, State::Empty, "Domates", true, Outcome::Accepted, 1, "t"},
        DropCase{"HolderDragAndDropEmpty", Target::Holder, CellType::DragAndDrop, State::Empty, "Kofte", true, Outcome::Accepted, 1, "t"},
        DropCase{"HolderTakesAPlate", Target::Holder, CellType::DropOnly, State::Empty, "Servis", true, Outcome::Accepted, 1, "t"},
        DropCase{"HolderTakesAPlainItem", Target::Holder, CellType::DragAndDrop, State::Empty, "Sucuk", true, Outcome::Accepted, 1, "t"},
        DropCase{"HolderDragOnlyIsNoTarget", Target::Holder, CellType::DragOnly, State::Empty, "Domates", true, Outcome::Returned, 0, "s"},
        DropCase{"HolderSourceIsNoTarget", Target::Holder, CellType::UnlimitedSource, State::Empty, "Ayran", true, Outcome::Returned, 0, "s"},
        DropCase{"HolderDropOnlyFull", Target::Holder, CellType::DropOnly, State::Full, "Domates", true, Outcome::Returned, 0, "s"},
        DropCase{"HolderDragAndDropFull", Target::Holder, CellType::DragAndDrop, State::Full, "Kofte", true, Outcome::Returned, 0, "s"},
        DropCase{"HolderDropOnlyLocked", Target::Holder, CellType::DropOnly, State::Locked, "Domates", true, Outcome::Returned, 0, "s"},
        DropCase{"HolderRefusesAType", Target::Holder, CellType::DropOnly, State::Empty, "Marul", true, Outcome::Returned, 0, "s"},
        DropCase{"BaseDropOnlyEmpty", Target::Base, CellType::DropOnly, State::Empty, "Marul", true, Outcome::Accepted, 1, "t"},
        DropCase{"BaseDragOnlyRefusesInCanDrop", Target::Base, CellType::DragOnly, State::Empty, "Domates", true, Outcome::Returned, 0, "s"},
        DropCase{"BaseSourceRefusesInCanDrop", Target::Base, CellType::UnlimitedSource, State::Empty, "Domates", true, Outcome::Returned, 0, "s"},
        DropCase{"BaseDropOnlyLocked", Target::Base, CellType::DropOnly, State::Locked, "Ayran", true, Outcome::Returned, 0, "s"},
        DropCase{"PlaceItemDisabledOnlyReports", Target::Base, CellType::DropOnly, State::Empty, "Domates", false, Outcome::Returned, 1, "ts"},
        DropCase{"PlateWithoutAPlaceRefusesButRaises", Target::Plate, CellType::DropOnly, State::Empty, "Kofte", true, Outcome::Returned, 1, "s"},
        DropCase{"PlateTakesItsPart", Target::Plate, CellType::DropOnly, State::Empty, "Domates", true, Outcome::Accepted, 1, "t"}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the source kind allows and leaves behind.

namespace {

// One row on the source side: whether an item can be dragged off this kind of station, and in what
// condition the station is left.
struct SourceCase {
    const char* name;
    CellType kind;  // UnlimitedSource: an ingredient source of the item's type
    const char* item;
    // False means the item stays put, and then no ItemDropped report may appear.
    bool dragStarts;
    // True when a new item of the same food must take the place of the one dragged away.
    bool refilled;
    bool sourceHitTestableAfter;
};

std::ostream& operator<<(std::ostream& os, const SourceCase& c) { return os << c.name; }

}  // namespace

// Here the target is a holder that accepts the dragged food, so the differences between rows come
// from the source.
class SourceKindTable : public DragDropFixture, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceKindTable, SourceKindDecidesTheDragAndTheRefill) {
    const SourceCase& c = GetParam();
    const std::string name = c.item;
    // Any name not compared here falls through to Sucuk.
    const FoodTypeData food = name == "Domates" ? Domates : name == "Kofte" ? Kofte : name == "Ayran" ? Ayran
                              : name == "Servis"  ? Servis
                                                  : Sucuk;
    DragAndDropCell* source = nullptr;
    // An unlimited source is an IngredientCell with its own food; the other kinds are holders
    // whose cellType is set from the row.
    if (c.kind == CellType::UnlimitedSource) {
        source = AddStation<IngredientCell>("Kasa", {-300.0f, 0.0f}, [&](IngredientCell& s) {
            s.foodTypeID = food;
            s.HasBaseIngredient = false;
        });
    } else {
        source = AddStation<ItemHolderCell>("Kasa", {-300.0f, 0.0f}, [&](ItemHolderCell& h) {
            h.cellType = c.kind;
            h.acceptedFoodTypeDatas = {food};
        });
    }
    auto* target = AddStation<ItemHolderCell>("Hedef", {300.0f, 0.0f}, [&](ItemHolderCell& h) {
        h.acceptedFoodTypeDatas = {food};
    });
    Frame(kDt);
    // The item is laid on the source by hand in the same way for every kind, whether or not that
    // kind would take a drop.
    DragAndDropItem* item = SpawnItem(food);
    source->ArrangeTransformSettings(item->RootTransform(), source->RootTransform());
    Frame(kDt);
    recorder->reports.clear();

    DragItemOnto(item, target);

    EXPECT_EQ(item->RootTransform()->parent(), c.dragStarts ? target->RootTransform() : source->RootTransform());
    const std::vector<DragAndDropItem*> left = ItemsOn(source);
    // Three outcomes: a refill leaves one new item, a drag without a refill leaves none, and a
    // refused drag leaves the original. This is an ASSERT because left[0] is read below.
    ASSERT_EQ(left.size(), c.refilled ? 1u : (c.dragStarts ? 0u : 1u));
    if (c.refilled) {
        // The item on the source must be a fresh one of the same food, not the dragged item come
        // back.
        EXPECT_NE(left[0], item);
        EXPECT_EQ(left[0]->initialFoodTypeID, food);
    }
    EXPECT_EQ(HitTestable(source), c.sourceHitTestableAfter);

    std::vector<engine::GameObject*> destinations;
    std::vector<engine::GameObject*> sources;
    // Destinations and sources are gathered in step, so equal indexes belong to the same report.
    for (const auto& report : ReportsOf(TutorialEvent::ItemDropped)) {
        destinations.push_back(report.destination.Get());
        sources.push_back(report.source.Get());
    }
    std::vector<engine::GameObject*> expectedDestinations;
    std::vector<engine::GameObject*> expectedSources;
    // The order matters: the arrival at the target is reported first, the refill of the source
    // second. If no drag starts, both expected lists stay empty.
    if (c.dragStarts) {
        expectedDestinations.push_back(target->RootTransform());
        expectedSources.push_back(item->RootTransform());
    }
    if (c.refilled) {
        expectedDestinations.push_back(source->RootTransform());
        expectedSources.push_back(left[0]->RootTransform());
    }
    EXPECT_EQ(destinations, expectedDestinations);
    EXPECT_EQ(sources, expectedSources);
}

// A DragOnly holder and a DragAndDrop holder are both emptied, but only the second can be hit
// again, since it takes drops. The unlimited sources stay hit-testable because a new item is there
// to be dragged. The DropOnly holder keeps its item and stays closed.
INSTANTIATE_TEST_SUITE_P(
    DragAndDropCellTest, SourceKindTable,
    ::testing::Values(SourceCase{"DropOnlyHolderKeepsItsItem", CellType::DropOnly, "Domates", false, false, false},
                      SourceCase{"DragOnlyHolderIsFlushedOff", CellType::DragOnly, "Kofte", true, false, false},
                      SourceCase{"DragAndDropHolderIsFlushedOn", CellType::DragAndDrop, "Servis", true, false, true},
                      SourceCase{"SourceRefillsAnIngredient", CellType::UnlimitedSource, "Domates", true, true, true},
                      SourceCase{"SourceRefillsAPreparedItem", CellType::UnlimitedSource, "Kofte", true, true, true},
                      SourceCase{"SourceRefillsAPictureItem", CellType::UnlimitedSource, "Ayran", true, true, true},
                      SourceCase{"SourceRefillsAPlainItem", CellType::UnlimitedSource, "Sucuk", true, true, true}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

class DragAndDropCellTest : public DragDropFixture {
protected:
    // Makes the station part of an item: an item object beside the station, under its root.
    DragAndDropItem* HostItem(DragAndDropCell* station) {
        // The item object becomes a sibling of the station's own object, and Sucuk is just a
        // filler type. The tests use it to make a plain station behave as part of a larger item.
        engine::GameObject* object = engine::GameObject::Create("Item", station->RootTransform());
        engine::RectTransform::Ensure(*object);
        object->AddComponent<engine::Image>();
        DragAndDropItem* item = object->AddComponent<DragAndDropItem>();
        item->initialFoodTypeID = Sucuk;
        return item;
    }
};

TEST_F(DragAndDropCellTest, HoverEnlargesOnlyAHostItemThatWouldTakeTheDraggedOne) {
    auto* tezgah = AddStation<ItemHolderCell>("Tezgah", {-300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.cellType = CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Domates, Kofte};
    });
    auto* plateStand = AddStation<DragAndDropCell>("Tezgah2", {300.0f, 0.0f});
    auto* bare = AddStation<DragAndDropCell>("Bos", {0.0f, 300.0f});
    auto* dragOnly = AddStation<DragAndDropCell>("Kaynak", {0.0f, -300.0f}, [](DragAndDropCell& s) {
        s.cellType = CellType::DragOnly;
    });
    // The plate is the item that may grow. Its PlateCell is what the finger hovers over, while the
    // scale is read from the plate's root.
    DragAndDropItem* plate = SpawnOn(Servis, plateStand);
    auto* plateCell = plate->RootTransform()->GetComponentInChildren<PlateCell>();
    struct Case {
        FoodTypeData dragged;
        DragAndDropCell* over;
        DragAndDropItem* watched;
        float scaleWhileOver;
    };
    // Domates has a place on the plate, so the plate grows to 1.1. Kofte has none, so it stays at
    // 1. A bare station has no host item to enlarge, and the last one is DragOnly. In these two
    // rows the plate is watched to show that it is left alone.
    const std::vector<Case> cases{{Domates, plateCell, plate, 1.1f},
                                  {Kofte, plateCell, plate, 1.0f},
                                  {Domates, bare, plate, 1.0f},
                                  {Domates, dragOnly, plate, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over->gameObject().name + " " + c.dragged.ToString());
        DragAndDropItem* item = SpawnOn(c.dragged, tezgah);
        Frame(kDt);
        const Vector2 from = Center(&item->gameObject());
        ui.Press(from);
        // A short first move of 12 units starts the drag; the next one carries the item over the
        // station. FingerFor gives the finger position for this item and target.
        ui.Move(from + Vector2(0.0f, 12.0f));
        ui.Move(FingerFor(item, &c.over->gameObject()));
        EXPECT_EQ(DragAndDropItem::hoveredCell.Get(), c.over);
        EXPECT_FLOAT_EQ(c.watched->RootTransform()->transform().localScale.x, c.scaleWhileOver);
        // 200 units above the source there is no station, so the hover must end and the scale go
        // back to 1 before the release.
        ui.Move(FingerFor(item, &tezgah->gameObject()) + Vector2(0.0f, 200.0f));
        EXPECT_FALSE(DragAndDropItem::hoveredCell);
        EXPECT_FLOAT_EQ(c.watched->RootTransform()->transform().localScale.x, 1.0f);
        ui.Release(FingerFor(item, &tezgah->gameObject()) + Vector2(0.0f, 200.0f));
        // A release over nothing sends the item home. The loop relies on that: the item is removed
        // and a frame passes so that the holder is empty for the next row.
        ASSERT_EQ(item->RootTransform()->parent(), tezgah->RootTransform());
        item->RemoveTheItem();
        Frame(kDt);
    }
}

TEST_F(DragAndDropCellTest, AnItemDroppedOnAStationThatIsPartOfAnItemLiesUnderTheHostLocked) {
    auto* tezgah = AddStation<ItemHolderCell>("Tezgah", {-300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.cellType = CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Domates};
    });
    auto* host = AddStation<DragAndDropCell>("Host", {300.0f, 0.0f});
    // With an item beside it under the same root, the station counts as part of that item.
    DragAndDropItem* hostItem = HostItem(host);
    DragAndDropItem* item = SpawnOn(Domates, tezgah);
    Frame(kDt);

    DragItemOnto(item, host);

    // The dropped item goes under the host item and not under the station's root, so it moves with
    // the host. Its lock keeps it from being picked out again.
    EXPECT_EQ(item->RootTransform()->parent(), &hostItem->gameObject());
    EXPECT_TRUE(item->raycastLock);
    EXPECT_FALSE(HitTestable(item));
}

TEST_F(DragAndDropCellTest, AClosingBroadcastDoesNotLetAHolderTakeASecondItem) {
    auto* tezgah = AddStation<ItemHolderCell>("Tezgah", {-300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.cellType = CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Domates};
    });
    auto* cup = AddStation<ItemHolderCell>("Fincan", {300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.cellType = CellType::DropOnly;
        // The slot type matters: the closing broadcast turns on stations that have one and turns
        // off those with None, and this test needs the cup turned on.
        h.slotType = SlotType::PlateSlot;
        h.acceptedFoodTypeDatas = {Domates};
    });
    DragAndDropItem* held = SpawnOn(Domates, cup);
    DragAndDropItem* second = SpawnOn(Domates, tezgah);
    Frame(kDt);
    // Being full normally keeps the cup out of the hit test, which would hide the case tested
    // here.
    ASSERT_FALSE(HitTestable(cup));

    // The closing broadcast opens the cup although it still holds an item. From here on the hit
    // test no longer protects it, so the holder has to refuse the second item itself.
    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);
    ASSERT_TRUE(HitTestable(cup));
    DragItemOnto(second, cup);

    EXPECT_EQ(ItemsOn(cup), std::vector<DragAndDropItem*>{held});
    EXPECT_EQ(second->RootTransform()->parent(), tezgah->RootTransform());
    // The direct call must refuse as well, without any pointer events involved.
    EXPECT_FALSE(cup->PlaceItemForCells(second));
}

TEST_F(DragAndDropCellTest, TutorialBroadcastsGateStationsBySlotType) {
    struct Case {
        const char* name;
        SlotType stationSlot;
        bool hitTestableBefore;
        FoodTypeData food;
        SlotType slot;
        bool condition;
        bool hitTestableAfter;
        bool listed;
    };
    // A real food as opposed to NoMatchFoodType. Plain stations are gated by slot, so which food
    // it is makes no difference.
    const FoodTypeData anyFood = FoodTypeData::Create(FoodType_Part1::Food, FoodType_Part2::_1);
    // When the slots match, hit testing follows the condition. A step for another slot turns the
    // station off. The closing call, with no food, slot None and false, turns on stations that
    // have a slot and turns off those with None. The same call with true opens the None stations.
    // Just the rows opened with true are listed as tutorial objects.
    const std::vector<Case> cases{
        {"OpenForItsSlot", SlotType::Cooker_0, false, anyFood, SlotType::Cooker_0, true, true, true},
        {"OpenForAnotherSlot", SlotType::Cooker_0, true, anyFood, SlotType::PlateSlot, true, false, false},
        {"FalseForItsSlot", SlotType::Cooker_0, true, anyFood, SlotType::Cooker_0, false, false, false},
        {"ClosingTurnsOn", SlotType::Cooker_0, false, NoMatchFoodType, SlotType::None, false, true, false},
        {"ClosingTurnsOffSlotNone", SlotType::None, true, NoMatchFoodType, SlotType::None, false, false, false},
        {"WaitStepKeepsSlotNone", SlotType::None, false, NoMatchFoodType, SlotType::None, true, true, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stations of earlier rows stay in the scene, so each new one is set 150 units further
        // right: -800, -650 and so on up to -50.
        auto* station = AddStation<DragAndDropCell>(c.name, {-800.0f + 150.0f * float(index++), 400.0f},
                                                    [&](DragAndDropCell& s) { s.slotType = c.stationSlot; });
        // Every row starts from the opposite of its expected result, so it passes only if the
        // broadcast really switched the station.
        station->MakeRaycast(c.hitTestableBefore);
        recorder->tutorializedObjects.clear();
        // The event is cleared and this row's station bound alone. Otherwise stations from earlier
        // rows would answer too and add themselves to the list that is counted below.
        ITutorialManager::OnTutorialize.Clear();
        ITutorialManager::OnTutorialize += engine::Bind(static_cast<DragAndDropCell*>(station),
                                                           &DragAndDropCell::StartOrEndTutorial);
        ITutorialManager::ChangeRaycastAll(c.food, c.slot, c.condition);
        EXPECT_EQ(HitTestable(station), c.hitTestableAfter);
        EXPECT_EQ(recorder->tutorializedObjects.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(recorder->tutorializedObjects[0].Get(), station->RootTransform());
        }
    }
}

TEST_F(DragAndDropCellTest, StationsIgnoreBroadcastsWhenDisabledOrHoldingAnOrderItem) {
    auto* disabled = AddStation<DragAndDropCell>("Kapali", {0.0f, 300.0f});
    disabled->SetEnabled(false);
    auto* orderHost = AddStation<DragAndDropCell>("Siparis", {300.0f, 300.0f});
    DragAndDropItem* order = HostItem(orderHost);
    // Marks the hosted item as part of a customer's order, which takes its station out of the
    // tutorial gating.
    order->CreatedInCustomerOrderJobs();
    ASSERT_TRUE(HitTestable(disabled));
    ASSERT_TRUE(HitTestable(orderHost));

    // By the slot rule a step for Customer turns off a station of another slot. Staying
    // hit-testable therefore means that the call was ignored. The method is called directly, so a
    // disabled station is tested even if it no longer listens to the broadcast.
    disabled->StartOrEndTutorial(Sucuk, SlotType::Customer, true);
    orderHost->StartOrEndTutorial(Sucuk, SlotType::Customer, true);

    EXPECT_TRUE(HitTestable(disabled));
    EXPECT_TRUE(HitTestable(orderHost));
}

TEST_F(DragAndDropCellTest, EnablingClearsTheLockOfADropStationWhoseImageStartsOff) {
    auto* station = AddStation<DragAndDropCell>("Gizli", {0.0f, 300.0f}, [](DragAndDropCell& s) {
        // The image is switched off during setup, before the station is enabled, so enabling finds
        // it in that state.
        s.GetComponent<engine::Image>()->raycastTarget = false;
    });
    EXPECT_FALSE(station->raycastLock);
    // The image may start off, but without the lock a later switch must still be able to turn it
    // on.
    station->MakeRaycast(true);
    EXPECT_TRUE(HitTestable(station));
}

TEST_F(DragAndDropCellTest, AStationWithoutAnImageLogsAndIgnoresRaycastSwitches) {
    engine::GameObject* root = engine::GameObject::Create("Resimsiz", stations);
    // The log names the object that carries the component, ResimsizCell, and not its root. The
    // message is already there before any frame has run.
    auto* station = engine::GameObject::Create("ResimsizCell", root)->AddComponent<DragAndDropCell>();
    EXPECT_TRUE(Logs().Contains("Cell: No image found on cell ResimsizCell"));
    // The switch must be harmless without an image and must not create one.
    station->MakeRaycast(true);
    EXPECT_FALSE(station->imageOfTheCell);
}

TEST_F(DragAndDropCellTest, TheLevelResetFlushesEveryEnabledHolder) {
    auto* cup = AddStation<ItemHolderCell>("Fincan", {300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.acceptedFoodTypeDatas = {Domates};
    });
    SpawnOn(Domates, cup);
    ASSERT_TRUE(cup->holdsItem);

    // The event is raised directly, without the controller. The frame after it gives the removal
    // of the item time to finish before the station is counted as empty.
    GamePlayController::OnResetGameMechanics.Invoke();
    Frame(kDt);

    // The flag, the hit test and the actual contents are checked separately, since a holder that
    // forgot one of them would refuse the first drop of the next level or show an old item.
    EXPECT_FALSE(cup->holdsItem);
    EXPECT_TRUE(HitTestable(cup));
    EXPECT_TRUE(ItemsOn(cup).empty());
}
