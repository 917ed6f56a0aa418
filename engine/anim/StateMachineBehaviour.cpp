/*
 * Makes behaviours by name from a table of factories filled through Register.
 */
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

std::map<std::string, StateMachineBehaviour::Factory>& StateMachineBehaviour::Factories() {
    // Built on first call, so static initialisers in other files can register.
    static std::map<std::string, Factory> factories;
    return factories;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace engine
