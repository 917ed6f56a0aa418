// Customer figures from their pools, their moods and voices, and the entrance areas.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/sound/SoundEngine.h"
#include "kitchen/Customer.h"
#include "kitchen/CustomerCreationArea.h"
#include "kitchen/CustomerMood.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "presentation/SoundManagerWwise.h"

namespace {

using engine::GameObject;
using engine::ObjectPool;

// Every test begins with a started kitchen and takes figures straight from the pools, so no level
// or seat has to run.
class CustomerFigureTest : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        k = StartedKitchen();
    }
    // The index counts from 0 and picks the pool of one figure. The result is null when the pool
    // hands out nothing.
    Customer* Spawn(int index = 0, GameObject* parent = nullptr) {
        GameObject* figure = ObjectPool::Spawn(GamePlayController::CustomerPoolKey(index), parent);
        return figure ? figure->GetComponent<Customer>() : nullptr;
    }
    // One digit per mood in array order, so "100" means that only mood 0 is shown.
    static std::string Moods(const Customer& customer) {
        std::string shown;
        for (const auto& mood : customer.moodsArray) shown += mood->gameObject().activeSelf() ? '1' : '0';
        return shown;
    }
    Kitchen k;
};

TEST_F(CustomerFigureTest, EveryFigureTemplateHasAPoolOfItsOwn) {
    for (int i = 0; i < 4; ++i) {
        // A stock of one is what lets a later test expect the same object when it spawns a second
        // time.
        EXPECT_EQ(ObjectPool::StockCount(GamePlayController::CustomerPoolKey(i)), 1);
        EXPECT_EQ(k.controller->customerPrefabs[static_cast<size_t>(i)]->name, "Customer_" + std::to_string(i + 1));
    }
}

TEST_F(CustomerFigureTest, AFigureComesOutWithMoodZero) {
    Customer* customer = Spawn();
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ(customer->moodsArray.size(), 3u);
    EXPECT_EQ(Moods(*customer), "100");
    EXPECT_EQ(customer->CustomerSpritesTransform()->name, "Sprites");
    // This is the resting place of the sprites, to which a later outing must bring them back.
    EXPECT_EQ(customer->initialPosition, engine::Vector3(0.0f, 3.0f, 0.0f));
}

TEST_F(CustomerFigureTest, MoodsShowOneAndTheUpsetOnesSpeak) {
    AddSoundManager();
    Customer* customer = Spawn();
    customer->customerType = Customer::CustomerType::OldMale;
    // Cleared after the spawn, so only the sounds of the mood calls below are counted.
    Sound().Clear();
    customer->ActivateTheMood(0);
    EXPECT_TRUE(Sound().PostedEvents().empty()) << "mood 0 makes no sound";

    customer->ActivateTheMood(2);
    EXPECT_EQ(Moods(*customer), "001");
    EXPECT_EQ(Sound().PostedEvents(), std::vector<std::string>{"Play_Human_Reaction"});
    GameObject& manager = SoundManagerWwise::Instance->gameObject();
    // The switches are read on the sound manager's own object, since they are set there and not on
    // the figure.
    EXPECT_EQ(engine::SoundEngine::Get().GetSwitch("Status", &manager), "Angry");
    EXPECT_EQ(engine::SoundEngine::Get().GetSwitch("Gender", &manager), "OldMale");

    customer->ActivateTheMood(5);  // more than the figure has
    EXPECT_EQ(Moods(*customer), "000");
    // The count includes the event from mood 2, so the missing mood 5 has added exactly one.
    EXPECT_EQ(Sound().PostedEvents().size(), 2u) << "the sound still plays";

    customer->DeactivateAllCustomerMoods();
    EXPECT_EQ(Moods(*customer), "000");
}

TEST_F(CustomerFigureTest, ASecondOutingStartsFreshAndJoinsTheResetOnce) {
    Customer* customer = Spawn();
    customer->ActivateTheMood(1);
    // Mood and sprite position are both disturbed before the return, so the second outing has
    // something to restore.
    customer->CustomerSpritesTransform()->transform().localPosition = engine::Vector3(40.0f, -7.0f, 0.0f);
    customer->RemoveTheItem();
    EXPECT_FALSE(customer->gameObject().activeSelf());

    Customer* again = Spawn();
    ASSERT_EQ(again, customer) << "the pool's one figure";
    EXPECT_EQ(Moods(*again), "100");
    EXPECT_EQ(again->CustomerSpritesTransform()->transform().localPosition, engine::Vector3(0.0f, 3.0f, 0.0f));
    // Counted while the figure is out, so the drop by one after the reset is this figure's own
    // handler leaving. If it stayed, each outing would add another.
    const size_t joined = GamePlayController::OnResetGameMechanics.Count();

    k.controller->CallOnResetGameMechanics();
    EXPECT_FALSE(again->gameObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(GamePlayController::OnResetGameMechanics.Count(), joined - 1) << "left on the way back";
    EXPECT_EQ(ObjectPool::StockCount(GamePlayController::CustomerPoolKey(0)), 1);
}

TEST_F(CustomerFigureTest, AFigureFromNoPoolIsDestroyed) {
    // The Ref turns empty once its object is destroyed, which a raw pointer could not show. The
    // frame lets the destruction finish.
    engine::Ref<GameObject> loose = GameObject::Create("Loose");
    loose->AddComponent<Customer>()->RemoveTheItem();
    Frame();
    EXPECT_FALSE(loose);
}

TEST_F(CustomerFigureTest, AreasRegisterInStartOrderAndClearTheirFiguresAtQuitAndEnd) {
    ASSERT_EQ(k.controller->customerCreationAreas.size(), 2u);
    EXPECT_EQ(k.controller->customerCreationAreas[0].Get(), k.areas[0]);
    EXPECT_EQ(k.controller->customerCreationAreas[1].Get(), k.areas[1]);

    // One figure stands under an area and the other under the kitchen, to show that the areas
    // clear only their own children.
    Customer* standing = Spawn(0, &k.areas[0]->gameObject());
    Customer* elsewhere = Spawn(1, k.kitchenObject);
    // Without this, a figure's own reset handler could return it and hide whether the area did the
    // work.
    GamePlayController::OnResetGameMechanics.Clear();  // only the areas' own handlers act now
    GamePlayController::OnGameQuit.Invoke();
    EXPECT_FALSE(standing->gameObject().activeSelf());
    EXPECT_TRUE(elsewhere->gameObject().activeSelf()) << "only figures standing in an area";

    Customer* another = Spawn(2, &k.areas[1]->gameObject());
    GamePlayController::OnEndOfGame.Invoke();
    EXPECT_FALSE(another->gameObject().activeSelf());
}

TEST_F(CustomerFigureTest, TheLevelResetReturnsEveryFigureOnScreen) {
    // The two figures have different parents, so the reset has to reach them wherever they stand.
    Customer* a = Spawn(0, k.kitchenObject);
    Customer* b = Spawn(3, &k.areas[1]->gameObject());
    k.controller->RestartTheLevel();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
}

}  // namespace
