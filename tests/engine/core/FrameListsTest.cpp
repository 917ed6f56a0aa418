// The frame's passes over a hierarchy that changes between frames and during them: every pass
// meets each live component once, in pre-order, whatever was made, moved, switched or destroyed.
#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene/Blueprints.h"
#include "support/RuntimeFixture.h"

using namespace engine;

namespace {

struct Meetings {
    std::vector<const Component*> updates;
    std::vector<const Component*> lateUpdates;
    void Clear() {
        updates.clear();
        lateUpdates.clear();
    }
};
Meetings& Met() {
    static Meetings met;
    return met;
}

struct Ticker : Component {
    void Update() override { Met().updates.push_back(this); }
    void LateUpdate() override { Met().lateUpdates.push_back(this); }
};
// No per-frame hooks: it sits beside tickers and shifts their places among the components.
struct Quiet : Component {};

// What every pass must meet: the enabled tickers of the loaded scenes' active objects, in pre-order.
std::vector<const Component*> Expected() {
    std::vector<const Component*> out;
    for (Scene* scene : Runtime::Get().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (Ticker* t : root->GetComponentsInChildren<Ticker>())
                if (t->enabled()) out.push_back(t);
    return out;
}

// Every object below the loaded scenes' roots, inactive ones too.
std::vector<GameObject*> AllObjects() {
    std::vector<GameObject*> out;
    for (Scene* scene : Runtime::Get().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            root->Walk([&](GameObject& go) {
                out.push_back(&go);
                return true;
            });
    return out;
}

// A template of two objects with tickers, copied by Instantiate; made for each test.
std::unique_ptr<GameObject>& PairSlot() {
    static std::unique_ptr<GameObject> pair;
    return pair;
}
const GameObject& Pair() { return *PairSlot(); }

class FrameListsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Met().Clear();
        PairSlot() = Blueprints::MakeTemplate("Pair", [](GameObject& root) {
            root.AddComponent<Quiet>();
            root.AddComponent<Ticker>();
            GameObject::Create("Inner", &root)->AddComponent<Ticker>();
        });
    }
    void TearDown() override {
        PairSlot().reset();
        Met().Clear();
        RuntimeFixture::TearDown();
    }
    // One frame, then whether each pass met exactly what the hierarchy holds.
    void FrameMeetsTheHierarchy(const std::string& step) {
        const std::vector<const Component*> expected = Expected();
        Met().Clear();
        Frame();
        EXPECT_EQ(Met().updates, expected) << "Update after " << step;
        EXPECT_EQ(Met().lateUpdates, expected) << "LateUpdate after " << step;
    }
    static GameObject* Make(const std::string& name, GameObject* parent, int tickers = 1) {
        GameObject* go = GameObject::Create(name, parent);
        for (int i = 0; i < tickers; ++i) go->AddComponent<Ticker>();
        return go;
    }
};

// A small tree changed between frames, one named change at a time.
struct Change {
    const char* name;
    void (*apply)(GameObject& a, GameObject& b, GameObject& c, GameObject& d);
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class FrameListsChangeTest : public FrameListsTest, public ::testing::WithParamInterface<Change> {};

TEST_P(FrameListsChangeTest, PassesFollowTheChange) {
    // A(B(C), D) and a second root E.
    GameObject* a = Make("A", nullptr, 2);
    GameObject* b = Make("B", a);
    GameObject* c = Make("C", b);
    GameObject* d = Make("D", a);
    Make("E", nullptr);
    FrameMeetsTheHierarchy("the first frame");
    GetParam().apply(*a, *b, *c, *d);
    FrameMeetsTheHierarchy(GetParam().name);
    FrameMeetsTheHierarchy(std::string(GetParam().name) + ", a frame later");
}

const Change kChanges[] = {
    {"ChildMadeFirst", [](GameObject& a, GameObject&, GameObject&, GameObject&) {
         GameObject::Create("N", &a)->AddComponent<Ticker>();
         a.GetChild(a.childCount() - 1)->SetAsFirstSibling();
     }},
    {"ChildMadeBetweenSiblings", [](GameObject& a, GameObject&, GameObject&, GameObject&) {
         GameObject::Create("N", &a)->AddComponent<Ticker>();
         a.GetChild(a.childCount() - 1)->SetSiblingIndex(1);
     }},
    {"RootMade", [](GameObject&, GameObject&, GameObject&, GameObject&) {
         GameObject::Create("N")->AddComponent<Ticker>();
     }},
    {"SubtreeMovedToTheEnd", [](GameObject&, GameObject& b, GameObject&, GameObject&) { b.SetAsLastSibling(); }},
    {"SubtreeMovedUnderASibling", [](GameObject&, GameObject& b, GameObject&, GameObject& d) { b.SetParent(&d); }},
    {"SubtreeMovedToTheRoots", [](GameObject&, GameObject& b, GameObject&, GameObject&) { b.SetParent(nullptr); }},
    {"LeafMovedAboveItsParent", [](GameObject& a, GameObject&, GameObject& c, GameObject&) {
         c.SetParent(&a);
         c.SetAsFirstSibling();
     }},
    {"SubtreeDeactivated", [](GameObject&, GameObject& b, GameObject&, GameObject&) { b.SetActive(false); }},
    {"ParentDeactivatedAndReactivated", [](GameObject& a, GameObject&, GameObject&, GameObject&) {
         a.SetActive(false);
         a.SetActive(true);
     }},
    {"ComponentDisabled", [](GameObject& a, GameObject&, GameObject&, GameObject&) {
         a.GetComponents<Ticker>()[0]->SetEnabled(false);
     }},
    {"ComponentAddedAfterAQuietOne", [](GameObject&, GameObject& b, GameObject&, GameObject&) {
         b.AddComponent<Quiet>();
         b.AddComponent<Ticker>();
     }},
    {"SubtreeDestroyed", [](GameObject&, GameObject& b, GameObject&, GameObject&) { DestroyImmediate(&b); }},
    {"ComponentDestroyed", [](GameObject& a, GameObject&, GameObject&, GameObject&) {
         DestroyImmediate(a.GetComponents<Ticker>()[1]);
     }},
    {"TemplateCopiedBetweenSiblings", [](GameObject& a, GameObject&, GameObject&, GameObject&) {
         Instantiate(&Pair(), &a)->SetSiblingIndex(1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, FrameListsChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Changes made by a component inside the pass: the pass keeps to what was live as it began,
// skipping what died or was switched off before its turn; the next pass sees the new order.
struct Rearranger : Component {
    GameObject* moved = nullptr;   // moved to the front of the roots
    GameObject* switched = nullptr;  // deactivated
    GameObject* parent = nullptr;  // receives a new ticker
    Ticker* disabled = nullptr;
    bool done = false;
    void Update() override {
        Met().updates.push_back(this);
        if (done) return;
        done = true;
        moved->SetParent(nullptr);
        moved->SetAsFirstSibling();
        switched->SetActive(false);
        disabled->SetEnabled(false);
        GameObject::Create("Made", parent)->AddComponent<Ticker>();
    }
};

TEST_F(FrameListsTest, ChangesDuringAPassWaitForTheNextPass) {
    GameObject* first = GameObject::Create("First");
    auto* rearranger = first->AddComponent<Rearranger>();
    Ticker* moved = Make("Moved", first)->GetComponent<Ticker>();
    Ticker* switched = Make("Switched", nullptr)->GetComponent<Ticker>();
    Ticker* disabled = Make("Disabled", nullptr)->GetComponent<Ticker>();
    Ticker* last = Make("Last", nullptr)->GetComponent<Ticker>();
    rearranger->moved = &moved->gameObject();
    rearranger->switched = &switched->gameObject();
    rearranger->disabled = disabled;
    rearranger->parent = &last->gameObject();
    Frame();  // Starts; the rearranger acts in this frame's Update
    // The moved ticker ran in its old place; the switched and disabled ones were skipped.
    const std::vector<const Component*> during = {rearranger, moved, last};
    EXPECT_EQ(Met().updates, during);
    // LateUpdate is a pass of its own: it already sees the moved ticker first and the new one,
    // which has not started yet.
    const std::vector<const Component*> late = {moved, last};
    EXPECT_EQ(Met().lateUpdates, late);
    Met().Clear();
    Frame();
    const Ticker* made = last->gameObject().GetChild(0)->GetComponent<Ticker>();
    const std::vector<const Component*> after = {moved, rearranger, last, made};
    EXPECT_EQ(Met().updates, after);
}

// One change made by a component earlier in the pass to a ticker whose turn comes later: what
// the pass calls is decided at the ticker's turn, and the next frame follows the ticker's state.
struct LaterChange {
    const char* name;
    void (*apply)(Ticker& ticker);
    bool metInThatPass;
    bool metInTheNextFrame;
};

void PrintTo(const LaterChange& change, std::ostream* out) { *out << change.name; }

struct Actor : Component {
    Ticker* target = nullptr;
    void (*act)(Ticker&) = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        act(*target);
    }
};

class FrameListsLaterChangeTest : public FrameListsTest, public ::testing::WithParamInterface<LaterChange> {};

TEST_P(FrameListsLaterChangeTest, TheTickersTurnSeesTheChange) {
    GameObject* first = GameObject::Create("First");
    auto* actor = first->AddComponent<Actor>();
    GameObject* parent = GameObject::Create("Parent");
    Ticker* ticker = Make("Target", parent)->GetComponent<Ticker>();
    Ticker* after = Make("After", nullptr)->GetComponent<Ticker>();
    actor->target = ticker;
    actor->act = GetParam().apply;
    Frame();  // Starts; the actor acts in this frame's Update
    const bool met = std::find(Met().updates.begin(), Met().updates.end(), ticker) != Met().updates.end();
    EXPECT_EQ(met, GetParam().metInThatPass);
    EXPECT_EQ(Met().updates.back(), after) << "the pass went on to the end";
    Met().Clear();
    Frame();
    EXPECT_NE(std::find(Met().updates.begin(), Met().updates.end(), after), Met().updates.end());
    const bool metNext = std::find(Met().updates.begin(), Met().updates.end(), ticker) != Met().updates.end();
    EXPECT_EQ(metNext, GetParam().metInTheNextFrame);
}

const LaterChange kLaterChanges[] = {
    {"Disabled", [](Ticker& t) { t.SetEnabled(false); }, false, false},
    {"DisabledAndEnabledAgain",
     [](Ticker& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
     },
     true, true},
    {"ObjectDeactivated", [](Ticker& t) { t.gameObject().SetActive(false); }, false, false},
    {"ParentDeactivatedAndActivatedAgain",
     [](Ticker& t) {
         t.gameObject().parent()->SetActive(false);
         t.gameObject().parent()->SetActive(true);
     },
     true, true},
    {"FrameHooksPaused", [](Ticker& t) { t.PauseFrameHooks(true); }, false, false},
    {"FrameHooksPausedAndResumed",
     [](Ticker& t) {
         t.PauseFrameHooks(true);
         t.PauseFrameHooks(false);
     },
     true, true},
    {"Destroyed", [](Ticker& t) { Destroy(&t); }, true, false},
    {"DestroyedAtOnce", [](Ticker& t) { DestroyImmediate(&t); }, false, false},
    {"ObjectDestroyedAtOnce", [](Ticker& t) { DestroyImmediate(&t.gameObject()); }, false, false},
    {"MovedToTheEnd", [](Ticker& t) { t.gameObject().SetParent(nullptr); }, true, true},
};

INSTANTIATE_TEST_SUITE_P(Changes, FrameListsLaterChangeTest, ::testing::ValuesIn(kLaterChanges),
                         [](const ::testing::TestParamInfo<LaterChange>& info) { return std::string(info.param.name); });

// A ticker with a FixedUpdate made after the frame's Update pass: the next frame's fixed steps
// come before its Start and leave it out; Start then comes before its first Update.
struct FixedTicker : Component {
    std::vector<std::string>* journal = nullptr;
    void Start() override { journal->push_back("Start"); }
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
};

struct LateMaker : Component {
    std::vector<std::string> journal;
    bool made = false;
    void LateUpdate() override {
        if (made) return;
        made = true;
        GameObject::Create("Made")->AddComponent<FixedTicker>()->journal = &journal;
    }
};

TEST_F(FrameListsTest, FixedStepsBeforeAStartLeaveTheComponentOut) {
    auto* maker = GameObject::Create("Maker")->AddComponent<LateMaker>();
    Frame(0.05f);  // the maker starts and makes the ticker in LateUpdate
    ASSERT_TRUE(maker->journal.empty());
    Frame(0.05f);  // two fixed steps, then Start and Update
    EXPECT_EQ(maker->journal, (std::vector<std::string>{"Start", "Update"}));
    maker->journal.clear();
    Frame(0.05f);
    ASSERT_FALSE(maker->journal.empty());
    EXPECT_EQ(maker->journal.front(), "FixedUpdate");
    EXPECT_EQ(maker->journal.back(), "Update");
}

// Many objects placed one by one, in every position: the order holds at each frame, and the
// keys leave enough room that the lists are seldom rebuilt.
TEST_F(FrameListsTest, ObjectsPlacedOneByOneSeldomRebuildTheLists) {
    GameObject* root = Make("Root", nullptr);
    for (int i = 0; i < 4; ++i) Make("Child", root);
    FrameMeetsTheHierarchy("the first frame");
    const size_t before = Runtime::Get().Lists().Rebuilds();
    constexpr int kPlaced = 300;
    for (int i = 0; i < kPlaced; ++i) {
        GameObject* parent = root->GetChild(i % root->childCount());
        GameObject* go = Make("Placed", i % 3 == 0 ? root : parent);
        if (i % 3 == 1) go->SetAsFirstSibling();
        if (i % 3 == 2) go->SetSiblingIndex(go->GetSiblingIndex() / 2);
        FrameMeetsTheHierarchy("placing object " + std::to_string(i));
        if (HasFailure()) return;
    }
    EXPECT_LT(Runtime::Get().Lists().Rebuilds() - before, size_t(kPlaced / 10));
}

// A parent that adds a child each frame and destroys the one before, as a spawner does: the keys
// of its tail last, so the lists are not rebuilt along the way.
TEST_F(FrameListsTest, ChildrenAddedOneAfterAnotherDoNotRebuildTheLists) {
    GameObject* spawner = Make("Spawner", nullptr);
    Make("After", nullptr);
    FrameMeetsTheHierarchy("the first frame");
    const size_t before = Runtime::Get().Lists().Rebuilds();
    GameObject* last = nullptr;
    for (int i = 0; i < 2000; ++i) {
        if (last) Destroy(last);
        last = Make("Child", spawner);
        Make("Grandchild", last);
        Frame();
    }
    FrameMeetsTheHierarchy("two thousand children");
    EXPECT_EQ(Runtime::Get().Lists().Rebuilds(), before);
}

// Many components that come live in one frame join the lists in one merge. Three groups of
// tickers stand in a row; one of them comes live at once, where it stands (first, middle or
// last), beside the holes that the group switched off the frame before left.
struct BatchPlace {
    const char* name;
    int group;  // 0, 1 or 2
};

void PrintTo(const BatchPlace& place, std::ostream* out) { *out << place.name; }

class FrameListsBatchTest : public FrameListsTest, public ::testing::WithParamInterface<BatchPlace> {};

TEST_P(FrameListsBatchTest, ABatchJoinsWhereItStands) {
    constexpr int kChildren = 24;  // well above what is inserted one by one
    GameObject* groups[3];
    for (GameObject*& group : groups) {
        group = Make("Group", nullptr);
        for (int i = 0; i < kChildren; ++i) Make("Child", group, 1 + i % 2);
    }
    FrameMeetsTheHierarchy("the first frame");
    GameObject* batch = groups[GetParam().group];
    GameObject* other = groups[(GetParam().group + 1) % 3];
    batch->SetActive(false);
    FrameMeetsTheHierarchy("switching the group off");
    // Holes of another group stand in the list while the batch joins.
    for (int i = 0; i < kChildren; i += 2) other->GetChild(i)->SetActive(false);
    batch->SetActive(true);
    FrameMeetsTheHierarchy("switching the group on beside holes");
    // A new subtree of as many tickers comes in beside the group, and the holes fill again.
    GameObject* made = Make("Made", batch);
    for (int i = 0; i < kChildren; ++i) Make("MadeChild", made);
    made->SetAsFirstSibling();
    for (int i = 0; i < kChildren; i += 2) other->GetChild(i)->SetActive(true);
    FrameMeetsTheHierarchy("making a subtree in the group");
    batch->SetActive(false);
    other->SetActive(false);
    FrameMeetsTheHierarchy("switching two groups off");
    other->SetActive(true);
    batch->SetActive(true);
    FrameMeetsTheHierarchy("switching two groups on");
}

constexpr BatchPlace kBatchPlaces[] = {{"First", 0}, {"Middle", 1}, {"Last", 2}};
INSTANTIATE_TEST_SUITE_P(Places, FrameListsBatchTest, ::testing::ValuesIn(kBatchPlaces),
                         [](const ::testing::TestParamInfo<BatchPlace>& info) { return std::string(info.param.name); });

// A long run of every kind of change, from a fixed seed, checked at every frame.
TEST_F(FrameListsTest, ShuffledChangesKeepEveryPassInPreOrder) {
    std::mt19937 random(30);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int i = 0; i < 6; ++i) Make("Root", nullptr, 1 + i % 2);
    for (int step = 0; step < 400; ++step) {
        std::vector<GameObject*> all = AllObjects();
        GameObject* go = all[size_t(pick(int(all.size())))];
        GameObject* other = all[size_t(pick(int(all.size())))];
        std::string what;
        switch (pick(8)) {
            case 0:
            case 1:
                Make("Made", pick(4) == 0 ? nullptr : go, pick(3));
                what = "making an object";
                break;
            case 2:
                if (!other->IsChildOf(go)) {
                    go->SetParent(pick(5) == 0 ? nullptr : other);
                    what = "moving an object";
                }
                break;
            case 3:
                go->SetSiblingIndex(pick(go->parent() ? go->parent()->childCount() : 4));
                what = "reordering siblings";
                break;
            case 4:
                go->SetActive(!go->activeSelf());
                what = "switching an object";
                break;
            case 5:
                if (!go->Components().empty()) {
                    Component* c = go->Components()[size_t(pick(int(go->Components().size())))].get();
                    c->SetEnabled(!c->enabled());
                    what = "switching a component";
                }
                break;
            case 6:
                if (all.size() > 8) {
                    DestroyImmediate(go);
                    what = "destroying an object";
                }
                break;
            case 7:
                if (all.size() < 200) {
                    Instantiate(&Pair(), pick(4) == 0 ? nullptr : go);
                    what = "copying a template";
                }
                break;
        }
        if (what.empty()) continue;
        FrameMeetsTheHierarchy(what + " at step " + std::to_string(step));
        if (HasFailure()) return;
    }
}

}  // namespace
