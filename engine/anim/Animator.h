#pragma once
// Plays an AnimatorController on its object. Advances in the Update phase by the frame's game
// delta (real delta with UpdateMode::UnscaledTime) times speed(); a frame with no time to
// advance changes nothing. Each step: the playing states advance and fire their clip events,
// a running transition moves on, then (when none runs) the first transition whose exit time
// and conditions hold starts: those from AnyState first, then the current state's, in order.
// Taking a transition consumes the triggers of its conditions.
//
// Clip events go to every component on this object that implements IAnimationEventReceiver.
// State callbacks (StateMachineBehaviour): a state's OnStateEnter runs when it starts playing
// and OnStateExit when it stops; when both happen at once (Play, a transition of no duration)
// the old state's exit runs first. Disabling the Animator exits its states and returns its
// parameters and states to their defaults; enabling it enters the default states again.
// Keyed properties are written to the transform and to animatedProperties() each Update.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    UpdateMode updateMode = UpdateMode::Normal;

    // Authored fields: "controller" (resource path), "speed", "updateMode" ("Normal", "UnscaledTime").
    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The controller stays owned by Resources. None: the Animator does nothing.
    void SetController(const AnimatorController* controller);
    const AnimatorController* runtimeAnimatorController() const { return controller; }

    float speed() const { return playbackSpeed; }
    void SetSpeed(float value);  // below 0 is logged and read as 0

    // An unknown parameter, or one of another type, is logged and changes nothing (reads default).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Jumps to a state at once, ending any transition; a missing state is logged and ignored.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
    // During a transition, the source state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Attaches a behaviour to a state; it is entered at once when that state is playing.
    void AddStateBehaviour(const std::string& stateName, std::unique_ptr<StateMachineBehaviour> behaviour,
                           int layer = 0);

    const AnimatedProperties& animatedProperties() const { return properties; }

private:
    struct Playback {
        int state = 0;
        double time = 0.0;  // seconds of clip time since the state started
        bool fresh = true;  // not advanced yet: its start moment is still due
    };
    struct LayerRun {
        Playback current;
        Playback next;
        bool inTransition = false;
        int transition = -1;
        float transitionTime = 0.0f;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // by state
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    using Type = AnimatorController::ParameterType;

    void Load(const AnimatorController* c);
    void MakeBehaviours();
    void ResetToDefaults();
    void EnterAll();
    void ExitAll();
    void Step(float dt);
    bool Advance(int layer, bool next, float dt, unsigned gen);
    int PickTransition(int layer, float before, float after, bool fresh) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    bool StartTransition(int layer, int transition, unsigned& gen);
    bool FinishTransition(int layer, unsigned& gen);
    void CallEnter(int layer, const Playback& playback);
    void CallExit(int layer, const Playback& playback);
    void Dispatch(const AnimationEvent& event);
    void ApplyPose();
    AnimationClip::Pose PoseOf(int layer, const Playback& playback) const;
    AnimatorStateInfo InfoOf(int layer, const Playback& playback) const;
    const AnimatorController::State& StateOf(int layer, const Playback& playback) const;
    double LengthOf(int layer, const Playback& playback) const;
    double RateOf(const AnimatorController::State& state) const;
    bool CheckLayer(int layer, const char* operation) const;
    Value* Find(const std::string& name, Type type, const char* operation);
    const Value* Find(const std::string& name, Type type, const char* operation) const;
    std::string Who() const;

    const AnimatorController* controller = nullptr;
    std::vector<Value> values;
    std::vector<LayerRun> layers;
    AnimatedProperties properties;
    float playbackSpeed = 1.0f;
    bool live = false;        // enabled in an active object: callbacks run
    bool behavioursMade = false;
    unsigned generation = 0;  // bumped by every change of the playing states
};

}  // namespace engine
