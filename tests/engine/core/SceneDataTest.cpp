#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Blueprints.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/LogCapture.h"

using namespace engine;

namespace {

struct Seat : Component {
    float patience = 0.0f;
    std::string food;
    Ref<GameObject> tip;
    Color color;
    std::vector<int> steps;
    void Configure(const FieldReader& f) override {
        f.Read("patience", patience);
        f.Read("food", food);
        f.Read("color", color);
        f.Read("steps", steps);
        tip = f.ReadObject("tip");
    }
};
// A type of this test only: registered by the program itself.
const bool kSeat = ComponentRegistry::Register<Seat>("Seat");

class SceneDataTest : public RuntimeFixture {};

TEST_F(SceneDataTest, TemplateFieldsAndReferencesResolveInsideEachClone) {
    Assets().Add("Prefabs/Seat", R"({
      "name": "Seat", "position": [1, 2],
      "components": [ {"type": "Seat", "patience": 12.5, "food": "Drink_0", "tip": "Tip",
                       "color": "#FF000080", "steps": [1, 2, 3]} ],
      "children": [ { "name": "Tip", "active": false } ] })");
    GameObject* templ = Resources::Load<GameObject>("Prefabs/Seat");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Seat"), templ) << "same path, same object";
    GameObject* a = Instantiate(templ);
    GameObject* b = Instantiate(templ);
    Seat* sa = a->GetComponent<Seat>();
    Seat* sb = b->GetComponent<Seat>();
    ASSERT_NE(sa, nullptr);
    EXPECT_FLOAT_EQ(sa->patience, 12.5f);
    EXPECT_EQ(sa->food, "Drink_0");
    EXPECT_EQ(sa->tip.Get(), a->Find("Tip"));
    EXPECT_EQ(sb->tip.Get(), b->Find("Tip"));
    EXPECT_NEAR(sa->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(sa->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->transform().localPosition, (Vector3{1, 2, 0}));
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Missing"), nullptr);
}

TEST_F(SceneDataTest, NestedTemplatesKeepTheirComponentsAndTakeThePlacement) {
    Assets().Add("Prefabs/Seat", R"({"name": "Seat", "components": [{"type": "Seat", "patience": 3}]})");
    Assets().Add("Scenes/Room", R"({"objects": [ {"name": "Counter", "children": [
        {"template": "Prefabs/Seat", "name": "Seat 1", "position": [5, 0]},
        {"template": "Prefabs/Seat", "name": "Seat 2", "position": [9, 0]} ]} ]})");
    SceneManager::LoadScene("Room");
    GameObject* counter = SceneManager::GetActiveScene().GetRootGameObjects().at(0);
    ASSERT_EQ(counter->childCount(), 2);
    EXPECT_EQ(counter->GetChild(1)->name, "Seat 2");
    EXPECT_FLOAT_EQ(counter->GetChild(1)->transform().localPosition.x, 9.0f);
    EXPECT_FLOAT_EQ(counter->GetChild(1)->GetComponent<Seat>()->patience, 3.0f);
}

TEST_F(SceneDataTest, BadDataIsLoggedAndSkipped) {
    LogCapture log;
    Assets().Add("Scenes/Bad", R"({"objects": [ {"name": "X", "components": [
        {"type": "NoSuchType"}, {"type": "Seat", "patience": "slow", "tip": "Nowhere"} ]} ]})");
    SceneManager::LoadScene("Bad");
    GameObject* x = SceneManager::GetActiveScene().GetRootGameObjects().at(0);
    EXPECT_EQ(x->Components().size(), 1u);
    EXPECT_FLOAT_EQ(x->GetComponent<Seat>()->patience, 0.0f);
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchType'"));
    EXPECT_TRUE(log.Contains("field 'patience' should be a number"));
    EXPECT_TRUE(log.Contains("names no object at 'Nowhere'"));

    SceneManager::LoadScene("Missing");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Bad") << "a missing scene leaves the current one";
    EXPECT_TRUE(log.Contains("SceneManager: Scene 'Missing' couldn't be loaded"));
}

TEST_F(SceneDataTest, CodeBuiltScenesWakeAfterTheBuilderReturns) {
    std::vector<std::string> order;
    struct Early : Component {
        std::vector<std::string>* order = nullptr;
        void Awake() override {
            if (order) order->push_back("awake");
        }
    };
    SceneManager::RegisterScene("Built", [&](Scene&) {
        GameObject* go = GameObject::Create("Thing");
        go->AddComponent<Early>()->order = &order;
        order.push_back("built");
    });
    SceneManager::LoadScene("Built");
    EXPECT_EQ(order, (std::vector<std::string>{"built", "awake"}));
}

}  // namespace
