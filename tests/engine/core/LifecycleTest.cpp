/*
 * Checks the order in which components receive their callbacks and the point in a frame at which
 * scene loads, destruction, coroutines and fixed steps take effect. Probe components write lines
 * such as "A1.Awake" to a shared Journal, the tests drive time through Frame and Frames, and Take
 * hands back the lines written since the last call. An expected list therefore depends on the Take
 * before it, so adding or dropping a frame or a Take shifts what the next comparison sees.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/fixtures/Probe.h"
#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Blueprints.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "support/CaseName.h"

using namespace engine;

// A type of this test only: registered by the program itself.
const bool kProbe = ComponentRegistry::Register<Probe>("Probe");

namespace {

class LifecycleTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The journal outlives a single test, so it is emptied here to keep earlier lines out of
        // the first Take.
        Journal::Clear();
    }
    // The plain auto makes a copy, so the lines survive the Clear that follows.
    static std::vector<std::string> Take() {
        auto lines = Journal::Lines();
        Journal::Clear();
        return lines;
    }
};

// Two roots, A and D. A carries two probes, so order within one object shows as well as order
// between objects, and B with C below it tells depth-first from breadth-first. "Off" starts
// inactive and must stay silent until something activates it.
const char* kSceneJson = R"({
  "objects": [
    { "name": "A", "components": [ {"type": "Probe", "label": "A1"}, {"type": "Probe", "label": "A2"} ],
      "children": [ { "name": "B", "components": [ {"type": "Probe", "label": "B"} ],
                      "children": [ { "name": "C", "components": [ {"type": "Probe", "label": "C"} ] } ] },
                    { "name": "Off", "active": false, "components": [ {"type": "Probe", "label": "Off"} ] } ] },
    { "name": "D", "components": [ {"type": "Probe", "label": "D"} ] }
  ]
})";

TEST_F(LifecycleTest, SceneLoadWakesInPreOrderThenNotifiesThenStarts) {
    Assets().Add("Scenes/Test", kSceneJson);
    int handle = 0;
    // The handler holds a reference to a local variable, so it has to be removed before the test
    // returns; the Clear at the end does that.
    SceneManager::sceneLoaded += Handler<const std::string&>([&](const std::string& n) {
        Journal::Add("loaded:" + n);
        ++handle;
    });
    SceneManager::LoadScene("Test");
    // Awake and OnEnable come as a pair for each component, rather than as one pass of Awakes
    // followed by one of OnEnables. The loaded notice follows the last pair, and no Start has run
    // yet.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B.Awake",
                                                "B.OnEnable", "C.Awake", "C.OnEnable", "D.Awake", "D.OnEnable",
                                                "loaded:Test"}));
    Frame();
    // Every pending Start runs before the first Update, so an Update may rely on the Start of
    // another object from the same load.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1.Start", "A2.Start", "B.Start", "C.Start", "D.Start",
                                                "A1.Update", "A2.Update", "B.Update", "C.Update", "D.Update"}));
    SceneManager::sceneLoaded.Clear();
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndStartsNextFrame) {
    Assets().Add("Scenes/Test", kSceneJson);
    SceneManager::LoadScene("Test");
    Frame();
    Take();
    // Root 0 is A, the first entry of the JSON, and Find reaches its inactive child.
    GameObject* off = SceneManager::GetActiveScene().GetRootGameObjects()[0]->Find("Off");
    ASSERT_NE(off, nullptr);
    off->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Off.Awake", "Off.OnEnable"}));
    Frame();
    auto lines = Take();
    ASSERT_GE(lines.size(), 1u);
    // The objects already running add their Update lines to this frame too, so just the first line
    // is compared.
    EXPECT_EQ(lines.front(), "Off.Start");
}

TEST_F(LifecycleTest, StartIsNeverInsideInstantiateOrSetActive) {
    Blueprints::AddTemplate("Prefabs/P", "P", [](GameObject& root) { root.AddComponent<Probe>()->label = "P"; });
    GameObject* templ = Resources::Load<GameObject>("Prefabs/P");
    ASSERT_NE(templ, nullptr);
    EXPECT_TRUE(Take().empty()) << "a template never wakes";
    GameObject* clone = Instantiate(templ);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name, "P");
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    // Toggling before the first frame repeats OnDisable and OnEnable but not Awake, and the
    // pending Start still arrives once, in the frame below.
    clone->SetActive(false);
    clone->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "P.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Start", "P.Update"}));
}

TEST_F(LifecycleTest, DisabledBeforeStartGetsStartAtNextActivation) {
    GameObject* go = GameObject::Create("X");
    Probe* p = go->AddComponent<Probe>();
    // Adding the component has already run Awake and OnEnable. Disabling it now holds back both
    // Start and Update, as the frame below shows, and Start stays owed until the component is
    // enabled again.
    p->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"X.Awake", "X.OnEnable", "X.OnDisable"}));
    p->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"X.OnEnable", "X.Start", "X.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfThePhase) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Probe>();
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<Probe>();
    Frame();
    Take();
    // The raw child pointer must not be used once the object is destroyed; the Ref can still be
    // asked and then reads as false.
    Ref<GameObject> handle(child);
    Destroy(parent);
    EXPECT_TRUE(handle) << "still there until the phase ends";
    Frame();
    EXPECT_FALSE(handle);
    auto lines = Take();
    // The whole subtree is disabled before any of it gets OnDestroy, parent first in both passes.
    // No Update line appears, although a full frame was run.
    EXPECT_EQ(lines, (std::vector<std::string>{"Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy",
                                               "Child.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayCountsGameTime) {
    GameObject* go = GameObject::Create("Late");
    Ref<GameObject> handle(go);
    Destroy(go, 0.5f);
    Frames(4);  // 0.4 s
    EXPECT_TRUE(handle);
    // Ten frames at scale zero add nothing to the 0.4 s already counted. The single frame after
    // the scale is restored brings the total to 0.5 s, when the delay is up.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_TRUE(handle) << "the game clock stands still";
    Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoads) {
    Assets().Add("Scenes/One", R"({"objects":[{"name":"Local","components":[{"type":"Probe"}]}]})");
    Assets().Add("Scenes/Two", R"({"objects":[{"name":"Other"}]})");
    SceneManager::LoadScene("One");
    GameObject* keep = GameObject::Create("Keep");
    keep->AddComponent<Probe>();
    DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    // Taken before the second load, because "Local" goes away with scene "One".
    Ref<GameObject> local(SceneManager::GetActiveScene().GetRootGameObjects()[0]);
    Frame();
    Take();
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(local);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    // "Keep" also has a probe, so a missing "Keep" line shows that the load did not disable or
    // re-enable it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Local.OnDisable", "Local.OnDestroy"}));
}

TEST_F(LifecycleTest, LoadInsideAFrameHappensAtItsEnd) {
    Assets().Add("Scenes/Next", R"({"objects":[{"name":"N","components":[{"type":"Probe"}]}]})");
    struct Loader : Component {
        void Update() override {
            SceneManager::LoadScene("Next");
            Journal::Add("asked");
            // Disabling itself makes the loader ask once.
            SetEnabled(false);
        }
    };
    GameObject::Create("L")->AddComponent<Loader>();
    Frame();
    // "asked" precedes "N.Awake", so LoadScene returned to Update before the scene was built. N
    // has no Start line because its first update phase belongs to the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"asked", "N.Awake", "N.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
}

TEST_F(LifecycleTest, AsyncLoadReportsDoneAtTheFrameBoundary) {
    Assets().Add("Scenes/Next", R"({"objects":[]})");
    auto op = SceneManager::LoadSceneAsync("Next");
    EXPECT_FALSE(op->isDone);
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
}

TEST_F(LifecycleTest, LaunchSendsFocusOnceAfterTheFirstStarts) {
    Assets().Add("Scenes/First", R"({"objects":[{"name":"F","components":[{"type":"Probe"}]}]})");
    platform.Launch("First");
    Frame();
    Frame();
    // Focus falls between the first Start and the first Update, and the second frame adds just an
    // Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"F.Awake", "F.OnEnable", "F.Start", "F.Focus1", "F.Update",
                                                "F.Update"}));
}

TEST_F(LifecycleTest, FrameRunsThePhasesInOrder) {
    struct Phases : Component {
        void FixedUpdate() override { Journal::Add("fixed"); }
        void Update() override { Journal::Add("update"); }
        void LateUpdate() override { Journal::Add("late"); }
        void Start() override {
            // The lambda object dies at the end of this statement while the coroutine lives on.
            // That works because it captures nothing; captured values would be gone when the
            // coroutine resumes.
            StartCoroutine([]() -> Routine {
                while (true) {
                    co_await NextFrame{};
                    Journal::Add("routine");
                }
            }());
            StartCoroutine([]() -> Routine {
                while (true) {
                    co_await EndOfFrame{};
                    Journal::Add("endOfFrame");
                }
            }());
        }
    };
    Runtime::Get().SetInputPhase([] { Journal::Add("input"); });
    Runtime::Get().SetRenderPhase([] { Journal::Add("render"); });
    GameObject::Create("P")->AddComponent<Phases>();
    // The first frame runs Start and sets both coroutines going, so its lines are thrown away and
    // the next frame shows the steady order.
    Frame(0.02f);
    Take();
    Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"input", "fixed", "update", "routine", "late", "render",
                                                "endOfFrame"}));
}

struct FixedCase {
    float delta;
    int frames;
    int expectedFixed;
    // GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the case in its
    // messages.
    friend void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.frames << " frames of " << c.delta << " s"; }
};

// LifecycleTest is not parameterised itself, so the parameter interface is mixed in here for
// TEST_P.
class FixedStepTest : public LifecycleTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, FixedStepsFitTheGameTime) {
    struct Counter : Component {
        int count = 0;
        void FixedUpdate() override { ++count; }
    };
    Counter* c = GameObject::Create("C")->AddComponent<Counter>();
    // A zero delta lets the new component start without adding game time that would count towards
    // a fixed step.
    Frame(0.0f);  // Start
    for (int i = 0; i < GetParam().frames; ++i) Frame(GetParam().delta);
    EXPECT_EQ(c->count, GetParam().expectedFixed);
}

// The step is 0.02 s. Three frames of 0.1 s make 0.3 s, or 15 steps; sixty of 1/60 s make 1 s, or
// 50; the capped 1/3 s holds 16 whole steps; four of 0.01 s make 0.04 s, or 2, so leftover time
// carries over between frames.
INSTANTIATE_TEST_SUITE_P(Deltas, FixedStepTest,
                         ::testing::Values(FixedCase{0.02f, 10, 10}, FixedCase{0.1f, 3, 15},
                                           FixedCase{1.0f / 60.0f, 60, 50},
                                           FixedCase{1.0f, 1, 16} /* capped at 1/3 s */, FixedCase{0.01f, 4, 2}),
                         CaseName());

TEST_F(LifecycleTest, FrameDeltaIsCappedAndScaled) {
    Frame(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    Time::SetTimeScale(0.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 1.0f / 3.0f, 1e-6);
    // The cap applies to the unscaled clock too: it adds 1/3 s for the 2 s frame, then the full
    // 0.1 s that the zero scale kept out of the game time.
    EXPECT_NEAR(Time::unscaledTime(), 1.0f / 3.0f + 0.1f, 1e-6);
}

}  // namespace
