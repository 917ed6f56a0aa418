/*
 * Runs the layers of a controller as small state machines. Update turns the frame's delta into a
 * Step, which moves each layer's playbacks, fires clip events and starts or finishes transitions;
 * ApplyPose then samples the playing clips and writes the merged result. Parameter setters store
 * values that a later Step reads when it picks transitions. Clip events and state callbacks may
 * call back into the Animator and change what it is playing, so such changes bump generation, and
 * code that has called out compares its saved number before it goes on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"

namespace engine {

REGISTER_COMPONENT(Animator);

namespace {

// A looped clip shorter than a frame fires its events for this many passes per step at most.
constexpr long long kMaxPassesPerStep = 64;

const char* TypeName(AnimatorController::ParameterType type) {
    switch (type) {
        case AnimatorController::ParameterType::Float: return "float";
        case AnimatorController::ParameterType::Int: return "int";
        case AnimatorController::ParameterType::Bool: return "bool";
        case AnimatorController::ParameterType::Trigger: return "trigger";
    }
    return "?";
}

template <class T>
std::optional<T> Mix(const std::optional<T>& a, const std::optional<T>& b, float w) {
    // A property keyed in just one of the two clips is taken whole, not faded: an alpha of 0.4 in
    // the source alone stays 0.4 through the transition.
    if (a && b) return *a + (*b - *a) * w;
    return a ? a : b;
}

// The pose part way (w) from a source clip's pose to a destination's.
AnimationClip::Pose Blend(const AnimationClip::Pose& a, const AnimationClip::Pose& b, float w) {
    AnimationClip::Pose out;
    out.position = Mix(a.position, b.position, w);
    out.scale = Mix(a.scale, b.scale, w);
    out.rotation = Mix(a.rotation, b.rotation, w);
    out.alpha = Mix(a.alpha, b.alpha, w);
    // Names cannot be mixed, so the sprite switches half way: w = 0.49 shows the source's, w = 0.5
    // the destination's. If that side has none, the other side's is used.
    const auto& first = w < 0.5f ? a.sprite : b.sprite;
    out.sprite = first ? first : (w < 0.5f ? b.sprite : a.sprite);
    return out;
}

// Works property by property, so a later layer replaces just what it animates and the rest of the
// earlier layers shows through.
void Overlay(AnimationClip::Pose& base, const AnimationClip::Pose& top) {
    if (top.position) base.position = top.position;
    if (top.scale) base.scale = top.scale;
    if (top.rotation) base.rotation = top.rotation;
    if (top.alpha) base.alpha = top.alpha;
    if (top.sprite) base.sprite = top.sprite;
}

// Whether normalized time reaches an exit point between before and after; an exit point
// below 1 comes back on every pass.
bool Reached(float exitTime, float before, float after, bool fresh) {
    double point = exitTime;
    if (exitTime < 1.0f) {
        // Moves the point to the first pass not yet behind: exit 0.75 with before 1.9 gives 0.75 +
        // ceil(1.15) = 2.75, reached if after is 2.8. An exit time of 1 or more is not moved, so
        // it is met in the one step that crosses it.
        point += std::max(0.0, std::ceil(double(before) - exitTime));
        // A point exactly at before was already counted by the step that ended there, so the next
        // pass is meant; a fresh state has had no such step.
        if (!fresh && point <= before) point += 1.0;
    }
    return (fresh ? point >= before : point > before) && point <= after;
}

}  // namespace

std::string Animator::Who() const { return "Animator: '" + gameObject().name + "': "; }

void Animator::Configure(const FieldReader& fields) {
    std::string path;
    // A path that loads nothing is still handed on as null, which removes the controller set
    // before.
    if (fields.Read("controller", path)) {
        const AnimatorController* c = Resources::Load<AnimatorController>(path);
        if (!c) Log::Error("Animator: " + fields.Source() + ": no controller '" + path + "'");
        SetController(c);
    }
    float value = 1.0f;
    if (fields.Read("speed", value)) SetSpeed(value);
    std::string mode;
    if (fields.Read("updateMode", mode)) {
        if (mode == "Normal") updateMode = UpdateMode::Normal;
        else if (mode == "UnscaledTime") updateMode = UpdateMode::UnscaledTime;
        else Log::Error("Animator: " + fields.Source() + ": unknown update mode '" + mode + "'");
    }
}

void Animator::OnEnable() {
    // Set before the callbacks run, because Play and AddStateBehaviour called from an OnStateEnter
    // check it to decide whether to run callbacks of their own.
    live = true;
    EnterAll();
}

void Animator::OnDisable() {
    // The exits need the playing states, so the reset comes last. It also bumps generation, which
    // ends a Step whose callback disabled this Animator.
    ExitAll();
    live = false;
    ResetToDefaults();
}

void Animator::SetController(const AnimatorController* c) {
    // The old states must be exited before Load destroys their behaviours, including those
    // attached with AddStateBehaviour. When not live, entering the new default states waits for
    // OnEnable.
    if (live) ExitAll();
    Load(c);
    if (live) EnterAll();
}

void Animator::Load(const AnimatorController* c) {
    // Needed here as well as in ResetToDefaults: with no controller the method returns early, and
    // a Step in progress must still notice that its layers are gone.
    ++generation;
    controller = c;
    layers.clear();
    behavioursMade = false;
    if (!controller) return;
    layers.resize(controller->layers.size());
    for (size_t li = 0; li < layers.size(); ++li) layers[li].behaviours.resize(controller->layers[li].states.size());
    ResetToDefaults();
}

// Templates never play, so the behaviours named in data are made when first enabled.
void Animator::MakeBehaviours() {
    if (behavioursMade || !controller) return;
    // Stays set through disabling and enabling, so the same behaviour objects are kept and an
    // unknown type is logged once per loaded controller.
    behavioursMade = true;
    for (size_t li = 0; li < layers.size(); ++li) {
        const auto& states = controller->layers[li].states;
        for (size_t s = 0; s < states.size(); ++s) {
            std::vector<std::unique_ptr<StateMachineBehaviour>> made;
            for (const std::string& type : states[s].behaviours) {
                if (auto behaviour = StateMachineBehaviour::Create(type)) made.push_back(std::move(behaviour));
                else Log::Error(Who() + "state '" + states[s].name + "' names an unknown behaviour '" + type + "'");
            }
            auto& list = layers[li].behaviours[s];
            // Behaviours named in the data go in front, so they are called before those attached
            // by code earlier.
            list.insert(list.begin(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
        }
    }
}

void Animator::ResetToDefaults() {
    ++generation;
    values.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters) values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (size_t li = 0; li < layers.size(); ++li) {
        LayerRun& run = layers[li];
        // Marked fresh so that events at time 0 are due in the first step. The transform and the
        // animated properties keep their last values until the next ApplyPose.
        run.current = {controller->layers[li].defaultState, 0.0, true};
        run.inTransition = false;
        run.transition = -1;
        run.transitionTime = 0.0f;
    }
}

void Animator::EnterAll() {
    MakeBehaviours();
    unsigned gen = ++generation;
    for (size_t li = 0; li < layers.size(); ++li) {
        CallEnter(int(li), layers[li].current);
        if (gen != generation) return;
    }
}

void Animator::ExitAll() {
    unsigned gen = ++generation;
    for (size_t li = 0; li < layers.size(); ++li) {
        LayerRun& run = layers[li];
        // Copied because an exit callback may load another controller and so destroy the layer
        // that run refers to.
        Playback from = run.current;
        Playback to = run.next;
        bool crossing = run.inTransition;
        CallExit(int(li), from);
        if (gen != generation) return;
        if (crossing) CallExit(int(li), to);
        if (gen != generation) return;
    }
}

void Animator::CallEnter(int layer, const Playback& playback) {
    AnimatorStateInfo info = InfoOf(layer, playback);
    // A callback may attach behaviours or swap the controller, which can replace the list, so it
    // is looked up and its bounds are checked again on every turn. The info is taken once, so each
    // behaviour gets the same snapshot.
    for (size_t i = 0;; ++i) {
        if (size_t(layer) >= layers.size() || size_t(playback.state) >= layers[layer].behaviours.size()) return;
        const auto& list = layers[layer].behaviours[playback.state];
        if (i >= list.size()) return;
        list[i]->OnStateEnter(*this, info, layer);
    }
}

void Animator::CallExit(int layer, const Playback& playback) {
    // Callers pass a copy of the playback, so the info tells how far the leaving state had got
    // even when the layer already plays another one.
    AnimatorStateInfo info = InfoOf(layer, playback);
    for (size_t i = 0;; ++i) {
        if (size_t(layer) >= layers.size() || size_t(playback.state) >= layers[layer].behaviours.size()) return;
        const auto& list = layers[layer].behaviours[playback.state];
        if (i >= list.size()) return;
        list[i]->OnStateExit(*this, info, layer);
    }
}

void Animator::Update() {
    if (!controller) return;
    float delta = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    float dt = delta * playbackSpeed;
    if (dt > 0.0f) Step(dt);
    // Runs even when no time passed, so a jump by Play shows while the speed is 0. If a callback
    // removed the controller during Step, there are no layers left and this clears the animated
    // properties.
    ApplyPose();
}

void Animator::Step(float dt) {
    unsigned gen = generation;
    for (size_t i = 0; i < layers.size(); ++i) {
        const int li = int(i);
        // Both this and fresh must be read before Advance overwrites them; together with after
        // they bound the stretch in which an exit time can be met.
        float before = float(layers[li].current.time / LengthOf(li, layers[li].current));
        bool fresh = layers[li].current.fresh;
        if (!Advance(li, false, dt, gen)) return;
        // Both states keep playing at their own rates while the transition's clock runs on plain
        // dt: a duration of 0.25 with steps of 0.1 finishes in the third step after its start.
        if (layers[li].inTransition) {
            if (!Advance(li, true, dt, gen)) return;
            LayerRun& run = layers[li];
            run.transitionTime += dt;
            if (run.transitionTime >= controller->layers[li].transitions[run.transition].duration &&
                !FinishTransition(li, gen))
                return;
            // A layer thus finishes or starts at most one transition per step, and nothing is
            // picked while one runs.
            continue;
        }
        float after = float(layers[li].current.time / LengthOf(li, layers[li].current));
        int transition = PickTransition(li, before, after, fresh);
        if (transition >= 0 && !StartTransition(li, transition, gen)) return;
    }
}

bool Animator::Advance(int layer, bool next, float dt, unsigned gen) {
    Playback& pb = next ? layers[layer].next : layers[layer].current;
    const AnimationClip* clip = controller->ClipOf(StateOf(layer, pb));
    const double length = LengthOf(layer, pb);
    const double before = pb.time;
    const double after = before + double(dt) * RateOf(StateOf(layer, pb));
    const bool fresh = pb.fresh;
    // Written before any event goes out, so receivers that ask for the state info see the new
    // time. pb is not touched afterwards, since a receiver may have replaced the layers.
    pb.time = after;
    pb.fresh = false;
    if (!clip || clip->events.empty()) return true;

    // The window leaves out its start and includes its end, so an event on the border of two steps
    // fires once. A fresh playback includes the start too.
    auto due = [&](double t) { return (fresh ? t >= before : t > before) && t <= after; };
    long long firstPass = 0;
    long long lastPass = 0;
    if (clip->loop) {
        // With length 0.5, before 0.4 and after 1.2, passes 0 to 2 are looked at, and an event at
        // 0.1 fires twice, at 0.6 and 1.1. Beyond the cap the oldest passes are dropped.
        firstPass = (long long)std::floor(before / length);
        lastPass = (long long)std::floor(after / length);
        firstPass = std::max(firstPass, lastPass - kMaxPassesPerStep + 1);
    }
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < clip->events.size(); ++i) {
            if (!due(double(pass) * length + clip->events[i].time)) continue;
            AnimationEvent event = clip->events[i];
            Dispatch(event);
            // The playing states changed, so the remaining events of this clip and the rest of the
            // step are given up.
            if (gen != generation) return false;
        }
    }
    return true;
}

int Animator::PickTransition(int layer, float before, float after, bool fresh) const {
    const auto& transitions = controller->layers[layer].transitions;
    const int current = layers[layer].current.state;
    for (bool fromAny : {true, false}) {
        for (size_t i = 0; i < transitions.size(); ++i) {
            const auto& t = transitions[i];
            if (t.from != (fromAny ? AnimatorController::kAnyState : current)) continue;
            // Without this, an AnyState transition whose condition stays true would restart its
            // own target in every step.
            if (fromAny && t.to == current) continue;
            if (t.hasExitTime && !Reached(t.exitTime, before, after, fresh)) continue;
            // An empty condition list holds, so a transition with neither conditions nor an exit
            // time is taken at once.
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); }))
                continue;
            return int(i);
        }
    }
    return -1;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    using Mode = AnimatorController::ConditionMode;
    // values runs parallel to the controller's parameters, so a condition's index serves for both.
    // Triggers share the bool field, which is why If covers them too.
    const Value& v = values[c.parameter];
    const bool isFloat = controller->parameters[c.parameter].type == Type::Float;
    switch (c.mode) {
        case Mode::If: return v.b;
        case Mode::IfNot: return !v.b;
        case Mode::Greater: return isFloat ? v.f > c.threshold : float(v.i) > c.threshold;
        case Mode::Less: return isFloat ? v.f < c.threshold : float(v.i) < c.threshold;
        // The threshold is cut to a whole number: 3.0 compares as 3.
        case Mode::Equals: return v.i == int(c.threshold);
        case Mode::NotEqual: return v.i != int(c.threshold);
    }
    return false;
}

// Takes gen by reference because it bumps generation itself: the caller gets the new number and
// can go on with the next layers. False means that a callback changed the playing states.
bool Animator::StartTransition(int layer, int index, unsigned& gen) {
    const auto& t = controller->layers[layer].transitions[index];
    // Cleared before the callbacks, so a trigger set again inside one survives. Parameters are
    // shared by the layers, so a later layer no longer sees the trigger in this step.
    for (const auto& c : t.conditions)
        if (controller->parameters[c.parameter].type == Type::Trigger) values[c.parameter].b = false;
    LayerRun& run = layers[layer];
    const Playback destination{t.to, 0.0, true};
    gen = ++generation;
    if (t.duration <= 0.0f) {
        const Playback from = run.current;
        // Replaced before the callbacks: an OnStateExit that queries the Animator sees the new
        // state, while its info argument describes the old one.
        run.current = destination;
        CallExit(layer, from);
        if (gen != generation) return false;
        CallEnter(layer, destination);
        return gen == generation;
    }
    // The source stays current and keeps playing; its exit callback waits for FinishTransition.
    run.next = destination;
    run.inTransition = true;
    run.transition = index;
    run.transitionTime = 0.0f;
    CallEnter(layer, destination);
    return gen == generation;
}

bool Animator::FinishTransition(int layer, unsigned& gen) {
    LayerRun& run = layers[layer];
    const Playback from = run.current;
    // The destination keeps the time it gathered during the transition, and its enter callback
    // already ran in StartTransition, so just the source's exit remains.
    run.current = run.next;
    run.inTransition = false;
    run.transition = -1;
    gen = ++generation;
    CallExit(layer, from);
    return gen == generation;
}

void Animator::Dispatch(const AnimationEvent& event) {
    // Receivers are collected first and each reference is tested right before its call, as an
    // earlier receiver may alter the object's components. All that remain get the event, even if
    // one of them changes the playing states.
    std::vector<Ref<IAnimationEventReceiver>> receivers;
    for (IAnimationEventReceiver* r : gameObject().GetComponents<IAnimationEventReceiver>()) receivers.emplace_back(r);
    if (receivers.empty()) {
        Log::Error(Who() + "no component receives event '" + event.functionName + "'");
        return;
    }
    for (const auto& r : receivers)
        if (r) r->OnAnimationEvent(event);
}

void Animator::ApplyPose() {
    AnimationClip::Pose pose;
    for (size_t li = 0; li < layers.size(); ++li) {
        const LayerRun& run = layers[li];
        AnimationClip::Pose layerPose = PoseOf(int(li), run.current);
        if (run.inTransition) {
            // Never 0 here, because a transition without duration is completed in StartTransition
            // and does not set inTransition. At 0.1 s of 0.4 s the weight is 0.25.
            float duration = controller->layers[li].transitions[run.transition].duration;
            layerPose = Blend(layerPose, PoseOf(int(li), run.next), std::min(1.0f, run.transitionTime / duration));
        }
        Overlay(pose, layerPose);
    }
    if (pose.position) transform().localPosition = *pose.position;
    if (pose.scale) transform().localScale = *pose.scale;
    if (pose.rotation) transform().localRotationZ = *pose.rotation;
    // Assigned even when empty, so an override ends with the state that keyed it. The transform,
    // by contrast, keeps the last value written.
    properties.alpha = pose.alpha;
    properties.sprite = pose.sprite;
}

AnimationClip::Pose Animator::PoseOf(int layer, const Playback& pb) const {
    const AnimationClip* clip = controller->ClipOf(StateOf(layer, pb));
    if (!clip || !clip->HasKeys()) return {};
    // Playback time runs on past the clip's end: at 2.5 s a looped clip of 1 s is sampled at 0.5,
    // one that does not loop stays at 1.
    double t = clip->loop ? std::fmod(pb.time, double(clip->length)) : std::min(pb.time, double(clip->length));
    return clip->Sample(float(t));
}

const AnimatorController::State& Animator::StateOf(int layer, const Playback& pb) const {
    return controller->layers[layer].states[pb.state];
}

double Animator::LengthOf(int layer, const Playback& pb) const {
    const AnimationClip* clip = controller->ClipOf(StateOf(layer, pb));
    // A state without a clip counts as 1 second long, so its normalized time and exit times still
    // work.
    return clip ? clip->length : 1.0;
}

double Animator::RateOf(const AnimatorController::State& state) const {
    double multiplier = state.speedParameter >= 0 ? values[state.speedParameter].f : 1.0;
    // Held at 0 or above because Advance and Reached rely on time not running backwards. Speed 2
    // with a parameter of 0.5 gives a rate of 1.
    return std::max(0.0, double(state.speed) * multiplier);
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& pb) const {
    const auto& state = StateOf(layer, pb);
    const AnimationClip* clip = controller->ClipOf(state);
    AnimatorStateInfo info;
    info.name = state.name;
    info.length = float(LengthOf(layer, pb));
    // Not wrapped for loops: 2.5 means half way through the third pass.
    info.normalizedTime = float(pb.time / LengthOf(layer, pb));
    info.speed = state.speed;
    info.speedMultiplier = state.speedParameter >= 0 ? values[state.speedParameter].f : 1.0f;
    info.loop = clip && clip->loop;
    return info;
}

void Animator::SetSpeed(float value) {
    if (value < 0.0f) {
        Log::Error(Who() + "speed " + std::to_string(value) + " is below 0; 0 used");
        value = 0.0f;
    }
    playbackSpeed = value;
}

bool Animator::CheckLayer(int layer, const char* operation) const {
    // Having no controller is a normal state and fails quietly; a wrong layer number is logged.
    if (!controller) return false;
    if (layer >= 0 && size_t(layer) < layers.size()) return true;
    Log::Error(Who() + operation + ": no layer " + std::to_string(layer));
    return false;
}

Animator::Value* Animator::Find(const std::string& name, Type type, const char* operation) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(name, type, operation));
}

const Animator::Value* Animator::Find(const std::string& name, Type type, const char* operation) const {
    if (!controller) return nullptr;
    int index = controller->FindParameter(name);
    if (index < 0) {
        Log::Error(Who() + operation + ": no parameter '" + name + "'");
        return nullptr;
    }
    if (controller->parameters[index].type != type) {
        Log::Error(Who() + operation + ": parameter '" + name + "' is not a " + TypeName(type));
        return nullptr;
    }
    // Points into values, which ResetToDefaults rebuilds, so callers use it at once and do not
    // keep it.
    return &values[index];
}

void Animator::SetTrigger(const std::string& name) {
    // Stays set until a transition consumes it, ResetTrigger clears it or the parameters return to
    // their defaults.
    if (Value* v = Find(name, Type::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, Type::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, Type::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Find(name, Type::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, Type::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = Find(name, Type::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, Type::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Find(name, Type::Int, "GetInteger");
    return v ? v->i : 0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play")) return;
    int state = controller->layers[layer].FindState(stateName);
    if (state < 0) {
        Log::Error(Who() + "Play: no state '" + stateName + "'");
        return;
    }
    LayerRun& run = layers[layer];
    const Playback from = run.current;
    const Playback to = run.next;
    const bool crossing = run.inTransition;
    run.current = {state, 0.0, true};
    // The state is stored first because its clip gives the length: 0.5 in a clip of 2 s starts at
    // 1 s. Being fresh, it still fires an event at exactly that moment, but none before it.
    run.current.time = std::max(0.0f, normalizedTime) * LengthOf(layer, run.current);
    run.inTransition = false;
    run.transition = -1;
    const Playback entered = run.current;
    unsigned gen = ++generation;
    // While disabled the jump is just recorded, and OnEnable then enters this state instead of the
    // default one.
    if (!live) return;
    CallExit(layer, from);
    if (gen != generation) return;
    if (crossing) CallExit(layer, to);
    if (gen != generation) return;
    CallEnter(layer, entered);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    return InfoOf(layer, layers[layer].current);
}

bool Animator::IsInTransition(int layer) const { return CheckLayer(layer, "IsInTransition") && layers[layer].inTransition; }

void Animator::AddStateBehaviour(const std::string& stateName, std::unique_ptr<StateMachineBehaviour> behaviour,
                                 int layer) {
    if (!behaviour || !CheckLayer(layer, "AddStateBehaviour")) return;
    int state = controller->layers[layer].FindState(stateName);
    if (state < 0) {
        Log::Error(Who() + "AddStateBehaviour: no state '" + stateName + "'");
        return;
    }
    // Kept as a plain pointer because the list owns the behaviour after the move.
    StateMachineBehaviour* added = behaviour.get();
    layers[layer].behaviours[state].push_back(std::move(behaviour));
    const LayerRun& run = layers[layer];
    // EnterAll will call it when the Animator is enabled, if its state is the one then playing.
    if (!live) return;
    if (run.current.state == state) added->OnStateEnter(*this, InfoOf(layer, run.current), layer);
    else if (run.inTransition && run.next.state == state) added->OnStateEnter(*this, InfoOf(layer, run.next), layer);
}

}  // namespace engine
