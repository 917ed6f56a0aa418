/*
 * Builds an AnimatorController from JSON text and answers name lookups on it. FromJson parses the
 * text and gives the root to a Reader, which fills the controller list by list: parameters, clips,
 * then layers, with the states of a layer read before its transitions. States, transitions and
 * conditions refer to other entries by index, found by name in what has been read so far, so this
 * order matters and reordering a list later would break those links. Bad entries are logged and
 * then dropped or corrected, and loading goes on.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
using Controller = AnimatorController;

// Initializing this constant runs the registration before the program's own code asks for
// resources; the bool only gives the lambda something to initialize.
const bool kRegistered = [] {
    Resources::RegisterType<AnimatorController>(
        [](const std::string& path, const std::string& text) { return AnimatorController::FromJson(path, text); });
    return true;
}();

// Reads one controller text, logging every entry it has to leave out or correct.
class Reader {
public:
    // Keeps a reference, so the controller must outlive the reader. FromJson uses a temporary
    // Reader for a single Read.
    explicit Reader(Controller& c) : c(c) {}

    // ReadState looks up clips and parameters and ReadCondition looks up parameters, so layers
    // come last. A controller left without layers is only logged, and the caller still receives
    // it.
    void Read(const Json& root) {
        for (const Json& p : List(root, "parameters")) ReadParameter(p);
        for (const Json& clip : List(root, "clips")) ReadClip(clip);
        for (const Json& layer : List(root, "layers")) ReadLayer(layer);
        if (c.layers.empty()) Complain("has no layer with states");
    }

private:
    void Complain(const std::string& what) const { Log::Error("AnimatorController: " + c.path + ": " + what); }

    // Returns a reference into the document, or to a shared empty array, so callers can loop
    // without a copy or a null check. A missing key is silent, as lists are optional; a value of
    // the wrong type is logged. The contains test must precede o[key], because reading a missing
    // key of a const object is undefined in nlohmann.
    const Json& List(const Json& o, const char* key) const {
        static const Json empty = Json::array();
        if (!o.is_object() || !o.contains(key)) return empty;
        if (!o[key].is_array()) {
            Complain(std::string("'") + key + "' should be a list");
            return empty;
        }
        return o[key];
    }

    // A missing key and a value of the wrong type both give an empty text, so callers that require
    // a name need only test for empty.
    std::string Text(const Json& o, const char* key) const {
        if (!o.contains(key)) return "";
        if (!o[key].is_string()) {
            Complain(std::string("'") + key + "' should be a text");
            return "";
        }
        return o[key].get<std::string>();
    }

    // Whole numbers are accepted as well as fractions, so 2 and 2.0 read the same.
    float Number(const Json& o, const char* key, float fallback) const {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_number()) {
            Complain(std::string("'") + key + "' should be a number");
            return fallback;
        }
        return o[key].get<float>();
    }

    bool Flag(const Json& o, const char* key, bool fallback) const {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_boolean()) {
            Complain(std::string("'") + key + "' should be true or false");
            return fallback;
        }
        return o[key].get<bool>();
    }

    // Checks name, duplicates and type before the push, so a rejected parameter leaves no trace in
    // the list and the indices of the others stay dense. For a name given twice the first entry
    // wins.
    void ReadParameter(const Json& p) {
        if (!p.is_object()) return Complain("a parameter should be an object");
        Controller::Parameter param;
        param.name = Text(p, "name");
        std::string type = Text(p, "type");
        if (param.name.empty()) return Complain("a parameter has no name");
        if (c.FindParameter(param.name) >= 0) return Complain("parameter '" + param.name + "' is given twice");
        if (type == "float") {
            param.type = Controller::ParameterType::Float;
            param.defaultFloat = Number(p, "default", 0.0f);
        } else if (type == "int") {
            param.type = Controller::ParameterType::Int;
            // The number is read as a float and cut toward zero: 2.7 becomes 2 and -2.7 becomes
            // -2.
            param.defaultInt = int(Number(p, "default", 0.0f));
        } else if (type == "bool") {
            param.type = Controller::ParameterType::Bool;
            param.defaultBool = Flag(p, "default", false);
        } else if (type == "trigger") {
            param.type = Controller::ParameterType::Trigger;
        } else {
            return Complain("parameter '" + param.name + "' has unknown type '" + type + "'");
        }
        c.parameters.push_back(param);
    }

    // Reads one key track in T's format. The parse callback gets the JSON value and the target and
    // returns false for a value it cannot take, which drops that key alone. A key without a time
    // sits at 0.
    template <class T, class Parse>
    std::vector<AnimationClip::Key<T>> Keys(const Json& clip, const char* key, Parse parse) const {
        std::vector<AnimationClip::Key<T>> keys;
        for (const Json& k : List(clip, key)) {
            AnimationClip::Key<T> made;
            if (!k.is_object() || !k.contains("value") || !parse(k["value"], made.value)) {
                Complain(std::string("a '") + key + "' key should be {\"time\": t, \"value\": v}");
                continue;
            }
            made.time = Number(k, "time", 0.0f);
            keys.push_back(std::move(made));
        }
        // Keys may be authored in any order. The stable sort leaves keys of equal time in authored
        // order: times 1, 0, 1 become 0, then the first 1, then the second.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        return keys;
    }

    // A single number fills x and y, so 2 gives (2, 2, z); [1, 3] gives (1, 3, z); [1, 3, 5]
    // brings its own z. Other shapes fail.
    static bool ParseVector(const Json& v, Vector3& out, float z) {
        if (v.is_number()) {
            out = {v.get<float>(), v.get<float>(), z};
            return true;
        }
        if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
        // All elements are checked before out is written, since get<float>() throws on a value
        // that is not a number.
        for (const auto& e : v)
            if (!e.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : z};
        return true;
    }

    // The length is settled before the events are read, because their times are clamped against
    // it. A clip without a name or with a name already taken is dropped whole, while a bad event
    // or key costs only itself.
    void ReadClip(const Json& j) {
        if (!j.is_object()) return Complain("a clip should be an object");
        AnimationClip clip;
        clip.name = Text(j, "name");
        if (clip.name.empty()) return Complain("a clip has no name");
        if (c.FindClip(clip.name) >= 0) return Complain("clip '" + clip.name + "' is given twice");
        clip.length = Number(j, "length", 0.0f);
        // A missing length reads as 0 and so ends up here too.
        if (!(clip.length > 0.0f)) {
            Complain("clip '" + clip.name + "' needs a length above 0; 1 s used");
            clip.length = 1.0f;
        }
        clip.loop = Flag(j, "loop", false);
        for (const Json& e : List(j, "events")) {
            if (!e.is_object()) {
                Complain("an event of clip '" + clip.name + "' should be an object");
                continue;
            }
            AnimationEvent event;
            event.functionName = Text(e, "function");
            if (event.functionName.empty()) {
                Complain("an event of clip '" + clip.name + "' names no function");
                continue;
            }
            event.time = Number(e, "time", 0.0f);
            // In a clip of length 2 an event at 2.5 is moved to 2 and one at -1 to 0, so that
            // neither is lost.
            if (event.time < 0.0f || event.time > clip.length) {
                Complain("event '" + event.functionName + "' of clip '" + clip.name + "' lies outside the clip");
                event.time = std::clamp(event.time, 0.0f, clip.length);
            }
            event.stringParameter = Text(e, "string");
            event.floatParameter = Number(e, "float", 0.0f);
            event.intParameter = int(Number(e, "int", 0.0f));
            clip.events.push_back(event);
        }
        // Events that share a time keep their authored order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // The tracks differ in the z used when none is given: 0 adds no offset to a position, 1
        // leaves a scale unchanged.
        clip.position = Keys<Vector3>(j, "position", [](const Json& v, Vector3& out) { return ParseVector(v, out, 0.0f); });
        clip.scale = Keys<Vector3>(j, "scale", [](const Json& v, Vector3& out) { return ParseVector(v, out, 1.0f); });
        // The comma expression stores the number and then yields true, as Keys expects from a
        // parser.
        auto number = [](const Json& v, float& out) { return v.is_number() ? (out = v.get<float>(), true) : false; };
        clip.rotation = Keys<float>(j, "rotation", number);
        clip.alpha = Keys<float>(j, "alpha", number);
        clip.sprite = Keys<std::string>(
            j, "sprite", [](const Json& v, std::string& out) { return v.is_string() ? (out = v.get<std::string>(), true) : false; });
        c.animationClips.push_back(std::move(clip));
    }

    // Adds the state even when its clip or speed parameter cannot be found, because transitions
    // refer to it by name and would be dropped with it. Only a bad or repeated name rejects it.
    // "AnyState" is reserved, since ReadTransition gives that word its own meaning.
    void ReadState(const Json& j, Controller::Layer& layer) {
        if (!j.is_object()) return Complain("a state should be an object");
        Controller::State state;
        state.name = Text(j, "name");
        if (state.name.empty() || state.name == "AnyState") return Complain("a state needs a name other than 'AnyState'");
        if (layer.FindState(state.name) >= 0) return Complain("state '" + state.name + "' is given twice");
        std::string clip = Text(j, "clip");
        // No clip name means an empty state on purpose and is silent; an unknown name also gives
        // -1 but is logged.
        state.clip = clip.empty() ? -1 : c.FindClip(clip);
        if (!clip.empty() && state.clip < 0) Complain("state '" + state.name + "' names no clip '" + clip + "'");
        state.speed = Number(j, "speed", 1.0f);
        // A speed of 0 is allowed.
        if (state.speed < 0.0f) {
            Complain("state '" + state.name + "' has a speed below 0; 1 used");
            state.speed = 1.0f;
        }
        std::string multiplier = Text(j, "speedParameter");
        if (!multiplier.empty()) {
            state.speedParameter = c.FindParameter(multiplier);
            // The index test must come first, as -1 cannot index the list. A parameter of another
            // type was found and has a valid index, so the index is put back to -1 below.
            if (state.speedParameter < 0 || c.parameters[state.speedParameter].type != Controller::ParameterType::Float) {
                Complain("state '" + state.name + "' needs a float parameter '" + multiplier + "' for its speed");
                state.speedParameter = -1;
            }
        }
        for (const Json& b : List(j, "behaviours")) {
            if (b.is_string()) state.behaviours.push_back(b.get<std::string>());
            else Complain("a behaviour of state '" + state.name + "' should be a type name");
        }
        layer.states.push_back(std::move(state));
    }

    // Tells whether a mode makes sense for a parameter type: Equals on a float or Greater on a
    // bool is refused.
    bool ModeFits(Controller::ParameterType type, Controller::ConditionMode mode) const {
        using T = Controller::ParameterType;
        using M = Controller::ConditionMode;
        switch (type) {
            case T::Trigger: return mode == M::If;
            case T::Bool: return mode == M::If || mode == M::IfNot;
            case T::Float: return mode == M::Greater || mode == M::Less;
            case T::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
        }
        return false;
    }

    // Returns false after logging the reason, and out may then be half filled. Complain returns
    // nothing, so the comma form logs first and then yields false.
    bool ReadCondition(const Json& j, Controller::Condition& out, const std::string& where) const {
        static const std::pair<const char*, Controller::ConditionMode> kModes[] = {
            {"If", Controller::ConditionMode::If},           {"IfNot", Controller::ConditionMode::IfNot},
            {"Greater", Controller::ConditionMode::Greater}, {"Less", Controller::ConditionMode::Less},
            {"Equals", Controller::ConditionMode::Equals},   {"NotEqual", Controller::ConditionMode::NotEqual}};
        if (!j.is_object()) return Complain(where + ": a condition should be an object"), false;
        std::string name = Text(j, "parameter");
        out.parameter = c.FindParameter(name);
        if (out.parameter < 0) return Complain(where + ": no parameter '" + name + "'"), false;
        // "If" is the default and suits only bools and triggers, so a number parameter without a
        // mode is refused by ModeFits below.
        std::string mode = j.contains("mode") ? Text(j, "mode") : "If";
        auto found = std::find_if(std::begin(kModes), std::end(kModes), [&](const auto& m) { return mode == m.first; });
        if (found == std::end(kModes)) return Complain(where + ": unknown condition mode '" + mode + "'"), false;
        out.mode = found->second;
        if (!ModeFits(c.parameters[out.parameter].type, out.mode))
            return Complain(where + ": mode '" + mode + "' does not suit parameter '" + name + "'"), false;
        out.threshold = Number(j, "threshold", 0.0f);
        return true;
    }

    // Needs all states of the layer in place, since both ends are looked up by name in it.
    void ReadTransition(const Json& j, Controller::Layer& layer) {
        if (!j.is_object()) return Complain("a transition should be an object");
        std::string from = Text(j, "from");
        std::string to = Text(j, "to");
        std::string where = "transition '" + from + "' -> '" + to + "'";
        Controller::Transition t;
        t.from = from == "AnyState" ? Controller::kAnyState : layer.FindState(from);
        t.to = layer.FindState(to);
        // kAnyState and "not found" are both -1, so t.from alone cannot tell them apart; the text
        // of from has to be checked as well.
        if ((from != "AnyState" && t.from < 0) || t.to < 0) return Complain(where + " names a missing state");
        for (const Json& cond : List(j, "conditions")) {
            Controller::Condition made;
            // One bad condition drops the whole transition. Leaving out just that condition would
            // let the transition be taken on fewer demands than were authored.
            if (!ReadCondition(cond, made, where)) return;
            t.conditions.push_back(made);
        }
        t.hasExitTime = Flag(j, "hasExitTime", false);
        t.exitTime = Number(j, "exitTime", 1.0f);
        if (t.exitTime < 0.0f) {
            Complain(where + ": exit time below 0; 0 used");
            t.exitTime = 0.0f;
        }
        t.duration = Number(j, "duration", 0.0f);
        if (t.duration < 0.0f) {
            Complain(where + ": duration below 0; 0 used");
            t.duration = 0.0f;
        }
        // With neither, nothing would say when to take the transition.
        if (!t.hasExitTime && t.conditions.empty()) return Complain(where + " has neither conditions nor exit time");
        layer.transitions.push_back(std::move(t));
    }

    // The layer is built locally and moved into the controller at the end, so a rejected one adds
    // nothing. Transitions hold indices, not pointers, and survive the move.
    void ReadLayer(const Json& j) {
        if (!j.is_object()) return Complain("a layer should be an object");
        Controller::Layer layer;
        layer.name = Text(j, "name");
        for (const Json& s : List(j, "states")) ReadState(s, layer);
        // Keeps the rule that a stored layer has at least one state, which also lets the fallback
        // below use states[0].
        if (layer.states.empty()) return Complain("layer '" + layer.name + "' has no state");
        std::string fallback = Text(j, "defaultState");
        layer.defaultState = layer.FindState(fallback);
        // A missing default state reads as an empty name, which ReadState never admits, so that
        // case also falls back to the first state.
        if (layer.defaultState < 0) {
            Complain("layer '" + layer.name + "' names no default state '" + fallback + "'; '" + layer.states[0].name +
                     "' used");
            layer.defaultState = 0;
        }
        for (const Json& t : List(j, "transitions")) ReadTransition(t, layer);
        c.layers.push_back(std::move(layer));
    }

    Controller& c;
};

// Linear search for the first exact match, shared by the three Find methods; -1 means none. Any
// element type with a name member works.
template <class List>
int IndexByName(const List& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    return -1;
}

}  // namespace

// With the third argument false, a syntax error gives a discarded value instead of an exception.
// Valid JSON of another kind, such as a list, is refused as well, while {} gives a controller with
// empty lists.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const std::string& path, const std::string& text) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("AnimatorController: " + path + " is not a JSON object");
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    // The path must be set before reading, because Complain puts it in its messages.
    controller->path = path;
    Reader(*controller).Read(root);
    return controller;
}

int AnimatorController::Layer::FindState(const std::string& stateName) const { return IndexByName(states, stateName); }
int AnimatorController::FindParameter(const std::string& name) const { return IndexByName(parameters, name); }
int AnimatorController::FindClip(const std::string& name) const { return IndexByName(animationClips, name); }

// The state must come from this controller, as its index is used unchecked against the upper end.
// The pointer leads into animationClips and is lost if that list is changed.
const AnimationClip* AnimatorController::ClipOf(const State& state) const {
    return state.clip >= 0 ? &animationClips[state.clip] : nullptr;
}

}  // namespace engine
