// The tutorial's gating broadcast as the kitchen sees it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/ITutorialize.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/fixtures/KitchenFixture.h"

namespace {

// Writes each broadcast it receives as one line of text into a shared list, so the list shows who
// was reached and in what order. It takes part only while enabled.
class Listener : public engine::Component, public ITutorialize {
public:
    // Must be set before the first broadcast, as it is used without a null check.
    std::vector<std::string>* calls = nullptr;
    // Runs after the listener has written its own line, which lets a test change the set of
    // listeners in the middle of a broadcast.
    std::function<void()> during;
    void StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) override {
        calls->push_back(name() + " " + foodType.ToString() + " " + ToString(slotType) + (condition ? " on" : " off"));
        if (during) during();
    }
    void OnEnable() override { ITutorialManager::OnTutorialize += engine::Bind(this, &Listener::StartOrEndTutorial); }
    // The same object and method are bound again, so that the removal matches the entry made in
    // OnEnable.
    void OnDisable() override { ITutorialManager::OnTutorialize -= engine::Bind(this, &Listener::StartOrEndTutorial); }
};

class TutorialHooksTest : public KitchenFixture {
protected:
    Listener* Add(const std::string& name) {
        auto* listener = engine::GameObject::Create(name)->AddComponent<Listener>();
        // The listener has already joined when this is set; that works because joining writes
        // nothing to the list.
        listener->calls = &calls;
        return listener;
    }
    std::vector<std::string> calls;
};

TEST_F(TutorialHooksTest, NoMatchFoodTypeIsTheNinthGarbage) {
    EXPECT_EQ(NoMatchFoodType.ToString(), "Garbage_9");
}

TEST_F(TutorialHooksTest, TheBroadcastReachesEnabledListenersInJoinOrder) {
    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);  // nobody listens yet
    Listener* a = Add("A");
    Add("B");
    Listener* c = Add("C");
    // C had joined, so its absence below shows that disabling removes it.
    c->gameObject().SetActive(false);
    ITutorialManager::ChangeRaycastAll(FoodTypeData::Create(FoodType_Part1::Food, FoodType_Part2::_1),
                                          SlotType::Customer, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"A Food_1 Customer on", "B Food_1 Customer on"}));

    calls.clear();
    // This stays set on A, so each further broadcast would add one more Late.
    a->during = [this] { Add("Late"); };
    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"A Garbage_9 None off", "B Garbage_9 None off"}))
        << "a listener joining during a broadcast misses it";
}

TEST_F(TutorialHooksTest, TutorialModeIsTheManagersFlag) {
    Kitchen k = StartedKitchen();
    EXPECT_FALSE(k.controller->IsTutorialActive());
    k.tutorial->isTutorialActive = true;
    EXPECT_TRUE(k.tutorial->IsTutorialActive());
    EXPECT_TRUE(k.controller->IsTutorialActive());
    EXPECT_EQ(k.controller->tutorialManager.Get(), k.tutorial) << "found on the controller's parent";
}

}  // namespace
