#include "engine/scene/ComponentRegistry.h"

namespace engine {

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Factories() {
    static std::map<std::string, Factory> factories;
    return factories;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

}  // namespace engine
