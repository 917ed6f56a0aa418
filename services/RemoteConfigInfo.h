#pragma once
// The built-in defaults of one remote-configuration section, in asset order
// ("Data/Common/{0}_values" for section {0}).
#include <vector>

#include "data/JsonCodec.h"
#include "services/RemoteConfigValue.h"

class RemoteConfigInfo {
public:
    std::vector<RemoteConfigValue> RemoteValues;

    void Clone(const RemoteConfigInfo& cloneFrom) { RemoteValues = cloneFrom.RemoteValues; }
    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "RemoteValues", RemoteValues); }
};
