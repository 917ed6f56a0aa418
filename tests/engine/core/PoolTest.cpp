/*
 * Checks the object pool from outside: pools are made from a template, emptied by Spawn and given
 * objects back by Release, while a component in the template counts how often it is enabled. The
 * fixture zeroes that counter and registers the template before each test, because the counter is
 * static and would otherwise carry over.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Blueprints.h"

using namespace engine;

namespace {

struct Counted : Component {
    static inline int enables = 0;
    void OnEnable() override { ++enables; }
};

class PoolTest : public RuntimeFixture {
protected:
    GameObject* templ = nullptr;
    void SetUp() override {
        RuntimeFixture::SetUp();
        Counted::enables = 0;
        templ = Blueprints::AddTemplate("Prefabs/Tea", "Tea 1", [](GameObject& root) {
            // Counted sits on a child, so its count moves only if activating the root reaches down
            // the hierarchy.
            GameObject* child = GameObject::Create("Item", &root);
            child->AddComponent<Counted>();
        });
    }
};

TEST_F(PoolTest, StockIsMadeInactiveAndGrowsByTheStep) {
    // 4 is the growth step and 6 the first stock. Six spawns empty it; the seventh adds 4 and
    // takes one, which leaves 3.
    ObjectPool::CreatePool("Drink_0", templ, 4, 6);
    EXPECT_EQ(ObjectPool::StockCount("Drink_0"), 6);
    EXPECT_EQ(Counted::enables, 0) << "stock is made inactive";
    std::vector<GameObject*> out;
    for (int i = 0; i < 7; ++i) out.push_back(ObjectPool::Spawn("Drink_0"));
    EXPECT_EQ(Counted::enables, 7);
    EXPECT_EQ(ObjectPool::StockCount("Drink_0"), 3) << "6 made, ran dry, grew by 4";
    EXPECT_EQ(out[0]->name, "Tea 1");
    EXPECT_TRUE(out[0]->activeInHierarchy());
}

TEST_F(PoolTest, DoubleReleaseHandsTheObjectOutOnce) {
    ObjectPool::CreatePool("Drink_0", templ, 1, 1);
    GameObject* a = ObjectPool::Spawn("Drink_0");
    EXPECT_TRUE(ObjectPool::Release(a));
    // A repeated release still reports true but must not stock the object twice, or both spawns
    // below would return a.
    EXPECT_TRUE(ObjectPool::Release(a));
    EXPECT_FALSE(a->activeSelf());
    GameObject* first = ObjectPool::Spawn("Drink_0");
    GameObject* second = ObjectPool::Spawn("Drink_0");
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(PoolTest, ObjectFromNoPoolIsReported) {
    GameObject* loose = GameObject::Create("Loose");
    EXPECT_FALSE(ObjectPool::Release(loose));
    EXPECT_EQ(ObjectPool::Spawn("Nothing"), nullptr);
}

TEST_F(PoolTest, SpawnPlacesUnderTheParent) {
    ObjectPool::CreatePool("Drink_0", templ, 1, 1);
    GameObject* station = GameObject::Create("Station");
    GameObject* item = ObjectPool::Spawn("Drink_0", station);
    EXPECT_EQ(item->parent(), station);
    ObjectPool::Release(item);
    EXPECT_NE(item->parent(), station);
}

}  // namespace
