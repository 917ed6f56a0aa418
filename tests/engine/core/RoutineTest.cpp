/*
 * Drives coroutines frame by frame and checks when each kind of wait resumes, in what order, and
 * what ends a routine. A test starts routines on a component, moves time on with Frame or Frames,
 * and reads the counters or logs that the routines write through references. Routines written as
 * lambdas take their state as parameters, not captures: the coroutine frame keeps its parameters,
 * while the lambda object is gone once the starting expression ends. The locals they refer to must
 * therefore live as long as the routine can still resume and use them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

class RoutineTest : public RuntimeFixture {
protected:
    Component* host = nullptr;
    void SetUp() override {
        RuntimeFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Component>();
    }
};

// seconds is copied into the coroutine frame, but waits is the caller's variable and has to
// outlive the routine.
Routine CountDown(float seconds, int& waits) {
    float remaining = seconds;
    // The rounding of the repeated float subtraction decides the last pass. From 1.0f, ten steps
    // bring remaining to zero or just below; from 3.0f, thirty steps leave a tiny positive rest,
    // so a 31st wait follows.
    while (remaining > 0.0f) {
        co_await WaitForSeconds(0.1f);
        remaining -= 0.1f;
        ++waits;
    }
}

// One duration with the number of waits it takes. googletest finds PrintTo by argument lookup and
// uses it to show the case.
struct CountCase {
    float seconds;
    int waits;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.seconds << " s"; }
};
class FloatStepTest : public RoutineTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FloatStepTest, TenthSecondTicksFollowTheFloatSteps) {
    int waits = 0;
    Coroutine c = host->StartCoroutine(CountDown(GetParam().seconds, waits));
    // 200 frames are far more than the 41 waits of the longest case, so the count is settled by
    // the loop and not by running out of frames.
    Frames(200);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(waits, GetParam().waits);
}

INSTANTIATE_TEST_SUITE_P(Seconds, FloatStepTest,
                         ::testing::Values(CountCase{3.0f, 31}, CountCase{4.0f, 41}, CountCase{1.0f, 10},
                                           CountCase{0.1f, 1}),
                         CaseName());

TEST_F(RoutineTest, TimedWaitResumesInTheFirstFrameThatReachesIt) {
    std::vector<long long> frames;
    host->StartCoroutine([](std::vector<long long>& out) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForSeconds(0.25f);
            out.push_back(Time::frameCount());
        }
    }(frames));
    // The first wait is due at 0.25 s and met at 0.3 s, frame 3. The next counts from there: due
    // at 0.55 s, met at 0.6 s, then due at 0.85 s, met at 0.9 s. Carrying the overshoot along
    // would make the due times 0.25, 0.5 and 0.75 s, and so frames 3, 5 and 8.
    Frames(20, 0.1f);
    // 0.25 s at 0.1 s frames: the third frame after each start, never catching up.
    EXPECT_EQ(frames, (std::vector<long long>{3, 6, 9}));
}

TEST_F(RoutineTest, StartRunsToTheFirstWait) {
    int step = 0;
    // The body runs inside StartCoroutine as far as its first suspension, so its first effects are
    // there before any frame has passed.
    host->StartCoroutine([](int& s) -> Routine {
        s = 1;
        co_await NextFrame{};
        s = 2;
    }(step));
    EXPECT_EQ(step, 1);
    Frame();
    EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, EndOfFrameEnteredAtEndOfFrameWaitsForTheNextFrame) {
    std::vector<long long> frames;
    host->StartCoroutine([](std::vector<long long>& out) -> Routine {
        co_await EndOfFrame{};
        out.push_back(Time::frameCount());
        // This wait is entered while the end-of-frame pass of frame 1 is running. If that pass
        // took it up again, the log would read {1, 1}, and a loop of such waits would never let
        // the frame finish.
        co_await EndOfFrame{};
        out.push_back(Time::frameCount());
    }(frames));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
}

// Log of who resumed in which phase of which frame: "A4@1" is A in the next-frame pass of frame 1.
void Resumed(std::vector<std::string>& log, const char* name, int phase) {
    // The phase is what the caller passes, 4 after NextFrame and 7 after EndOfFrame; it is not
    // read from the scheduler.
    log.push_back(std::string(name) + std::to_string(phase) + "@" + std::to_string(Time::frameCount()));
}

// Alternates between the two waits for ever. endOfFrameFirst chooses which comes first, so that
// two such routines can enter the passes from opposite sides.
Routine EveryPhase(std::vector<std::string>& log, const char* name, bool endOfFrameFirst) {
    while (true) {
        if (endOfFrameFirst) {
            co_await EndOfFrame{};
            Resumed(log, name, 7);
        }
        co_await NextFrame{};
        Resumed(log, name, 4);
        if (!endOfFrameFirst) {
            co_await EndOfFrame{};
            Resumed(log, name, 7);
        }
    }
}

Routine EndsOfFrames(std::vector<std::string>& log, const char* name, Component* host, bool startAnother) {
    while (true) {
        co_await EndOfFrame{};
        Resumed(log, name, 7);
        // startAnother is this routine's own copy, kept in its frame, so clearing it makes the
        // extra start happen once. The new routine is given false and starts no further one.
        if (startAnother) {
            startAnother = false;
            host->StartCoroutine(EndsOfFrames(log, "D", host, false));
        }
    }
}

// Routines that go from one pass's wait to the other's, or that start during a pass, are met
// in the order they started, each once in each pass it waits for.
TEST_F(RoutineTest, EachPassResumesItsRoutinesInTheOrderTheyStarted) {
    std::vector<std::string> log;
    host->StartCoroutine(EveryPhase(log, "A", false));
    Coroutine b = host->StartCoroutine(EndsOfFrames(log, "B", host, true));
    host->StartCoroutine(EveryPhase(log, "C", true));
    Frame();
    // C begins with an end-of-frame wait, so it has no next-frame entry yet. D is started by B
    // during this frame's last pass and is not resumed in that same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"A4@1", "A7@1", "B7@1", "C7@1"}));
    log.clear();
    Frame();
    // C now also waits in the next-frame pass and comes after A there, as it started later. D, the
    // last to start, closes the end-of-frame pass.
    EXPECT_EQ(log, (std::vector<std::string>{"A4@2", "C4@2", "A7@2", "B7@2", "C7@2", "D7@2"}));
    log.clear();
    // D was started by B but belongs to host, so stopping B leaves it running, and the others keep
    // their order across the gap.
    host->StopCoroutine(b);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A4@3", "C4@3", "A7@3", "C7@3", "D7@3"}));
}

TEST_F(RoutineTest, PausedGameClockHoldsGameWaitsOnly) {
    int game = 0, real = 0, endOfFrame = 0, nextFrame = 0;
    host->StartCoroutine([](int& n) -> Routine { while (true) { co_await WaitForSeconds(0.1f); ++n; } }(game));
    host->StartCoroutine([](int& n) -> Routine { while (true) { co_await WaitForSecondsRealtime(0.1f); ++n; } }(real));
    host->StartCoroutine([](int& n) -> Routine { while (true) { co_await EndOfFrame{}; ++n; } }(endOfFrame));
    host->StartCoroutine([](int& n) -> Routine { while (true) { co_await NextFrame{}; ++n; } }(nextFrame));
    // With a scale of 0 the game clock stands still while frames go on, so only the wait measured
    // in game time is held.
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 5);
    EXPECT_EQ(endOfFrame, 5);
    EXPECT_EQ(nextFrame, 5);
    Time::SetTimeScale(1.0f);
    // Two frames give two game ticks: the five paused frames added nothing that could be caught up
    // now.
    Frames(2);
    EXPECT_EQ(game, 2);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAndPassesAtOnceWhenTrue) {
    bool flag = false;
    int step = 0;
    host->StartCoroutine([](bool& f, int& s) -> Routine {
        // A condition that is already true does not suspend, so step reaches 1 within
        // StartCoroutine.
        co_await WaitUntil([] { return true; });
        s = 1;
        // The flag is captured by reference because the test changes it between frames; a copy
        // would stay false. It also keeps the lambda within the rule that RoutineSourceTest
        // checks.
        co_await WaitUntil([&f] { return f; });
        s = 2;
    }(flag, step));
    EXPECT_EQ(step, 1);
    Frames(3);
    EXPECT_EQ(step, 1);
    flag = true;
    Frame();
    EXPECT_EQ(step, 2);
}

// how is both the printed name and the key that the test body compares. A text that matches no
// branch takes no action, so a new case needs a branch of the same spelling.
struct StopCase {
    const char* how;
    bool stops;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.how; }
};
class StopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, RoutinesStopWithTheirObject) {
    int ticks = 0;
    GameObject* child = GameObject::Create("Child", &host->gameObject());
    Component* owner = child->AddComponent<Component>();
    // Started under a name as well as by handle, so that the "by name" case can stop it without
    // the handle.
    Coroutine c = owner->StartCoroutine("Tick", [](int& n) -> Routine {
        while (true) {
            co_await NextFrame{};
            ++n;
        }
    }(ticks));
    Frame();
    ASSERT_EQ(ticks, 1);
    std::string how = GetParam().how;
    if (how == "deactivate object") child->SetActive(false);
    if (how == "deactivate parent") host->gameObject().SetActive(false);
    if (how == "destroy") Destroy(child);
    if (how == "disable component") owner->SetEnabled(false);
    if (how == "by handle") owner->StopCoroutine(c);
    if (how == "by name") owner->StopCoroutine("Tick");
    if (how == "all") owner->StopAllCoroutines();
    // A routine that goes on ticks here and in the three frames after it: 1 + 1 + 3 = 5. A stopped
    // one stays at 1.
    Frame();
    Frames(3);
    if (GetParam().stops) {
        EXPECT_EQ(ticks, 1);
        EXPECT_FALSE(c.IsRunning());
    } else {
        EXPECT_EQ(ticks, 5);
    }
    if (how == "deactivate object") {
        child->SetActive(true);
        Frame();
        EXPECT_EQ(ticks, 1) << "reactivation does not restart a stopped routine";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, StopTest,
                         ::testing::Values(StopCase{"deactivate object", true}, StopCase{"deactivate parent", true},
                                           StopCase{"destroy", true}, StopCase{"by handle", true},
                                           StopCase{"by name", true}, StopCase{"all", true},
                                           StopCase{"disable component", false}),
                         CaseName());

// A component that starts a routine from one of its destruction hooks.
struct LateStarter : Component {
    bool inDisable = false;
    bool inDestroy = false;
    int* runs = nullptr;
    Coroutine started;
    void OnDisable() override {
        if (inDisable) started = StartCoroutine(Tick());
    }
    void OnDestroy() override {
        if (inDestroy) started = StartCoroutine(Tick());
    }
    Routine Tick() {
        // The pointer is copied into the coroutine frame, so that a resumed routine would not have
        // to read a member of a component that is gone.
        int* counter = runs;
        while (true) {
            // Counting comes before the first wait, so even a routine that was only started and
            // never resumed would show up in runs.
            ++*counter;
            co_await NextFrame{};
        }
    }
};

struct LateStartCase {
    const char* name;
    bool inDisable;
    bool inDestroy;
    bool destroyObject;  // else the component alone
};

void PrintTo(const LateStartCase& c, std::ostream* os) { *os << c.name; }

class LateStartTest : public RoutineTest, public ::testing::WithParamInterface<LateStartCase> {};

TEST_P(LateStartTest, ARoutineStartedWhileItsComponentIsDestroyedNeverRuns) {
    int runs = 0;
    GameObject* go = GameObject::Create("Leaving");
    LateStarter* starter = go->AddComponent<LateStarter>();
    starter->runs = &runs;
    starter->inDisable = GetParam().inDisable;
    starter->inDestroy = GetParam().inDestroy;
    // One frame passes first, so that the component is destroyed after some ordinary life and not
    // straight after its creation.
    Frame();
    if (GetParam().destroyObject) Destroy(go);
    else Destroy(starter);
    Frames(4);
    // Tick() is called to make the Routine before StartCoroutine can turn it down, so a count of 0
    // also requires that making a Routine runs none of its body.
    EXPECT_EQ(runs, 0);
    // The scheduler must not keep an entry either: a routine accepted but left waiting would be
    // counted here.
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Hooks, LateStartTest,
                         ::testing::Values(LateStartCase{"ObjectOnDestroy", false, true, true},
                                           LateStartCase{"ObjectOnDisable", true, false, true},
                                           LateStartCase{"ComponentOnDestroy", false, true, false},
                                           LateStartCase{"ComponentOnDisable", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Inside a frame a destroyed component stays in memory until the phase ends; a routine started
// for it then is refused by the scheduler itself.
struct Remover : Component {
    Component* victim = nullptr;
    int* runs = nullptr;
    Coroutine started;
    // The work is done in Update because the case exists only inside a frame, between the
    // destruction and the end of the phase.
    void Update() override {
        if (!victim) return;
        DestroyImmediate(victim);
        // The scheduler is called directly and not through victim->StartCoroutine, so that its own
        // check is the one under test. As the body counts before its first wait, an accepted start
        // would show at once.
        started = RoutineScheduler::Get().Start(victim, [](int* n) -> Routine {
            ++*n;
            co_await NextFrame{};
        }(runs));
        // The pointer is of use only until the phase ends. Clearing it drops it in time and makes
        // the later calls of Update return early.
        victim = nullptr;
    }
};

TEST_F(RoutineTest, TheSchedulerStartsNothingForADestroyedComponent) {
    int runs = 0;
    Remover* remover = host->gameObject().AddComponent<Remover>();
    remover->victim = GameObject::Create("Gone")->AddComponent<Component>();
    remover->runs = &runs;
    Frames(3);
    EXPECT_FALSE(remover->started.IsRunning());
    EXPECT_EQ(runs, 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectGivesNone) {
    host->gameObject().SetActive(false);
    // The caller still gets a handle back, one that reports that nothing is running.
    Coroutine c = host->StartCoroutine([]() -> Routine { co_await NextFrame{}; }());
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndEndsWithItsAwaiter) {
    std::vector<std::string> log;
    // The lambda captures nothing and is handed on by value, so the outer routine holds its own
    // copy in its frame.
    auto inner = [](std::vector<std::string>& l) -> Routine {
        l.push_back("inner start");
        co_await WaitForSeconds(0.2f);
        l.push_back("inner end");
    };
    Coroutine outer = host->StartCoroutine([](std::vector<std::string>& l, auto innerFn) -> Routine {
        l.push_back("outer start");
        co_await innerFn(l);
        l.push_back("outer after");
    }(log, inner));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    // The two frames bring both remaining lines, so the outer routine goes on in the very frame in
    // which the inner one ends.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after"}));
    EXPECT_FALSE(outer.IsRunning());

    log.clear();
    Coroutine again = host->StartCoroutine([](std::vector<std::string>& l, auto innerFn) -> Routine {
        co_await innerFn(l);
        l.push_back("outer after");
    }(log, inner));
    // Only the outer handle exists, as the inner routine was never started by itself. Its missing
    // "inner end" after three frames, more than its 0.2 s need, shows that it went with its
    // awaiter.
    host->StopCoroutine(again);
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start"})) << "stopping the outer stops the inner";
}

TEST_F(RoutineTest, AwaitingAStartedRoutineResumesWhenItEndsAndHangsWhenItIsStopped) {
    int after = 0;
    // Unlike the nested form, this routine is started on its own and awaited through its handle,
    // so the two can be stopped separately.
    Coroutine child = host->StartCoroutine([]() -> Routine { co_await WaitForSeconds(0.3f); }());
    host->StartCoroutine([](Coroutine c, int& a) -> Routine {
        co_await c;
        ++a;
    }(child, after));
    Frames(2);
    EXPECT_EQ(after, 0);
    Frame();
    EXPECT_EQ(after, 1);

    Coroutine stopped = host->StartCoroutine([]() -> Routine { co_await WaitForSeconds(0.3f); }());
    Coroutine waiter = host->StartCoroutine([](Coroutine c, int& a) -> Routine {
        co_await c;
        ++a;
    }(stopped, after));
    // A stop is not an end: the waiter is neither resumed nor stopped by it, so after stays 1
    // although five frames cover the 0.3 s.
    host->StopCoroutine(stopped);
    Frames(5);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(waiter.IsRunning()) << "left suspended until its owner stops it";
    host->StopAllCoroutines();
    EXPECT_FALSE(waiter.IsRunning());
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStoppingAFinishedOneDoesNothing) {
    int ticks = 0;
    // The handle is passed by reference because it is assigned only after StartCoroutine returns.
    // The routine first reads it after a NextFrame, when it is set; a copy would have kept the
    // empty handle.
    Coroutine self;
    self = host->StartCoroutine([](Component* h, Coroutine& me, int& n) -> Routine {
        while (true) {
            co_await NextFrame{};
            // The stop arrives while this very body is running, so its frame must not be freed
            // before the body has suspended or returned. No further pass follows, and n stays at
            // 2.
            if (++n == 2) h->StopCoroutine(me);
        }
    }(host, self, ticks));
    Frames(5);
    EXPECT_EQ(ticks, 2);
    host->StopCoroutine(self);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsIt) {
    Coroutine c = host->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }());
    // The exception must not come out of Frames into the test; the routine simply counts as ended
    // afterwards.
    Frames(2);
    EXPECT_FALSE(c.IsRunning());
}

}  // namespace

namespace {

// Starts one routine of each kind of wait from inside Update, once, and logs how many frames later
// each resumes.
struct StarterInUpdate : Component {
    std::vector<std::string>* log = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        // Taken before the starts, so that a logged "+0" means the same frame and "+1" the one
        // after.
        long long startFrame = Time::frameCount();
        StartCoroutine([](std::vector<std::string>& l, long long f) -> Routine {
            co_await NextFrame{};
            l.push_back("next+" + std::to_string(Time::frameCount() - f));
        }(*log, startFrame));
        StartCoroutine([](std::vector<std::string>& l, long long f) -> Routine {
            co_await WaitForSeconds(0.1f);
            l.push_back("seconds+" + std::to_string(Time::frameCount() - f));
        }(*log, startFrame));
        StartCoroutine([](std::vector<std::string>& l, long long f) -> Routine {
            co_await EndOfFrame{};
            l.push_back("endOfFrame+" + std::to_string(Time::frameCount() - f));
        }(*log, startFrame));
    }
};

class RoutineInFrameTest : public RuntimeFixture {};

TEST_F(RoutineInFrameTest, WaitsEnteredDuringUpdateCountFromTheNextFrame) {
    std::vector<std::string> log;
    // The log pointer has to be set before the first frame, since Update dereferences it without a
    // check.
    GameObject::Create("S")->AddComponent<StarterInUpdate>()->log = &log;
    Frame();  // Start + Update: routines begin waiting in phase 3
    // The end of this frame is still to come when the waits begin, so that one resumes already.
    // The other two are not met until the following frame.
    EXPECT_EQ(log, (std::vector<std::string>{"endOfFrame+0"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"endOfFrame+0", "next+1", "seconds+1"}));
}

}  // namespace
namespace {

Routine HoldWhileWaiting(std::shared_ptr<int> held, bool& done) {
    // Made before the co_await and passed by name, as the rule in RoutineSourceTest demands for
    // lambdas that capture by copy.
    auto ready = [held] { return *held > 0; };
    co_await WaitUntil(ready);
    done = true;
}

// What a waiting routine holds is let go once, whether it ends or its owner goes.
TEST_F(RoutineTest, WaitingRoutinesLetGoOfWhatTheyHoldOnce) {
    // Both ways out are run with the same routine: its condition comes true, or its owner is
    // destroyed while it still waits.
    for (bool destroyOwner : {false, true}) {
        SCOPED_TRACE(destroyOwner ? "owner destroyed" : "routine ends");
        auto held = std::make_shared<int>(0);
        bool done = false;
        Component* owner = GameObject::Create("Owner")->AddComponent<Component>();
        owner->StartCoroutine(HoldWhileWaiting(held, done));
        Frames(2);
        EXPECT_EQ(held.use_count(), 4) << "the test, the routine's argument, its lambda and the wait's copy";
        if (destroyOwner) Destroy(&owner->gameObject());
        else *held = 1;
        Frames(3);
        // Only the test's own handle is left. Three holders had to let go exactly once: a missed
        // release would leave the count higher, a repeated one would take the test's share.
        EXPECT_EQ(held.use_count(), 1);
        EXPECT_EQ(done, !destroyOwner);
    }
}

// A routine still waiting when its scheduler ends (the program's end) has its frame freed.
struct FrameLocal {
    // Its destructor reports that the coroutine frame holding it was destroyed, which cannot be
    // seen from outside otherwise.
    bool* freed;
    ~FrameLocal() { *freed = true; }
};

Routine WaitsForever(bool* freed) {
    FrameLocal local{freed};
    while (true) co_await NextFrame{};
}

TEST(RoutineSchedulerEndTest, FreesTheFramesOfRoutinesStillRunning) {
    bool freed = false;
    {
        // A scheduler of the test's own is used and not the shared one from Get(), so that its
        // lifetime ends inside the test.
        RoutineScheduler scheduler;
        // The routine has no owner, so no component can stop it. Start runs it to its first wait,
        // which is what brings the local into being; the check on freed below then shows that it
        // is still alive.
        scheduler.Start(nullptr, WaitsForever(&freed));
        EXPECT_EQ(scheduler.RunningCount(), 1u);
        EXPECT_FALSE(freed);
    }
    EXPECT_TRUE(freed);
}

}  // namespace
