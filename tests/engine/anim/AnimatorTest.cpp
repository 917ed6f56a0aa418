/*
 * Drives an Animator frame by frame and checks its state machine, clocks, clip events, state
 * callbacks and keyed properties. Most tests build controller JSON around a few transitions,
 * register it with a prefab through Spawn, set parameters, step frames of 0.1 s and read the
 * current state back. Two helpers record what the Animator calls: a component that stores clip
 * events, and a state behaviour that writes to a list shared by the whole program and emptied
 * before each test. Expected values follow from counting frames, so changing the frame length or a
 * clip's length shifts them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/util/LogCapture.h"

using namespace engine;

namespace {

// Receives the clip events of its object.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<AnimationEvent> events;
    void OnAnimationEvent(const AnimationEvent& event) override { events.push_back(event); }
    // Adds the comparison result, 0 or 1, for each stored event.
    int Count(const std::string& function) const {
        int n = 0;
        for (const auto& e : events) n += e.functionName == function;
        return n;
    }
};

// Shared because the Animator creates the recorders named in data and the tests hold no pointer to
// them. It outlives a single test, so SetUp has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes "<state>.Enter" and "<state>.Exit" into Calls().
class StateRecorder : public StateMachineBehaviour {
public:
    // A running total that is not reset between tests; compare the difference before and after a
    // step, not the value itself.
    static int& Made() {
        static int made = 0;
        return made;
    }
    StateRecorder() { ++Made(); }
    // The name comes from the state info passed in, so one class can record any state it is
    // attached to.
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Calls().push_back(info.name + ".Enter"); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Calls().push_back(info.name + ".Exit"); }
};
// Lets the "behaviours" list of a state name this class by the text "StateRecorder".
REGISTER_STATE_BEHAVIOUR(StateRecorder);

// States A (looping 1 s clip), B and C (1 s clips that do not loop); A is the default.
std::string ControllerWith(const std::string& transitions, const std::string& stateExtra = "") {
    // transitions is the inside of a JSON array. stateExtra lands inside A's object right after
    // its clip, so it must begin with a comma. Speed defaults to 1, so a state that uses it as a
    // multiplier runs at normal pace until a test changes it.
    return R"({
      "parameters": [ {"name": "Go", "type": "trigger"}, {"name": "Jump", "type": "trigger"},
                      {"name": "spin", "type": "bool"}, {"name": "Speed", "type": "float", "default": 1},
                      {"name": "Count", "type": "int"} ],
      "clips": [ {"name": "a", "length": 1, "loop": true}, {"name": "b", "length": 1} ],
      "layers": [ { "name": "Base", "defaultState": "A",
        "states": [ {"name": "A", "clip": "a")" + stateExtra + R"(}, {"name": "B", "clip": "b"},
                    {"name": "C", "clip": "b"} ],
        "transitions": [ )" + transitions + R"( ] } ] })";
}

class AnimatorTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Entries left by an earlier test would break the comparisons with the complete list.
        Calls().clear();
    }

    // An object "Spoon" with an Animator playing the controller text, live in the scene.
    Animator* Spawn(const std::string& controller, const std::string& extraFields = "") {
        // A fresh number for each call gives each controller and prefab its own path. Loading a
        // path again returns the object already loaded, so a reused path would bring back the
        // earlier controller.
        std::string n = std::to_string(++spawned);
        Assets().Add("Animations/Test" + n, controller);
        // extraFields follows the closing quote of the controller path, so like stateExtra it must
        // begin with a comma.
        Assets().Add("Prefabs/Spoon" + n, R"({"name": "Spoon", "components": [
            {"type": "Animator", "controller": "Animations/Test)" + n + "\"" + extraFields + "} ] }");
        GameObject* go = Instantiate(Resources::Load<GameObject>("Prefabs/Spoon" + n));
        // Null if the prefab could not be instantiated.
        return go ? go->GetComponent<Animator>() : nullptr;
    }

    // Reads layer 0, the only layer these controllers have. The name is empty when the Animator
    // has no controller.
    static std::string State(const Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }

    int spawned = 0;
};

// One transition with the frame its trigger is set in and the frame the switch is expected in. A
// trigger frame beyond 30, such as 99, means that it is not set at all.
struct TriggerCase {
    const char* name;
    const char* transition;
    int triggerBeforeFrame;  // 1: set before the first frame
    int switchFrame;         // -1: never within 30 frames
    friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerTransitionTest : public AnimatorTest, public ::testing::WithParamInterface<TriggerCase> {};

// With exit time 0.45 and the trigger set in frame 1, frame 4 ends at 0.4 and frame 5 at 0.5, so
// the switch comes in frame 5. Set in frame 7, the trigger has missed that point and waits for
// 1.45, crossed in frame 15. An exit time of 1.45 is above one and does not repeat: it passes in
// frame 15, so a trigger set in frame 16 comes too late.
TEST_P(TriggerTransitionTest, SwitchesOnTheFrameTheTransitionAllows) {
    const TriggerCase& c = GetParam();
    Animator* anim = Spawn(ControllerWith(c.transition));
    ASSERT_NE(anim, nullptr);
    int switched = -1;
    for (int frame = 1; frame <= 30 && switched < 0; ++frame) {
        // Set before the step, so the update of this same frame already sees it.
        if (frame == c.triggerBeforeFrame) anim->SetTrigger("Go");
        Frame();
        // These transitions have no duration, so B is current in the frame that takes them.
        if (State(anim) == "B") switched = frame;
    }
    EXPECT_EQ(switched, c.switchFrame);
}

// Frames are 0.1 s; A's clip lasts 1 s and loops.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerTransitionTest,
    ::testing::Values(
        TriggerCase{"NoExitTimeNextUpdate", R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]})", 1, 1},
        TriggerCase{"NoExitTimeLateTrigger", R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]})", 7, 7},
        TriggerCase{"ExitTimeWaits", R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}],
                    "hasExitTime": true, "exitTime": 0.45})", 1, 5},
        TriggerCase{"ExitTimeBelowOneComesBackNextPass", R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}],
                    "hasExitTime": true, "exitTime": 0.45})", 7, 15},
        TriggerCase{"ExitTimeAboveOneOnlyOnce", R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}],
                    "hasExitTime": true, "exitTime": 1.45})", 16, -1},
        TriggerCase{"AnyStateTransition", R"({"from": "AnyState", "to": "B", "conditions": [{"parameter": "Go"}]})", 3, 3},
        TriggerCase{"NoTriggerNoSwitch", R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]})", 99, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame that takes the transition does not advance the blend. The blend therefore stands at 0,
// 0.1 and 0.2 s while A is still reported, and ends in the fourth frame when 0.3 passes 0.25.
TEST_F(AnimatorTest, CurrentStateReadsAsTheSourceDuringATransition) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.25})"));
    anim->SetTrigger("Go");
    struct Expect {
        bool inTransition;
        std::string state;
    };
    // Starts in frame 1, then 0.1, 0.2 and 0.3 s of the 0.25 s blend.
    const Expect frames[] = {{true, "A"}, {true, "A"}, {true, "A"}, {false, "B"}};
    for (const Expect& e : frames) {
        Frame();
        EXPECT_EQ(anim->IsInTransition(0), e.inTransition);
        EXPECT_EQ(State(anim), e.state);
    }
}

// Both directions wait for the same trigger, so one that stayed set would send the state back to A
// in frame 2.
TEST_F(AnimatorTest, TakingATransitionConsumesItsTrigger) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]},
                                             {"from": "B", "to": "A", "conditions": [{"parameter": "Go"}]})"));
    anim->SetTrigger("Go");
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        EXPECT_EQ(State(anim), "B") << "one trigger moves one step; frame " << frame;
    }

    // No frame runs between the two calls, so the update never sees the trigger.
    anim->SetTrigger("Go");
    anim->ResetTrigger("Go");
    Frames(3);
    EXPECT_EQ(State(anim), "B") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, TriggerWaitsWhileATransitionRuns) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.25},
                                             {"from": "B", "to": "C", "conditions": [{"parameter": "Go"}]})"));
    anim->SetTrigger("Go");
    Frame();
    anim->SetTrigger("Go");  // kept until B is current
    // Frame 1 started the blend, and these three carry it to 0.3 s, past its 0.25 s. The frame
    // that ends the blend does not also take the next transition, so B is seen here and C one
    // frame later.
    Frames(3);
    EXPECT_EQ(State(anim), "B");
    Frame();
    EXPECT_EQ(State(anim), "C");
}

// If taking a transition cleared the bool, IfNot would hold in B and the state would go back to A
// by itself.
TEST_F(AnimatorTest, BoolDrivesTransitionsBothWays) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "conditions": [{"parameter": "spin", "mode": "If"}]},
                                             {"from": "B", "to": "A", "conditions": [{"parameter": "spin", "mode": "IfNot"}]})"));
    Frames(3);
    EXPECT_EQ(State(anim), "A");
    anim->SetBool("spin", true);
    EXPECT_TRUE(anim->GetBool("spin"));
    Frame();
    EXPECT_EQ(State(anim), "B");
    Frames(3);
    EXPECT_EQ(State(anim), "B") << "a bool is not consumed";
    anim->SetBool("spin", false);
    Frame();
    EXPECT_EQ(State(anim), "A");
}

// condition is the inside of the conditions array and may hold several objects. set is a plain
// function pointer, so the lambdas given for it cannot capture anything.
struct ConditionCase {
    const char* name;
    const char* condition;
    void (*set)(Animator&);
    bool fires;
    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
};

class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TransitionFollowsTheCondition) {
    const ConditionCase& c = GetParam();
    Animator* anim = Spawn(ControllerWith(std::string(R"({"from": "A", "to": "B", "conditions": [)") + c.condition + "]}"));
    // Runs before the first frame, so a single update is enough to decide the case.
    c.set(*anim);
    Frame();
    EXPECT_EQ(State(anim) == "B", c.fires);
}

// Greater is strict: 1.5 against a threshold of 1.5 does not fire. Count has no default and reads
// 0, so NotEqual 0 fails without any call. In the last case spin holds but Count is 0, not above
// 1, and one failed condition is enough to block the transition.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(
        ConditionCase{"FloatGreater", R"({"parameter": "Speed", "mode": "Greater", "threshold": 1.5})",
                      [](Animator& a) { a.SetFloat("Speed", 2.0f); }, true},
        ConditionCase{"FloatNotGreater", R"({"parameter": "Speed", "mode": "Greater", "threshold": 1.5})",
                      [](Animator& a) { a.SetFloat("Speed", 1.5f); }, false},
        ConditionCase{"FloatLess", R"({"parameter": "Speed", "mode": "Less", "threshold": 0.5})",
                      [](Animator& a) { a.SetFloat("Speed", 0.25f); }, true},
        ConditionCase{"IntEquals", R"({"parameter": "Count", "mode": "Equals", "threshold": 3})",
                      [](Animator& a) { a.SetInteger("Count", 3); }, true},
        ConditionCase{"IntNotEqual", R"({"parameter": "Count", "mode": "NotEqual", "threshold": 0})",
                      [](Animator&) {}, false},
        ConditionCase{"AllConditionsMustHold",
                      R"({"parameter": "spin", "mode": "If"}, {"parameter": "Count", "mode": "Greater", "threshold": 1})",
                      [](Animator& a) { a.SetBool("spin", true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, PlayJumpsAtOnceAndEndsATransition) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.5})"));
    // The last argument is the start point as a fraction of the clip. The change is visible
    // without a frame in between.
    anim->Play("C", 0, 0.5f);
    EXPECT_EQ(State(anim), "C");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    anim->Play("A");
    anim->SetTrigger("Go");
    Frame();
    ASSERT_TRUE(anim->IsInTransition(0));
    // Drops the running blend to B, which would otherwise last 0.5 s, and starts C from 0 because
    // no start point is given.
    anim->Play("C");
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(State(anim), "C");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

// Seven calls are wrong and each logs one error: two Play calls, two SetBool, one SetTrigger,
// GetFloat on an unknown name and IsInTransition on layer 3. Reading spin is valid and adds none.
TEST_F(AnimatorTest, BadPlayAndParameterCallsAreLoggedAndChangeNothing) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "conditions": [{"parameter": "spin"}]})"));
    LogCapture log;
    anim->Play("Missing");
    anim->Play("B", 1);
    anim->SetBool("nope", true);
    anim->SetBool("Go", true);
    anim->SetTrigger("spin");
    EXPECT_EQ(anim->GetFloat("nope"), 0.0f);
    // SetTrigger on a bool must not set it; otherwise the frame at the end would take the
    // transition to B.
    EXPECT_FALSE(anim->GetBool("spin"));
    EXPECT_FALSE(anim->IsInTransition(3));
    EXPECT_EQ(log.ErrorCount(), 7);
    EXPECT_TRUE(log.Contains("Animator: 'Spoon': Play: no state 'Missing'"));
    EXPECT_TRUE(log.Contains("Animator: 'Spoon': SetBool: no parameter 'nope'"));
    EXPECT_TRUE(log.Contains("Animator: 'Spoon': SetBool: parameter 'Go' is not a bool"));
    Frame();
    EXPECT_EQ(State(anim), "A");
}

// One mix of clock and speeds, with the normalized time expected after five frames. The
// controller's A clip lasts 1 s, so normalized time equals the seconds played.
struct ClockCase {
    const char* name;
    float speed;
    const char* updateMode;
    float timeScale;
    float speedParameter;
    float normalizedAfterHalfASecond;
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class ClockTest : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

// The result is 0.5 s of the chosen clock times the Animator's speed times the Speed parameter.
// Double speed gives 1.0, which shows that the normalized time of a looping clip is not wrapped
// back to 0, and a parameter of 0.5 gives 0.25. With a time scale of 0 the normal clock stands
// still while UnscaledTime still reaches 0.5.
TEST_P(ClockTest, AdvancesByTheChosenClockTimesTheSpeeds) {
    const ClockCase& c = GetParam();
    Animator* anim = Spawn(ControllerWith("", R"(, "speedParameter": "Speed")"),
                           std::string(R"(, "updateMode": ")") + c.updateMode + "\"");
    anim->SetSpeed(c.speed);
    anim->SetFloat("Speed", c.speedParameter);
    Time::SetTimeScale(c.timeScale);
    Frames(5);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, c.normalizedAfterHalfASecond, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ClockTest,
                         ::testing::Values(ClockCase{"Normal", 1.0f, "Normal", 1.0f, 1.0f, 0.5f},
                                           ClockCase{"SpeedZeroHolds", 0.0f, "Normal", 1.0f, 1.0f, 0.0f},
                                           ClockCase{"DoubleSpeed", 2.0f, "Normal", 1.0f, 1.0f, 1.0f},
                                           ClockCase{"StateMultiplier", 1.0f, "Normal", 1.0f, 0.5f, 0.25f},
                                           ClockCase{"TimeScaleZeroFreezes", 1.0f, "Normal", 0.0f, 1.0f, 0.0f},
                                           ClockCase{"UnscaledRunsWhilePaused", 1.0f, "UnscaledTime", 0.0f, 1.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The transition has no conditions, so only time can fire it. At speed 0 the time stays at 0 and
// does not cross 0.05; at speed 1 the next frame reaches 0.1 and crosses it.
TEST_F(AnimatorTest, FrozenAnimatorTakesNoExitTimeTransition) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.05})"));
    anim->SetSpeed(0.0f);
    Frames(3);
    EXPECT_EQ(State(anim), "A");
    anim->SetSpeed(1.0f);
    Frame();
    EXPECT_EQ(State(anim), "B");
}

// The counts expected for the same clip played once or looping.
struct EventCase {
    const char* name;
    bool loop;
    int starts;  // events at 0 s in 2.9 s
    int mids;    // events at 0.25 s
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class ClipEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

// The steps below add up to 29 frames, or 2.9 s. Looping, the start event falls at 0, 1 and 2 s
// and the other at 0.25, 1.25 and 2.25 s, so each fires three times. The run stops short of 3 s,
// so rounding in the summed time cannot add a fourth start.
TEST_P(ClipEventTest, FiresOncePerPassAtItsTime) {
    const EventCase& c = GetParam();
    std::string controller = std::string(R"({
      "clips": [ {"name": "pour", "length": 1, "loop": )") + (c.loop ? "true" : "false") + R"(,
                  "events": [ {"time": 0.25, "function": "OnPourMid", "string": "cezve", "float": 1.5, "int": 7},
                              {"time": 0, "function": "OnPourStart"} ] } ],
      "layers": [ {"defaultState": "pour", "states": [ {"name": "pour", "clip": "pour"} ] } ] })";
    Animator* anim = Spawn(controller);
    // Added after spawning but before the first frame, which is early enough for the event at 0 s.
    auto* log = anim->gameObject().AddComponent<EventLog>();
    Frames(2);
    ASSERT_EQ(log->events.size(), 1u) << "the start event fires in the first step";
    Frame();
    ASSERT_EQ(log->events.size(), 2u) << "the 0.25 s event in the third";
    const AnimationEvent& mid = log->events[1];
    EXPECT_EQ(mid.functionName, "OnPourMid");
    EXPECT_EQ(mid.stringParameter, "cezve");
    EXPECT_FLOAT_EQ(mid.floatParameter, 1.5f);
    EXPECT_EQ(mid.intParameter, 7);
    Frames(26);
    EXPECT_EQ(log->Count("OnPourStart"), c.starts);
    EXPECT_EQ(log->Count("OnPourMid"), c.mids);
}

INSTANTIATE_TEST_SUITE_P(Passes, ClipEventTest,
                         ::testing::Values(EventCase{"Once", false, 1, 1}, EventCase{"EveryLoop", true, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EveryReceiverOnTheObjectGetsTheEventAndNoneIsLogged) {
    const char* controller = R"({
      "clips": [ {"name": "c", "length": 1, "events": [ {"time": 0.1, "function": "Ping"} ] } ],
      "layers": [ {"defaultState": "s", "states": [ {"name": "s", "clip": "c"} ] } ] })";
    Animator* anim = Spawn(controller);
    LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Contains("Animator: 'Spoon': no component receives event 'Ping'"));

    // Starts the clip again from 0, so the event at 0.1 s comes due a second time; the clip does
    // not loop and would not reach it otherwise.
    anim->Play("s");
    auto* first = anim->gameObject().AddComponent<EventLog>();
    auto* second = anim->gameObject().AddComponent<EventLog>();
    Frames(2);
    EXPECT_EQ(first->Count("Ping"), 1);
    EXPECT_EQ(second->Count("Ping"), 1);
}

// The order depends on the kind of change. With a blend the destination enters first and the
// source exits when the blend ends, so B.Enter comes before A.Exit. Without one, as for Jump and
// Play, the old state exits before the new one enters.
TEST_F(AnimatorTest, StateCallbacksRunWhenStatesStartAndStopPlaying) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.25},
                                             {"from": "B", "to": "C", "conditions": [{"parameter": "Jump"}]})",
                                          R"(, "behaviours": ["StateRecorder"])"));
    // A's recorder is named in the data because A is entered during Spawn, before code can attach
    // one. B and C are entered later, so theirs can be added here.
    anim->AddStateBehaviour("B", std::make_unique<StateRecorder>());
    anim->AddStateBehaviour("C", std::make_unique<StateRecorder>());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Enter"})) << "the default state is entered when enabled";

    anim->SetTrigger("Go");
    Frame();
    EXPECT_EQ(Calls().back(), "B.Enter") << "the destination starts with the blend";
    Frames(3);
    EXPECT_EQ(Calls().back(), "A.Exit") << "the source stops when the blend ends";

    anim->SetTrigger("Jump");
    Frame();
    anim->Play("A");
    // Deactivating exits the current state and activating enters the default again, which gives
    // the last two entries.
    anim->gameObject().SetActive(false);
    anim->gameObject().SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Enter", "B.Enter", "A.Exit", "B.Exit", "C.Enter", "C.Exit", "A.Enter",
                                                 "A.Exit", "A.Enter"}));
}

// Each Animator makes its own StateRecorder, so two spawns add two. The unknown name is reported
// once per Animator and does not keep the known behaviour in the same list from running.
TEST_F(AnimatorTest, BehavioursNamedInDataBelongToEachAnimator) {
    LogCapture log;
    std::string controller = ControllerWith("", R"(, "behaviours": ["StateRecorder", "NoSuchBehaviour"])");
    int before = StateRecorder::Made();
    Spawn(controller);
    Spawn(controller);
    EXPECT_EQ(StateRecorder::Made() - before, 2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Enter", "A.Enter"}));
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("Animator: 'Spoon': state 'A' names an unknown behaviour 'NoSuchBehaviour'"));
}

// The condition gives no mode, and on a bool it then holds while the value is true. Enabling again
// enters A without waiting for a frame. Speed was not changed, but its value of 1 shows that the
// defaults come from the controller and are not simply zero.
TEST_F(AnimatorTest, DisablingReturnsParametersAndStatesToTheirDefaults) {
    Animator* anim = Spawn(ControllerWith(R"({"from": "A", "to": "B", "conditions": [{"parameter": "spin"}]})"));
    anim->SetBool("spin", true);
    anim->SetInteger("Count", 4);
    Frame();
    ASSERT_EQ(State(anim), "B");
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_EQ(State(anim), "A");
    EXPECT_FALSE(anim->GetBool("spin"));
    EXPECT_EQ(anim->GetInteger("Count"), 0);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.0f);
}

// At 0.3 s the linear keys give position (3, 6), rotation 27 and alpha 0.7. A single number for
// scale applies to x and y and leaves z at 1. Sprites are not blended: the first name holds until
// the key at 0.5 s, so it is still current after three frames and replaced after six.
TEST_F(AnimatorTest, KeyedPropertiesReachTheTransformAndTheDrawnProperties) {
    const char* controller = R"({
      "clips": [ {"name": "fade", "length": 1,
                  "position": [ {"time": 0, "value": [0, 0]}, {"time": 1, "value": [10, 20]} ],
                  "scale": [ {"time": 0, "value": 2} ],
                  "rotation": [ {"time": 0, "value": 0}, {"time": 1, "value": 90} ],
                  "alpha": [ {"time": 0, "value": 1}, {"time": 1, "value": 0} ],
                  "sprite": [ {"time": 0, "value": "cezve_full"}, {"time": 0.5, "value": "cezve_empty"} ] },
                 {"name": "still", "length": 1} ],
      "layers": [ {"defaultState": "fade", "states": [ {"name": "fade", "clip": "fade"}, {"name": "still", "clip": "still"} ] } ] })";
    Animator* anim = Spawn(controller);
    Frames(3);
    const Transform& t = anim->transform();
    EXPECT_NEAR(t.localPosition.x, 3.0f, 1e-4f);
    EXPECT_NEAR(t.localPosition.y, 6.0f, 1e-4f);
    EXPECT_EQ(t.localScale, Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_NEAR(t.localRotationZ, 27.0f, 1e-3f);
    ASSERT_TRUE(anim->animatedProperties().alpha.has_value());
    EXPECT_NEAR(*anim->animatedProperties().alpha, 0.7f, 1e-4f);
    EXPECT_EQ(anim->animatedProperties().sprite, "cezve_full");
    Frames(3);
    EXPECT_EQ(anim->animatedProperties().sprite, "cezve_empty");
    Frames(10);
    EXPECT_EQ(anim->transform().localPosition, Vector3(10.0f, 20.0f)) << "a clip that does not loop holds its end";

    anim->Play("still");
    // Written by hand after the switch; a state that kept applying old keys would overwrite it in
    // the next frame. Alpha and sprite become empty because they hold only what the current state
    // has keys for.
    anim->transform().localPosition = {5.0f, 5.0f};
    Frame();
    EXPECT_EQ(anim->transform().localPosition, Vector3(5.0f, 5.0f)) << "a state without keys leaves the transform";
    EXPECT_FALSE(anim->animatedProperties().alpha.has_value());
    EXPECT_FALSE(anim->animatedProperties().sprite.has_value());
}

// The missing controller does not stop the prefab from being created; the Animator is there but
// has no states.
TEST_F(AnimatorTest, MissingControllerIsLoggedAndTheAnimatorDoesNothing) {
    LogCapture log;
    Assets().Add("Prefabs/Lost", R"({"name": "Lost", "components": [ {"type": "Animator", "controller": "Animations/None"} ] })");
    GameObject* go = Instantiate(Resources::Load<GameObject>("Prefabs/Lost"));
    ASSERT_NE(go, nullptr);
    Animator* anim = go->GetComponent<Animator>();
    EXPECT_TRUE(log.Contains("no controller 'Animations/None'"));
    // Forgets the message from loading, so the count at the end covers only the calls below.
    // Without a controller they do nothing and log nothing, unlike a wrong name on an Animator
    // that has one.
    log.Clear();
    anim->SetTrigger("Go");
    anim->Play("A");
    Frame();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "");
    EXPECT_EQ(log.ErrorCount(), 0) << "the missing controller was reported once";
}

}  // namespace
