#pragma once
// Named actions that scene data can bind to interface events: a component type name and a
// method name with an action that takes the component and a text argument. Components
// register theirs where they are defined:
//   static const bool kActions = ActionRegistry::Register<MenuSystem>("MenuSystem", "ShowScreen",
//       [](MenuSystem& m, const std::string& arg) { m.ShowScreen(arg); });
// Built in: "GameObject" / "SetActive" ("true" or "false") on the target object itself.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

class ActionRegistry {
public:
    template <class T>
    static bool Register(const std::string& typeName, const std::string& method,
                         std::function<void(T&, const std::string&)> action) {
        Actions()[{typeName, method}] = [action](Component& c, const std::string& arg) {
            T* t = ComponentCast<T>(&c);
            if (!t) return false;
            action(*t, arg);
            return true;
        };
        return true;
    }
    static bool Has(const std::string& typeName, const std::string& method);
    // Runs the action on the first live component of that type on target (a subclass counts);
    // false, with an error logged, when the action or the component is missing.
    static bool Invoke(GameObject& target, const std::string& typeName, const std::string& method,
                       const std::string& arg);

private:
    using Action = std::function<bool(Component&, const std::string&)>;
    static std::map<std::pair<std::string, std::string>, Action>& Actions();
};

}  // namespace engine
