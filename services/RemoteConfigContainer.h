#pragma once
// The remote-configuration sections by key, as their integrators register them.
#include <map>
#include <memory>
#include <string>

#include "services/BaseConfig.h"

class RemoteConfigContainer {
public:
    // The section under the key as T; none when there is none or it is of another type.
    template <class T>
    static std::shared_ptr<T> GetConfig(const std::string& key) {
        auto it = Configs().find(key);
        if (it == Configs().end()) return nullptr;
        return std::dynamic_pointer_cast<T>(it->second);
    }
    static void SetConfig(const std::string& key, std::shared_ptr<BaseConfig> config) {
        if (config) Configs()[key] = std::move(config);
        else Configs().erase(key);
    }
    static void Clear() { Configs().clear(); }

private:
    static std::map<std::string, std::shared_ptr<BaseConfig>>& Configs() {
        static std::map<std::string, std::shared_ptr<BaseConfig>> configs;
        return configs;
    }
};
