#pragma once
// Component types by name, so that scene and template data can create them.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static bool Register(const std::string& typeName) {
        Factories()[typeName] = [] {
            auto made = std::make_unique<T>();
            made->template DescribeType<T>();
            return std::unique_ptr<Component>(std::move(made));
        };
        return true;
    }
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);

private:
    static std::map<std::string, Factory>& Factories();
};

}  // namespace engine

// In the .cpp of a component type: lets scene data name it once its library's Register...Module
// function has run (the build lists these lines per library). Nothing registers when a library
// merely loads.
#define REGISTER_COMPONENT(Type) \
    extern "C" void RegisterComponent_##Type() { ::engine::ComponentRegistry::Register<Type>(#Type); } \
    static_assert(true, "")
