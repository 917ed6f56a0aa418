// The one pour of a plate: once a marked part lies on it, the part's picture gives way to the
// pouring picture for one pass of the animation, once per use of the plate.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "kitchen/ItemFinder.h"
#include "kitchen/LocationHolder.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PlateCell.h"
#include "kitchen/PlateItem.h"
#include "kitchen/PouringCezve.h"
#include "kitchen/SpriteChangableItem.h"
#include "kitchen/fixtures/MachineFixture.h"
#include "presentation/AnimatedObjectFinder.h"

// Builds a plate by hand with one food place and a pour object, then calls
// CheckAndPlayAnimCoroutine and watches the cup, the two pictures and the posted sound. SetUp
// assembles the plate, PlaceCoffee lays a part on it and Pours counts the sound events.
// CanCallEvent links the steps: it is false after a finished pour and true again once the plate
// has been switched off and on. A marked part has to lie on the plate before the call that is
// expected to pour.
class PouringCezveTest : public MachineFixture {
protected:
    engine::GameObject* plateRoot = nullptr;
    PlateCell* plate = nullptr;
    PouringCezve* pour = nullptr;
    engine::Image* pourPicture = nullptr;
    engine::GameObject* cup = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        AddSoundManager();
        AddController("Animations/CezvePour", ShippedAsset("Animations/CezvePour"));
        plateRoot = engine::GameObject::Create("Fincan 1");
        // The plate stays inactive while it is put together, so what runs on enabling at the end
        // of SetUp finds the cell, the item, the place and the animator already there.
        plateRoot->SetActive(false);
        engine::GameObject* cellObject = engine::GameObject::Create("Cell", plateRoot);
        cellObject->AddComponent<engine::Image>();
        plate = cellObject->AddComponent<PlateCell>();
        engine::GameObject* itemObject = engine::GameObject::Create("Item", plateRoot);
        itemObject->AddComponent<engine::Image>();
        auto* plateItem = itemObject->AddComponent<PlateItem>();
        plateItem->initialFoodTypeID = plateItem->currentTypeID = Servis;
        engine::GameObject* places = engine::GameObject::Create("Places", plateRoot);
        places->AddComponent<LocationHolderManager>();
        engine::GameObject::Create("Place0", places)->AddComponent<LocationHolder>()->acceptedTypeDatas = {Domates};
        engine::GameObject* pourObject = engine::GameObject::Create("Pour", plateRoot);
        pourPicture = pourObject->AddComponent<engine::Image>();
        pourObject->AddComponent<engine::Animator>()->SetController(
            engine::Resources::Load<engine::AnimatorController>("Animations/CezvePour"));
        cup = engine::GameObject::Create("Cup", pourObject);
        cup->AddComponent<AnimatedObjectFinder>();
        cup->AddComponent<engine::ParticleSystem>();
        pour = pourObject->AddComponent<PouringCezve>();
        pour->animatorImage = pourPicture;
        plateRoot->SetActive(true);
    }
    // A coffee part on the plate, its picture marked for the pour.
    SpriteChangableItem* PlaceCoffee(bool marked = true) {
        auto* coffee = static_cast<SpriteChangableItem*>(SpawnItem(Domates));
        // ItemFinder is the mark the pour looks for. The check avoids adding a second one to an
        // item that already carries it.
        if (marked && !coffee->GetComponent<ItemFinder>()) coffee->gameObject().AddComponent<ItemFinder>();
        EXPECT_TRUE(plate->PlaceTheItem(coffee, true));
        // isDropped is static and outlives this call, so it is cleared to keep this placement from
        // affecting later steps.
        DragAndDropItem::isDropped = false;
        return coffee;
    }
    int Pours() {
        const auto posted = Sound().PostedEvents();
        return static_cast<int>(std::count(posted.begin(), posted.end(), "Coffee_Pour"));
    }
};

TEST_F(PouringCezveTest, PoursOnceForOnePassOfTheAnimation) {
    EXPECT_FALSE(cup->activeSelf());
    SpriteChangableItem* coffee = PlaceCoffee();
    pour->CheckAndPlayAnimCoroutine();
    EXPECT_TRUE(cup->activeSelf());
    EXPECT_EQ(coffee->GetComponent<engine::Image>()->color.a, 0.0f) << "the part's own picture gives way";
    EXPECT_EQ(pourPicture->sprite.name, "domates");
    EXPECT_TRUE(pour->anim->GetBool("canPour"));
    EXPECT_EQ(Pours(), 1);

    // Ten steps of 0.1 s make one second, after which the cup hides without a further call.
    EXPECT_EQ(TicksUntil([this] { return !cup->activeSelf(); }), 10) << "one pass at speed 1";
    EXPECT_FALSE(pour->CanCallEvent);
    EXPECT_EQ(coffee->GetComponent<engine::Image>()->color, engine::Color::white());

    pour->CheckAndPlayAnimCoroutine();
    EXPECT_FALSE(cup->activeSelf()) << "no second pour on this use of the plate";
    EXPECT_EQ(Pours(), 1);
}

TEST_F(PouringCezveTest, APlateTakenAgainFromItsPoolPoursAgain) {
    PlaceCoffee();
    pour->CheckAndPlayAnimCoroutine();
    // Twelve frames of 0.1 s outlast the ten of one pass, so the pour is over before the plate is
    // emptied.
    Frames(12, 0.1f);
    // Back to its pool with its contents, and out again.
    plateRoot->GetComponentInChildren<LocationHolderManager>()->RemoveTheItems();
    plateRoot->SetActive(false);
    Frame(kDt);
    plateRoot->SetActive(true);
    EXPECT_TRUE(pour->CanCallEvent);
    // This call finds no marked part and must not use up the pour, or the call after the next
    // PlaceCoffee would show nothing.
    pour->CheckAndPlayAnimCoroutine();
    EXPECT_FALSE(cup->activeSelf()) << "nothing marked lies on it yet";
    PlaceCoffee();
    pour->CheckAndPlayAnimCoroutine();
    EXPECT_TRUE(cup->activeSelf());
}

TEST_F(PouringCezveTest, NoPourWithoutAMarkedPartOrForACustomersOrder) {
    PlaceCoffee(false);
    pour->CheckAndPlayAnimCoroutine();
    EXPECT_FALSE(cup->activeSelf());

    plate->item->isOnCustomer = true;
    // The unmarked part has to leave first, as the plate has a single place.
    plate->item->RootTransform()->GetComponentInChildren<LocationHolderManager>()->RemoveTheItems();
    Frame(kDt);
    // This part is marked, so isOnCustomer is what holds the pour back here.
    PlaceCoffee();
    pour->CheckAndPlayAnimCoroutine();
    EXPECT_FALSE(cup->activeSelf());
    EXPECT_EQ(Pours(), 0);
}
