#pragma once
// The data of a frame animation, shared by every Animator that plays it: parameters, clips and
// layers of states joined by transitions. Loaded as a resource from JSON
// (Resources::Load<AnimatorController>("Animations/Spoon")):
//   { "parameters": [ {"name": "canSpin", "type": "bool", "default": false},
//                     {"name": "Turn", "type": "trigger"} ],      // also "float", "int"
//     "clips": [ {"name": "spin", "length": 2, "loop": true,
//                 "events": [ {"time": 0.5, "function": "StartExtraAnimations",
//                              "string": "", "float": 0, "int": 0} ],
//                 "position": [ {"time": 0, "value": [0, 0]} ], "scale": [...],
//                 "rotation": [ {"time": 0, "value": 90} ], "alpha": [...],
//                 "sprite": [ {"time": 0, "value": "ladle_1"} ] } ],
//     "layers": [ { "name": "Base", "defaultState": "idle",
//                   "states": [ {"name": "idle", "clip": "idle", "speed": 1,
//                                "speedParameter": "SpeedMultiplier",
//                                "behaviours": ["KnifeAnimation"]} ],
//                   "transitions": [ {"from": "idle", "to": "spin",    // "from": "AnyState"
//                                     "conditions": [ {"parameter": "canSpin", "mode": "If"} ],
//                                     "hasExitTime": false, "exitTime": 1, "duration": 0.1} ] } ] }
// Condition modes: "If", "IfNot" (bools, triggers take "If" only), "Greater", "Less" (numbers),
// "Equals", "NotEqual" (ints), against "threshold". Bad entries are logged and left out.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    static constexpr int kAnyState = -1;

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = 0;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = kAnyState;  // a state of the layer, or kAnyState
        int to = 0;
        std::vector<Condition> conditions;
        // With an exit time the transition is only taken when the source's normalized time
        // reaches exitTime; below 1 that point comes back on every pass.
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;  // seconds of cross-fade; the source stays current meanwhile
    };
    struct State {
        std::string name;
        int clip = -1;  // none: an empty state of 1 s
        float speed = 1.0f;
        int speedParameter = -1;  // a float parameter multiplying the speed, or none
        std::vector<std::string> behaviours;  // StateMachineBehaviour type names
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;  // in authored order

        int FindState(const std::string& stateName) const;
    };

    std::string path;
    std::vector<Parameter> parameters;
    std::vector<AnimationClip> animationClips;
    std::vector<Layer> layers;  // each with at least one state

    // None (logged) when the text is not a JSON object.
    static std::unique_ptr<AnimatorController> FromJson(const std::string& path, const std::string& text);

    int FindParameter(const std::string& name) const;
    int FindClip(const std::string& name) const;
    const AnimationClip* ClipOf(const State& state) const;
};

}  // namespace engine
