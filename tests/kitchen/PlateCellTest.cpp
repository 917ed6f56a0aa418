// Plates: parts go to the first free place that takes their food type, their prices add up, and
// plate equality (the rule a seat uses to match a served plate) compares the places in order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/LocationHolder.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PlateCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

using engine::GameObject;

// Spawns plates from the pool, places parts on them and checks the contents, prices, locks,
// equality and events that follow. A plate is handled as a pair: the item, which is priced,
// compared, dragged and removed, and the PlateCell below it, which takes the parts. Contents reads
// the places in order, so the tests can tell where a part went and not just that it was accepted.
// The standard Servis plate has two places: the first takes Domates, the second takes Domates or
// Marul.
class PlateCellTest : public DragDropFixture {
protected:
    struct Plate {
        DragAndDropItem* item;
        PlateCell* cell;
    };
    Plate NewPlate() {
        DragAndDropItem* item = SpawnItem(Servis);
        return {item, item->RootTransform()->GetComponentInChildren<PlateCell>()};
    }
    // The food type in each place, "-" for an empty one.
    static std::vector<std::string> Contents(PlateCell* plate) {
        std::vector<std::string> contents;
        for (const auto& place : plate->LocationHolderManager()->GetLocationHolders()) {
            DragAndDropItem* part = place->PlacedItem();
            contents.push_back(part ? part->currentTypeID.ToString() : "-");
        }
        return contents;
    }
    // Every part is expected to fit, so a list the plate cannot hold fails here and not in a later
    // comparison. Passing false for isDragged fills the plate the way a seat fills an order.
    Plate FilledPlate(const std::vector<FoodTypeData>& parts, bool isDragged = true) {
        Plate plate = NewPlate();
        for (FoodTypeData food : parts) EXPECT_TRUE(plate.cell->PlaceTheItem(SpawnItem(food), isDragged));
        return plate;
    }
};

TEST_F(PlateCellTest, PartsFillThePlacesThatTakeTheirTypeInOrder) {
    struct Case {
        const char* name;
        std::vector<FoodTypeData> dropped;
        std::vector<bool> accepted;
        std::vector<std::string> contents;
    };
    const std::string d = Domates.ToString();
    const std::string m = Marul.ToString();
    // In the third case Marul skips the first place, which does not list it, and lands in the
    // second. The first Domates then takes the first place, and the next one is refused because
    // nothing is free. In the second case the first place stays empty, since a second Marul may
    // not use it.
    const std::vector<Case> cases{
        {"TwoOfOneTypeThenNoRoom", {Domates, Domates, Domates}, {true, true, false}, {d, d}},
        {"SecondPlaceOnlyTakesMarul", {Marul, Marul}, {true, false}, {"-", m}},
        {"MarulFirstLeavesThePlaceOfDomates", {Marul, Domates, Domates}, {true, true, false}, {d, m}},
        {"NoPlaceForCookedFood", {Kofte}, {false}, {"-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plate plate = NewPlate();
        for (size_t i = 0; i < c.dropped.size(); ++i)
            EXPECT_EQ(plate.cell->PlaceTheItem(SpawnItem(c.dropped[i]), true), c.accepted[i]) << i;
        EXPECT_EQ(Contents(plate.cell), c.contents);
        // Removing the plate ends the case with its parts taken off, so the next case starts from
        // an empty plate.
        plate.item->RemoveTheItem();
    }
}

TEST_F(PlateCellTest, APlacedPartShowsTheServingVariantOfItsPlaceAndIsLocked) {
    Plate plate = NewPlate();
    DragAndDropItem* first = SpawnItem(Domates);
    DragAndDropItem* second = SpawnItem(Domates);
    plate.cell->PlaceTheItem(first, true);
    plate.cell->PlaceTheItem(second, true);
    // Both parts show the same serving sprite although they lie in different places.
    EXPECT_EQ(first->GetComponent<engine::Image>()->sprite.name, "domates_place1");
    EXPECT_EQ(second->GetComponent<engine::Image>()->sprite.name, "domates_place1");
    EXPECT_TRUE(first->raycastLock);
    // The lock takes the part out of hit testing, so a player cannot pull a single part off the
    // plate.
    EXPECT_FALSE(HitTestable(first));
    EXPECT_EQ(plate.cell->LocationHolderManager()->GetRemainingItemCount(), 0);
    EXPECT_EQ(plate.cell->GetPlacedItems().size(), 2u);
}

TEST_F(PlateCellTest, ThePlatePriceIsItsOwnPriceAndThePricesOfItsParts) {
    Plate empty = NewPlate();
    Plate full = NewPlate();
    // An item gets its price only once a frame has run after its spawning, so this frame prices
    // both plates.
    Frame(kDt);
    full.cell->PlaceTheItem(SpawnItem(Domates), true);  // spawned this frame: price still unset
    DragAndDropItem* marul = SpawnItem(Marul);
    Frame(kDt);
    full.cell->PlaceTheItem(marul, true);
    EXPECT_EQ(empty.item->GetPriceOfTheItem(), 10);
    // A part's price is added at the moment it is placed. The Domates had none yet and adds 0,
    // even though a frame ran later; the Marul adds 3, which makes 10 + 3 = 13 for the plate.
    EXPECT_EQ(full.cell->GetAdditionalItemPrices(), 3);
    EXPECT_EQ(full.item->GetPriceOfTheItem(), 13);

    Plate priced = NewPlate();
    DragAndDropItem* a = SpawnItem(Domates);
    DragAndDropItem* b = SpawnItem(Marul);
    Frame(kDt);
    priced.cell->PlaceTheItem(a, true);
    priced.cell->PlaceTheItem(b, true);
    // Here both parts were priced before they were placed: 10 for the plate, 5 for the Domates and
    // 3 for the Marul.
    EXPECT_EQ(priced.item->GetPriceOfTheItem(), 18);
}

TEST_F(PlateCellTest, PlateEqualityComparesThePlacesOneByOne) {
    struct Case {
        const char* name;
        std::vector<FoodTypeData> order;   // filled as a seat fills an order plate
        std::vector<FoodTypeData> served;  // filled by drops
        bool equal;
    };
    // The order of the drops does not matter as long as the parts end up in the same places: Marul
    // before Domates still gives Domates, Marul. Two Domates against Domates and Marul differ in
    // the second place, and a part missing on either side also makes the plates unequal.
    const std::vector<Case> cases{
        {"SameContents", {Domates, Marul}, {Domates, Marul}, true},
        {"SameContentsOtherOrderOfDrops", {Marul, Domates}, {Domates, Marul}, true},
        {"BothEmpty", {}, {}, true},
        {"SameTypesOtherPlaces", {Domates, Domates}, {Domates, Marul}, false},
        {"ExtraItemOnTheServedPlate", {Domates}, {Domates, Marul}, false},
        {"MissingItemOnTheServedPlate", {Domates, Marul}, {Domates}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plate order = FilledPlate(c.order, false);
        // Only the first plate is turned into a customer's order, so the comparison runs as it
        // does at a seat, with the order on the left.
        order.item->CreatedInCustomerOrderJobs();
        Plate served = FilledPlate(c.served);
        EXPECT_EQ(order.item->Equals(served.item), c.equal);
        order.item->RemoveTheItem();
        served.item->RemoveTheItem();
    }
    Plate plate = NewPlate();
    // Comparing a plate with an item that is no plate gives false.
    EXPECT_FALSE(plate.item->Equals(SpawnItem(Domates)));
}

TEST_F(PlateCellTest, PartsAreComparedByTheirOwnRulesSoCookingMatters) {
    // A place that takes cooked köfte: put one on each plate, cooked or not.
    auto makePlate = [&](bool cooked) {
        Plate plate = NewPlate();
        auto* place = plate.cell->LocationHolderManager()->GetLocationHolders()[0].Get();
        // The first place is widened on this one plate before the Kofte is placed, because no
        // place of the standard plate lists that food.
        place->acceptedTypeDatas.push_back(Kofte);
        auto* kofte = static_cast<BurnableItem*>(SpawnItem(Kofte));
        if (cooked) kofte->SetItemAsPrepared();
        EXPECT_TRUE(plate.cell->PlaceTheItem(kofte, true));
        return plate;
    };
    Plate order = makePlate(true);
    Plate cooked = makePlate(true);
    Plate raw = makePlate(false);
    EXPECT_TRUE(order.item->Equals(cooked.item));
    // Both plates hold a Kofte in the first place, so only the cooking sets them apart. A
    // comparison by place and initial food type alone would call them equal.
    EXPECT_FALSE(order.item->Equals(raw.item));
}

TEST_F(PlateCellTest, RemovingAPlateRemovesItsPartsFirst) {
    Plate plate = FilledPlate({Domates, Marul});
    // The parts are collected before the removal, while the plate still holds them.
    std::vector<DragAndDropItem*> parts = plate.cell->GetPlacedItems();
    ASSERT_EQ(parts.size(), 2u);
    plate.item->RemoveTheItem();
    for (DragAndDropItem* part : parts) EXPECT_FALSE(part->isActiveAndEnabled());
    EXPECT_FALSE(plate.item->isActiveAndEnabled());
}

TEST_F(PlateCellTest, APlateOnAPlateIsLockedWithItsStation) {
    auto* outer = AddStation<DragAndDropCell>("Dis", {0.0f, 0.0f});
    Plate host = NewPlate();
    // The host plate lies on a station of its own, so the inner plate ends up two levels deep.
    host.item->RootTransform()->SetParent(outer->RootTransform(), false);
    auto* place = host.cell->LocationHolderManager()->GetLocationHolders()[0].Get();
    place->acceptedTypeDatas.push_back(Servis);
    Plate inner = FilledPlate({Domates});
    ASSERT_TRUE(host.cell->PlaceTheItem(inner.item, true));
    // The inner plate is locked twice: its item can no longer be dragged, and its cell can no
    // longer be hit as a drop target.
    EXPECT_TRUE(inner.cell->raycastLock);
    EXPECT_FALSE(HitTestable(inner.cell));
    EXPECT_TRUE(inner.item->raycastLock);
    std::vector<DragAndDropItem*> everything = host.cell->GetPlacedItems();
    EXPECT_EQ(everything.size(), 2u);  // the inner plate and its part

    // Hiding has to reach as deep as GetPlacedItems does, to the inner plate and to the Domates
    // lying on it.
    host.cell->HidePlacedItems();
    for (DragAndDropItem* part : everything) EXPECT_FALSE(part->isActiveAndEnabled());
}

TEST_F(PlateCellTest, ARespawnedPlateRaisesAllItemsPlacedOnceWhenFilled) {
    Plate plate = NewPlate();
    int allPlaced = 0;
    plate.cell->OnAllItemsPlaced.AddListener([&] { ++allPlaced; });
    GameObject* root = plate.item->RootTransform();
    // Each pass imitates a return to the pool and a new use. Were a listener added on every
    // activation without the old one being removed, the last part would raise the event several
    // times.
    for (int use = 0; use < 3; ++use) {
        root->SetActive(false);
        root->SetActive(true);
    }
    plate.cell->PlaceTheItem(SpawnItem(Domates), true);
    EXPECT_EQ(allPlaced, 0);
    plate.cell->PlaceTheItem(SpawnItem(Marul), true);
    EXPECT_EQ(allPlaced, 1);
}

TEST_F(PlateCellTest, AnOrderPlateRaisesAllItemsPlacedOnlyWhenAskedTo) {
    // The same two parts fill the order plate in both passes. The event is raised 0 times with the
    // flag off and once with it on, so an order plate is silent by default.
    for (bool callOnCustomer : {false, true}) {
        SCOPED_TRACE(callOnCustomer);
        Plate plate = NewPlate();
        plate.cell->CallOnAllItemsPlacedOnCustomer = callOnCustomer;
        plate.item->CreatedInCustomerOrderJobs();
        int allPlaced = 0;
        plate.cell->OnAllItemsPlaced.AddListener([&] { ++allPlaced; });
        plate.cell->PlaceTheItem(SpawnItem(Domates), false);
        plate.cell->PlaceTheItem(SpawnItem(Marul), false);
        EXPECT_EQ(allPlaced, callOnCustomer ? 1 : 0);
        plate.item->RemoveTheItem();
    }
}

TEST_F(PlateCellTest, ADraggedPlateSwitchesItsOwnStationOffUntilTheDragEnds) {
    auto* counter = AddStation<ItemHolderCell>("Tezgah", {-300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.cellType = DragAndDropCell::CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Servis};
    });
    DragAndDropItem* plate = SpawnOn(Servis, counter);
    auto* cell = plate->RootTransform()->GetComponentInChildren<PlateCell>();
    Frame(kDt);
    ASSERT_TRUE(HitTestable(cell));
    const engine::Vector2 from = Center(&plate->gameObject());
    ui.Press(from);
    ui.Move(from + engine::Vector2(0.0f, 20.0f));
    // While the plate is dragged its own cell lies under the pointer. Switched off, it cannot
    // become the hovered cell, so the plate is never offered to itself.
    EXPECT_FALSE(HitTestable(cell));
    EXPECT_NE(DragAndDropItem::hoveredCell.Get(), cell);
    ui.Release(from + engine::Vector2(0.0f, 20.0f));
    // The cell must be touchable again after the release, or the plate could take no further
    // parts.
    EXPECT_TRUE(HitTestable(cell));
}

TEST_F(PlateCellTest, APlateWithoutAPlaceManagerLogsAndTakesNothing) {
    GameObject* root = GameObject::Create("Bozuk 1", stations);
    // The object is built while inactive, so the cell first wakes when everything is in place and
    // the missing manager is noticed at that moment.
    root->SetActive(false);
    GameObject* cellObject = GameObject::Create("Cell", root);
    cellObject->AddComponent<engine::Image>();
    auto* cell = cellObject->AddComponent<PlateCell>();
    root->SetActive(true);
    EXPECT_TRUE(Logs().Contains("PlateCell: There must be location holder manager under the plate!"));
    // With no manager to ask, placing an item reports a refusal instead of failing.
    EXPECT_FALSE(cell->PlaceTheItem(SpawnItem(Domates), true));
}
