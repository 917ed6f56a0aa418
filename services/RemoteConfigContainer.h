#pragma once
// The remote-configuration sections by key: the first container registers the section object
// of each child section component when it starts, and keeps its object (and so its sections)
// for the whole run; a later container removes its object at once. Features read a section
// with GetConfig.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/BaseConfig.h"

class RemoteConfigContainer : public engine::Component {
public:
    inline static engine::Ref<RemoteConfigContainer> instance;

    // The section under the key as T; none when there is none or it is of another class.
    template <class T>
    static std::shared_ptr<T> GetConfig(const std::string& key) {
        auto it = Configs().find(key);
        if (it == Configs().end()) return nullptr;
        return std::dynamic_pointer_cast<T>(it->second);
    }
    // Puts a section under a key (none removes it): the registration, and tests.
    static void SetConfig(const std::string& key, std::shared_ptr<BaseConfig> config) {
        if (config) Configs()[key] = std::move(config);
        else Configs().erase(key);
    }
    static void Clear() { Configs().clear(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::map<std::string, std::shared_ptr<BaseConfig>>& Configs() {
        static std::map<std::string, std::shared_ptr<BaseConfig>> configs;
        return configs;
    }

    bool registered = false;
};
