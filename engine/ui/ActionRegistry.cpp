/*
 * Looks up actions by type and method name and runs them on an object's components. SetActive on
 * the object itself is answered before the table, so an entry registered under that name is not
 * reached.
 */
#include "engine/ui/ActionRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

std::map<std::pair<std::string, std::string>, ActionRegistry::Action>& ActionRegistry::Actions() {
    // Built on first use, so components can register from static initialisers in any order.
    static std::map<std::pair<std::string, std::string>, Action> actions;
    return actions;
}

bool ActionRegistry::Has(const std::string& typeName, const std::string& method) {
    if (typeName == "GameObject" && method == "SetActive") return true;
    return Actions().count({typeName, method}) > 0;
}

bool ActionRegistry::Invoke(GameObject& target, const std::string& typeName, const std::string& method,
                            const std::string& arg) {
    if (typeName == "GameObject" && method == "SetActive") {
        target.SetActive(arg == "true" || arg == "1");
        return true;
    }
    auto it = Actions().find({typeName, method});
    if (it == Actions().end()) {
        Log::Error("ActionRegistry: no action " + typeName + "." + method + " is registered");
        return false;
    }
    Action action = it->second;
    // An action may destroy or add components, so references are collected first and each is
    // checked just before use.
    std::vector<Ref<Component>> components;
    for (const auto& c : target.Components()) components.emplace_back(c.get());
    for (auto& ref : components) {
        if (Component* c = ref.Get(); c && action(*c, arg)) return true;
    }
    Log::Error("ActionRegistry: '" + target.name + "' has no " + typeName + " for " + method);
    return false;
}

}  // namespace engine
