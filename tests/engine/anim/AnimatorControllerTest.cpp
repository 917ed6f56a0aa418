/*
 * Checks how controller JSON becomes an AnimatorController: valid text is read whole, faulty parts
 * are logged and repaired or dropped, and text that does not parse gives null. The faulty cases
 * share one parameterised test that splices JSON fragments into a fixed skeleton, loads it, looks
 * for the logged message and hands the result to the case's own check. The last test goes through
 * the resource loader and an Animator, to show that a repaired controller is stored once and still
 * plays.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/util/LogCapture.h"

using namespace engine;

namespace {

using Controller = AnimatorController;

// Names in the text become indices in the loaded controller: "turn" is the second state, so
// defaultState is 1, and "SpeedMultiplier" is the third parameter, so speedParameter is 2. Events
// and keys are written out of time order on purpose, so the checks below fail if the loader stops
// sorting them.
TEST(AnimatorControllerTest, ReadsEveryPartOfAController) {
    LogCapture log;
    auto c = Controller::FromJson("Animations/Doner", R"({
      "parameters": [ {"name": "Turn", "type": "trigger"}, {"name": "isFireOn", "type": "bool", "default": true},
                      {"name": "SpeedMultiplier", "type": "float", "default": 1.5}, {"name": "Step", "type": "int", "default": 2} ],
      "clips": [ {"name": "turn", "length": 0.5, "loop": true,
                  "events": [ {"time": 0.4, "function": "B"}, {"time": 0.1, "function": "A", "string": "x", "float": 2, "int": 3} ],
                  "rotation": [ {"time": 0.5, "value": 90}, {"time": 0, "value": 0} ] } ],
      "layers": [ { "name": "Base", "defaultState": "turn",
        "states": [ {"name": "off"}, {"name": "turn", "clip": "turn", "speed": 2, "speedParameter": "SpeedMultiplier"} ],
        "transitions": [ {"from": "AnyState", "to": "off", "conditions": [ {"parameter": "isFireOn", "mode": "IfNot"} ]},
                         {"from": "turn", "to": "off", "conditions": [ {"parameter": "Step", "mode": "Greater", "threshold": 3} ],
                          "hasExitTime": true, "exitTime": 0.75, "duration": 0.2} ] } ] })");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_TRUE(c->parameters[1].defaultBool);
    EXPECT_FLOAT_EQ(c->parameters[2].defaultFloat, 1.5f);
    EXPECT_EQ(c->parameters[3].defaultInt, 2);

    ASSERT_EQ(c->animationClips.size(), 1u);
    const AnimationClip& clip = c->animationClips[0];
    EXPECT_FLOAT_EQ(clip.length, 0.5f);
    EXPECT_TRUE(clip.loop);
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].functionName, "A") << "events are kept in time order";
    EXPECT_EQ(clip.events[0].stringParameter, "x");
    EXPECT_EQ(clip.events[0].intParameter, 3);
    // The keys are 0 degrees at 0 s and 90 at 0.5 s, so 0.25 s lies halfway and gives 45. The text
    // lists the later key first.
    EXPECT_FLOAT_EQ(*clip.Sample(0.25f).rotation, 45.0f) << "keys are sorted by time";

    ASSERT_EQ(c->layers.size(), 1u);
    const Controller::Layer& layer = c->layers[0];
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_EQ(layer.states[0].clip, -1) << "a state without a clip is an empty state";
    EXPECT_EQ(layer.states[1].speedParameter, 2);
    ASSERT_EQ(layer.transitions.size(), 2u);
    EXPECT_EQ(layer.transitions[0].from, Controller::kAnyState);
    EXPECT_EQ(layer.transitions[1].conditions[0].mode, Controller::ConditionMode::Greater);
    EXPECT_FLOAT_EQ(layer.transitions[1].exitTime, 0.75f);
    EXPECT_FLOAT_EQ(layer.transitions[1].duration, 0.2f);
}

// One faulty controller. clips, states and transitions hold the contents of JSON arrays without
// the brackets, so an empty string means an empty array. logged is the message after the common
// prefix with the controller's path, and check inspects what the loader put in place of the bad
// part.
struct BadDataCase {
    const char* name;
    const char* clips;
    const char* states;
    const char* transitions;
    const char* defaultState;
    const char* logged;
    std::function<void(const Controller&)> check;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in its output
    // instead of the raw bytes of the struct.
    friend void PrintTo(const BadDataCase& c, std::ostream* os) { *os << c.name; }
};

class BadControllerTest : public ::testing::TestWithParam<BadDataCase> {};

TEST_P(BadControllerTest, IsLoggedAndFallsBack) {
    const BadDataCase& c = GetParam();
    // The parameter list is fixed, a trigger "go" and an int "n", so a case can only refer to
    // these two or to a name that is meant to be missing.
    std::string text = std::string(R"({ "parameters": [ {"name": "go", "type": "trigger"}, {"name": "n", "type": "int"} ],
      "clips": [ )") + c.clips + R"( ],
      "layers": [ { "name": "Base", "defaultState": ")" + c.defaultState + R"(",
                    "states": [ )" + c.states + R"( ], "transitions": [ )" + c.transitions + " ] } ] }";
    LogCapture log;
    auto controller = Controller::FromJson("Animations/Bad", text);
    // A bad part does not fail the whole load; the controller must still come back, with its layer
    // in place, because the checks index layers[0].
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.Contains(std::string("AnimatorController: Animations/Bad: ") + c.logged)) << c.logged;
    ASSERT_EQ(controller->layers.size(), 1u);
    c.check(*controller);
}

// The valid parts that cases reuse, so that each case has just one fault. State B has no clip,
// which is allowed and logs nothing.
const char* kClip = R"({"name": "c", "length": 1})";
const char* kStates = R"({"name": "A", "clip": "c"}, {"name": "B"})";

// Repairs keep the part with a usable value: a length of 0 becomes 1 s, and an event at 3 s in a 1
// s clip moves to 1 s. Faulty transitions are dropped instead. The last lambda turns case names
// into test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(
        BadDataCase{"ZeroLengthClip", R"({"name": "c", "length": 0})", kStates, "", "A",
                    "clip 'c' needs a length above 0; 1 s used",
                    [](const Controller& c) { EXPECT_FLOAT_EQ(c.animationClips[0].length, 1.0f); }},
        BadDataCase{"EventOutsideClip", R"({"name": "c", "length": 1, "events": [ {"time": 3, "function": "F"} ]})", kStates, "",
                    "A", "event 'F' of clip 'c' lies outside the clip",
                    [](const Controller& c) { EXPECT_FLOAT_EQ(c.animationClips[0].events[0].time, 1.0f); }},
        BadDataCase{"MissingClip", kClip, R"({"name": "A", "clip": "gone"})", "", "A", "state 'A' names no clip 'gone'",
                    [](const Controller& c) { EXPECT_EQ(c.layers[0].states[0].clip, -1); }},
        BadDataCase{"MissingDefaultState", kClip, kStates, "", "Z", "layer 'Base' names no default state 'Z'; 'A' used",
                    [](const Controller& c) { EXPECT_EQ(c.layers[0].defaultState, 0); }},
        BadDataCase{"TransitionToMissingState", kClip, kStates, R"({"from": "A", "to": "Q", "conditions": [{"parameter": "go"}]})",
                    "A", "transition 'A' -> 'Q' names a missing state",
                    [](const Controller& c) { EXPECT_TRUE(c.layers[0].transitions.empty()); }},
        BadDataCase{"UnknownParameter", kClip, kStates, R"({"from": "A", "to": "B", "conditions": [{"parameter": "stop"}]})",
                    "A", "transition 'A' -> 'B': no parameter 'stop'",
                    [](const Controller& c) { EXPECT_TRUE(c.layers[0].transitions.empty()); }},
        BadDataCase{"ModeDoesNotSuitParameter", kClip, kStates,
                    R"({"from": "A", "to": "B", "conditions": [{"parameter": "go", "mode": "Greater"}]})", "A",
                    "transition 'A' -> 'B': mode 'Greater' does not suit parameter 'go'",
                    [](const Controller& c) { EXPECT_TRUE(c.layers[0].transitions.empty()); }},
        BadDataCase{"TransitionThatWouldAlwaysFire", kClip, kStates, R"({"from": "AnyState", "to": "B"})", "A",
                    "transition 'AnyState' -> 'B' has neither conditions nor exit time",
                    [](const Controller& c) { EXPECT_TRUE(c.layers[0].transitions.empty()); }},
        BadDataCase{"DuplicateState", kClip, R"({"name": "A"}, {"name": "A", "clip": "c"})", "", "A",
                    "state 'A' is given twice",
                    [](const Controller& c) {
                        // The second "A" has a clip and the first has none, so a clip of -1 shows
                        // which one was kept. The assertion returns from this lambda only, which
                        // is enough to protect the index below.
                        ASSERT_EQ(c.layers[0].states.size(), 1u);
                        EXPECT_EQ(c.layers[0].states[0].clip, -1) << "the first one stays";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The one failure that gives null: with no JSON object there is nothing to repair.
TEST(AnimatorControllerTest, TextThatIsNoObjectGivesNone) {
    LogCapture log;
    EXPECT_EQ(Controller::FromJson("Animations/Broken", "{ not json"), nullptr);
    EXPECT_TRUE(log.Contains("AnimatorController: Animations/Broken is not a JSON object"));
}

class ControllerResourceTest : public RuntimeFixture {};

TEST_F(ControllerResourceTest, LoadsByPathOnceAndAZeroLengthClipStillPlays) {
    // Parameters, transitions and the layer's name are left out, so this also shows that they are
    // optional.
    Assets().Add("Animations/Spoon", R"({ "clips": [ {"name": "spin", "length": 0, "loop": true} ],
      "layers": [ {"defaultState": "spin", "states": [ {"name": "spin", "clip": "spin"} ] } ] })");
    LogCapture log;
    const Controller* c = Resources::Load<Controller>("Animations/Spoon");
    ASSERT_NE(c, nullptr);
    // The same pointer comes back, and the single error below confirms that the text was not
    // parsed again, since each parse would report the zero length.
    EXPECT_EQ(Resources::Load<Controller>("Animations/Spoon"), c);
    EXPECT_EQ(log.ErrorCount(), 1);

    GameObject* go = GameObject::Create("Spoon");
    Animator* anim = go->AddComponent<Animator>();
    anim->SetController(c);
    Frames(5);
    // Five frames of 0.1 s are 0.5 s, half of the 1 s that replaced the zero length.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).length, 1.0f);
}

}  // namespace
