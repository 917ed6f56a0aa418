#pragma once
// One built-in default of a remote-configuration section.
#include <string>

#include "data/JsonCodec.h"

class RemoteConfigValue {
public:
    std::string itemKey;
    std::string itemValue;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "itemKey", itemKey);
        JsonCodec::ReadRequired(json, "itemValue", itemValue);
    }
};
