// The places of a plate: which place takes which food type, before and after the plate is
// prepared, and for an order.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/LocationHolder.h"
#include "kitchen/LocationHolderDiffPrepared.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PrefabChangerForLocationHolder.h"
#include "kitchen/fixtures/DragDropFixture.h"

using engine::GameObject;

// Builds a row of places under an inactive parent, then activates it and asks its manager which
// place takes an item. Place adds and configures the children, Manager switches the parent on and
// returns the manager, and Fill puts an item into a place directly. Every Place call must
// therefore come before Manager, so that the accepted types are set when the hierarchy first
// becomes active. The tests share the places object, which SetUp creates anew below the stations
// of the base fixture.
class LocationHolderManagerTest : public DragDropFixture {
protected:
    GameObject* places = nullptr;

    template <class T>
    T* Place(const char* name, std::vector<FoodTypeData> accepted, int spriteIndex = -1) {
        T* place = GameObject::Create(name, places)->AddComponent<T>();
        place->acceptedTypeDatas = std::move(accepted);
        place->spriteIndex = spriteIndex;
        return place;
    }
    LocationHolderManager* Manager() {
        places->SetActive(true);
        return places->GetComponent<LocationHolderManager>();
    }
    void SetUp() override {
        DragDropFixture::SetUp();
        places = GameObject::Create("Places", stations);
        places->SetActive(false);
        places->AddComponent<LocationHolderManager>();
    }
    // Parenting the item's root is all it takes to fill a place. No acceptance check runs here, so
    // a test can fill a place whatever its lists say.
    static void Fill(LocationHolder* place, DragAndDropItem* item) { item->RootTransform()->SetParent(&place->gameObject(), false); }
};

TEST_F(LocationHolderManagerTest, APlaceThatChangesWithPreparationTakesOtherTypesForDropsButAllForOrders) {
    auto* place = Place<LocationHolderDiffPrepared>("Place0", {Domates});
    place->afterPrepAcceptedTypeDatas = {Marul};
    LocationHolderManager* manager = Manager();
    DragAndDropItem* domates = SpawnItem(Domates);
    DragAndDropItem* marul = SpawnItem(Marul);
    struct Case {
        bool prepared;
        DragAndDropItem* item;
        bool dropped;
        bool ordered;
    };
    // Drops look only at the list for the current condition, orders at both lists together. Marul
    // on an unprepared plate is refused as a drop, because only Domates is listed for that state,
    // yet it is accepted for an order.
    for (const Case& c : std::vector<Case>{{false, domates, true, true},
                                           {false, marul, false, true},
                                           {true, domates, false, true},
                                           {true, marul, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.prepared << " " << c.item->currentTypeID.ToString());
        manager->SetLocationHoldersPrepareCondition(c.prepared);
        EXPECT_EQ(manager->CanItemBeAccepted(c.item, false), c.dropped);
        EXPECT_EQ(manager->CanItemBeAccepted(c.item, true), c.ordered);
    }
    // The combined list keeps its order: the types from before preparation come first, then those
    // from after it.
    EXPECT_EQ(place->GetAllAcceptedTypeDatas(), (std::vector<FoodTypeData>{Domates, Marul}));
    // The last case of the loop left the condition true, so the false below can only come from the
    // reset.
    manager->ResetTheValues();
    EXPECT_FALSE(place->prepareCondition);
}

TEST_F(LocationHolderManagerTest, AnItemPreparedRuleAcceptsOnlyCookedItemsAndNoLaterPlaceIsTried) {
    auto* picky = Place<LocationHolderDiffPrepared>("Place0", {Kofte});
    // Kofte stands in the ordinary list as well as in the list for prepared items. The second list
    // adds the demand that the item itself is cooked.
    picky->itemPrepAcceptedTypeDatas = {Kofte};
    Place<LocationHolder>("Place1", {Kofte});
    LocationHolderManager* manager = Manager();
    auto* raw = static_cast<BurnableItem*>(SpawnItem(Kofte));
    auto* cooked = static_cast<BurnableItem*>(SpawnItem(Kofte));
    cooked->SetItemAsPrepared();
    // Place1 would take a raw Kofte, but the first place listing the type decides, and its refusal
    // is final.
    EXPECT_FALSE(manager->CanItemBeAccepted(raw, false));
    EXPECT_TRUE(manager->CanItemBeAccepted(cooked, false));
    EXPECT_FALSE(manager->CanItemBeAccepted(SpawnItem(Sucuk), false));
}

TEST_F(LocationHolderManagerTest, PlacesFillFrontToBackAndAreCounted) {
    auto* first = Place<LocationHolder>("Place0", {Domates}, 3);
    auto* second = Place<LocationHolder>("Place1", {Domates}, 5);
    LocationHolderManager* manager = Manager();
    manager->ResetTheValues();
    EXPECT_EQ(manager->GetPlacedItemCount(), 0);
    EXPECT_EQ(manager->GetRemainingItemCount(), 2);
    EXPECT_EQ(manager->GetLocationHolderForFoodType(Domates, false), first);
    Fill(first, SpawnItem(Domates));
    EXPECT_TRUE(manager->IsFirstLocationFilled());
    // The argument is the index of the place that is checked, not of the one after it. With only
    // the first place filled, 0 gives true and 1 gives false; 7 is past the end and gives false
    // instead of failing.
    EXPECT_TRUE(manager->IsThePreviousLocationFilled(0));
    EXPECT_FALSE(manager->IsThePreviousLocationFilled(1));
    EXPECT_FALSE(manager->IsThePreviousLocationFilled(7));
    // The same question now gives the second place, since a filled place is skipped even though it
    // lists the type.
    EXPECT_EQ(manager->GetLocationHolderForFoodType(Domates, false), second);
    EXPECT_FALSE(manager->IsAllLocationsFilled());
    Fill(second, SpawnItem(Domates));
    // Both places that list Domates are taken, so there is no place to return and callers must
    // expect null.
    EXPECT_EQ(manager->GetLocationHolderForFoodType(Domates, false), nullptr);
    EXPECT_TRUE(manager->IsAllLocationsFilled());
    // The sprite index is that of the first place listing the type, filled or not.
    EXPECT_EQ(manager->GetOnPlateSpriteIndex(Domates), 3);
    // A type that no place lists gives -1.
    EXPECT_EQ(manager->GetOnPlateSpriteIndex(Marul), -1);
    manager->RemoveTheItems();
    EXPECT_FALSE(manager->IsFirstLocationFilled());
}

// An order plate is hidden with its order box when its customer leaves; its parts still go back
// to their pool with it, so that the plate comes out of its pool empty.
TEST_F(LocationHolderManagerTest, TheItemsOfAHiddenPlateAreRemovedWithIt) {
    auto* place = Place<LocationHolder>("Place0", {Domates});
    LocationHolderManager* manager = Manager();
    DragAndDropItem* part = SpawnItem(Domates);
    Fill(place, part);
    GameObject* partRoot = part->RootTransform();
    // Hiding the stations also hides the plate and its part in the hierarchy. The place must still
    // count as filled, or the removal would pass over the part.
    stations->SetActive(false);
    EXPECT_TRUE(place->IsFilled());
    manager->RemoveTheItems();
    EXPECT_FALSE(place->IsFilled());
    EXPECT_NE(partRoot->parent(), &place->gameObject());
    // This reads the root's own flag, which hiding the stations leaves untouched, so the part has
    // really been switched off by its removal.
    EXPECT_FALSE(partRoot->activeSelf());
}

TEST_F(LocationHolderManagerTest, APlateWithoutPlacesIsFull) {
    LocationHolderManager* manager = Manager();
    manager->ResetTheValues();
    // With no places there is none left empty, so the plate counts as full while its item count is
    // 0. Code that takes full to mean at least one item would be wrong here.
    EXPECT_TRUE(manager->IsAllLocationsFilled());
    EXPECT_EQ(manager->GetPlacedItemCount(), 0);
    EXPECT_FALSE(manager->CanItemBeAccepted(SpawnItem(Domates), true));
}

TEST_F(LocationHolderManagerTest, TheSubstituteFoodsOfAPlateHaveTheirPoolsWhenItIsEnabled) {
    auto* changer = places->AddComponent<PrefabChangerForLocationHolder>();
    // The links are set while the parent is still inactive, so they are complete when Manager
    // enables it. The first two give the two dictionary entries; the third repeats the key
    // Domates.
    changer->prefabLinkers = {{Domates, Marul}, {Kofte, Ayran}, {Domates, Sucuk}};
    Manager();
    // The second link of Domates fails and ends the filling.
    EXPECT_EQ(changer->PrefabLinkDictionary().size(), 2u);
    EXPECT_TRUE(Logs().Contains("PrefabChangerForLocationHolder: Ingredient_0 is linked twice on Places"));
    // Nothing in this test spawned Marul or Ayran before, so a non-null item shows that the
    // substitutes of both accepted links can be spawned.
    EXPECT_NE(kitchen.controller->SpawnNewItem(Marul), nullptr);
    EXPECT_NE(kitchen.controller->SpawnNewItem(Ayran), nullptr);
}
