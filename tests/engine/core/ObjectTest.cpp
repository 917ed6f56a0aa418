/*
 * Checks the object tree: component searches, lookup by path, handles to destroyed objects,
 * sibling order, reparenting and the conversion of points between spaces. Several tests share the
 * six-object tree from MakeTree, whose marker ids follow pre-order, so a list of ids shows both
 * what a search found and in which order. The last test compares the engine's conversion of a
 * world point with a plain recursive one written here.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"

using namespace engine;

namespace {

struct Marker : Component {
    int id = 0;
};
struct OtherMarker : Component {};

class ObjectTest : public RuntimeFixture {};

// Root(1) -> [A(2) -> [A1(3, inactive) -> [A1a(4)]], B(5, disabled comp), C(6)]
struct Tree {
    GameObject* root;
    GameObject* a;
    GameObject* a1;
    GameObject* a1a;
    GameObject* b;
    GameObject* c;
};

// Builds a fresh tree for each caller. Components are added while everything is active; B's marker
// and the A1 object are switched off afterwards.
Tree MakeTree() {
    Tree t;
    t.root = GameObject::Create("Root");
    t.a = GameObject::Create("A", t.root);
    t.a1 = GameObject::Create("A1", t.a);
    t.a1a = GameObject::Create("A1a", t.a1);
    t.b = GameObject::Create("B", t.root);
    t.c = GameObject::Create("C", t.root);
    int id = 1;
    // The list is in pre-order, so the ids run from 1 for Root to 6 for C.
    for (GameObject* go : {t.root, t.a, t.a1, t.a1a, t.b, t.c}) go->AddComponent<Marker>()->id = id++;
    t.b->GetComponent<Marker>()->SetEnabled(false);
    t.a1->SetActive(false);
    return t;
}

std::vector<int> Ids(const std::vector<Marker*>& list) {
    std::vector<int> ids;
    for (auto* m : list) ids.push_back(m->id);
    return ids;
}

TEST_F(ObjectTest, SearchesWalkPreOrderAndSkipInactiveUnlessAsked) {
    Tree t = MakeTree();
    // Marker 3 is missing because A1 is inactive, and 4 because its parent is. Marker 5 is
    // present: a disabled component on an active object still counts as found.
    EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 5, 6}));
    EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t.a->GetComponentInChildren<Marker>()->id, 2) << "the object itself comes first";
    EXPECT_EQ(t.a1->GetComponentInChildren<Marker>(), nullptr) << "an inactive object finds nothing";
    EXPECT_EQ(t.a1->GetComponentInChildren<Marker>(true)->id, 3);
    EXPECT_EQ(t.a1a->GetComponentInParent<OtherMarker>(), nullptr);
    t.c->AddComponent<OtherMarker>();
    EXPECT_NE(t.root->GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 5, 6}));
}

TEST_F(ObjectTest, FindFollowsPathsAndSeesInactiveChildren) {
    Tree t = MakeTree();
    EXPECT_EQ(t.root->Find("A/A1/A1a"), t.a1a);
    EXPECT_EQ(t.root->Find("A/A1"), t.a1);
    EXPECT_EQ(t.root->Find("A/Missing"), nullptr);
    EXPECT_EQ(FindGameObject("A1a"), nullptr) << "the scene-wide search takes active objects only";
    // The scene-wide search accepts a path from a root as well as the bare name of a nested
    // object.
    EXPECT_EQ(FindGameObject("Root/C"), t.c);
    EXPECT_EQ(FindGameObject("C"), t.c);
}

TEST_F(ObjectTest, HandlesReadAsNoneOnceTheTargetIsDestroyed) {
    Tree t = MakeTree();
    Ref<GameObject> go(t.a);
    // This marker sits two levels below the object being destroyed, so it shows that handles into
    // the subtree are cleared too.
    Ref<Marker> below(t.a1a->GetComponent<Marker>());
    Ref<Component> comp(t.c->GetComponent<Marker>());
    Destroy(t.a);
    Destroy(t.c->GetComponent<Marker>());
    EXPECT_TRUE(go);
    // Destroy has just queued the two targets, and the handle still reads as valid. The flush
    // carries the destruction out without running a frame.
    Runtime::Get().FlushDestroyed();
    EXPECT_FALSE(go);
    EXPECT_EQ(below.Get(), nullptr);
    EXPECT_EQ(comp.Get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(t.c)) << "destroying a component leaves its object";
    // A is gone, while B and C remain; C lost its marker but not its place.
    EXPECT_EQ(t.root->childCount(), 2);
}

TEST_F(ObjectTest, ChildrenKeepTheirOrderAndMoveWithSiblingCalls) {
    Tree t = MakeTree();
    auto names = [&] {
        std::string s;
        for (int i = 0; i < t.root->childCount(); ++i) s += t.root->GetChild(i)->name;
        return s;
    };
    EXPECT_EQ(names(), "ABC");
    t.c->SetAsFirstSibling();
    EXPECT_EQ(names(), "CAB");
    t.c->SetAsLastSibling();
    EXPECT_EQ(names(), "ABC");
    // The index counts after the object has been taken out: "ABC" without A is "BC", and inserting
    // at 1 gives "BAC".
    t.a->SetSiblingIndex(1);
    EXPECT_EQ(names(), "BAC");
    EXPECT_EQ(t.a->GetSiblingIndex(), 1);
}

TEST_F(ObjectTest, ReparentingKeepsWorldOrLocalPositionAndRunsActivation) {
    GameObject* p1 = GameObject::Create("P1");
    GameObject* p2 = GameObject::Create("P2");
    p1->transform().localPosition = {10, 0, 0};
    p2->transform().localPosition = {0, 5, 0};
    p2->transform().localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("Child", p1);
    child->transform().localPosition = {1, 1, 0};
    // With true, the world position is kept and the local one recomputed. The child stands at (11,
    // 1); under P2 that becomes (11 - 0) / 2 = 5.5 and (1 - 5) / 2 = -2.
    child->SetParent(p2, true);
    EXPECT_EQ(child->transform().position(), (Vector3{11, 1, 0}));
    EXPECT_EQ(child->transform().localPosition, (Vector3{5.5f, -2, 0}));
    // With false, the local position is kept, so the child jumps to 10 + 5.5 = 15.5 and 0 - 2 =
    // -2.
    child->SetParent(p1, false);
    EXPECT_EQ(child->transform().position(), (Vector3{15.5f, -2, 0}));

    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    // Added under the active P1, so the first enable is counted here. Moving below the inactive P2
    // gives one disable, and moving back gives the second enable.
    Counter* c = child->AddComponent<Counter>();
    p2->SetActive(false);
    child->SetParent(p2);
    EXPECT_EQ(c->disables, 1);
    child->SetParent(p1);
    EXPECT_EQ(c->enables, 2);
}

TEST_F(ObjectTest, WorldRotationAndScaleComposeThroughParents) {
    GameObject* p = GameObject::Create("P");
    p->transform().localRotationZ = 90.0f;
    GameObject* c = GameObject::Create("C", p);
    c->transform().localPosition = {1, 0, 0};
    Vector3 w = c->transform().position();
    // A quarter turn takes (1, 0) to (0, 1). The tolerance is needed because the cosine of 90
    // degrees does not come out as exactly zero in float.
    EXPECT_NEAR(w.x, 0.0f, 1e-5);
    EXPECT_NEAR(w.y, 1.0f, 1e-5);
    Vector3 back = p->transform().InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1.0f, 1e-5);
    EXPECT_NEAR(back.y, 0.0f, 1e-5);
}

// Into an object's space from the world, one parent after another from the top, as a parent
// converting the point for its child does; zero scales give zero.
Vector3 IntoEachLevel(const GameObject& go, Vector3 world) {
    // The recursion reaches the root first, so each level receives the point already converted
    // into its parent's space.
    Vector3 v = go.parent() ? IntoEachLevel(*go.parent(), world) : world;
    const Transform& t = go.transform();
    // Position, rotation and scale are undone in this order, the reverse of how a local point is
    // placed in its parent. Changing the order or regrouping the arithmetic would alter the
    // results that the test below compares without a tolerance.
    v = v - t.localPosition;
    const float degrees = -t.localRotationZ;
    if (degrees != 0.0f) {
        const float r = degrees * (3.14159265358979323846f / 180.0f);
        const float c = std::cos(r), s = std::sin(r);
        v = {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
    const Vector3 sc = t.localScale;
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, sc.x), div(v.y, sc.y), div(v.z, sc.z)};
}

// Chains shorter and longer than the walk keeps at hand, with moved, turned, scaled (some by
// one, one by zero) levels: every depth lands exactly where each parent in turn puts the point.
TEST_F(ObjectTest, APointCarriedDownAnyChainLandsExactlyWhereEachParentPutsIt) {
    std::vector<GameObject*> chain;
    GameObject* parent = nullptr;
    for (int i = 0; i < 45; ++i) {
        GameObject* go = GameObject::Create("Level", parent);
        Transform& t = go->transform();
        // The remainders repeat with periods 5, 3 and 2, so neighbouring levels differ. Level 7,
        // for example, sits at about (0.24, 0.11, 1).
        t.localPosition = {0.37f * float(i % 5) - 0.5f, 0.11f * float(i % 3), float(i % 2)};
        // Levels 1, 5, 9 and so on are given an angle: level 5 gets 62.5 degrees, while level 21
        // gets zero because 21 is a multiple of 7.
        if (i % 4 == 1) t.localRotationZ = 12.5f * float(i % 7);
        if (i % 3 == 0) t.localScale = {1.0f + 0.01f * float(i), 0.97f, 1.0f};
        // From this level down the y scale is zero, so the point's y collapses to 0 here and
        // deeper levels carry on from that value.
        if (i == 40) t.localScale = {1.0f, 0.0f, 1.0f};
        chain.push_back(go);
        parent = go;
    }
    const Vector3 world{3.25f, -7.5f, 0.125f};
    // Each depth is checked, from the root alone to the full 45 levels, so a mismatch names the
    // first chain length that goes wrong.
    for (size_t depth = 0; depth < chain.size(); ++depth) {
        const Vector3 got = chain[depth]->transform().InverseTransformPoint(world);
        const Vector3 want = IntoEachLevel(*chain[depth], world);
        EXPECT_EQ(got, want) << "at depth " << depth;
    }
}

}  // namespace
