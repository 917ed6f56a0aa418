#pragma once
// Code attached to a state of an Animator: called when the state starts playing and when it
// stops. Attached by type name in the controller data ("behaviours": ["KnifeAnimation"], the
// type registered with REGISTER_STATE_BEHAVIOUR) or in code (Animator::AddStateBehaviour);
// each Animator holds its own instances.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }

    template <class T>
    static bool Register(const std::string& typeName) {
        Factories()[typeName] = [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); };
        return true;
    }
    // None when no type of that name is registered.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName);

private:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static std::map<std::string, Factory>& Factories();
};

}  // namespace engine

// In the .cpp of a behaviour type: lets controller data name it.
#define REGISTER_STATE_BEHAVIOUR(Type) \
    static const bool Type##BehaviourRegistered_ = ::engine::StateMachineBehaviour::Register<Type>(#Type)
