#pragma once
// A social-network user as a graph reply names it.
#include <string>

#include "data/JsonCodec.h"

class FBUserEntity {
public:
    std::string name;
    std::string id;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadField(json, "name", name);
        JsonCodec::ReadField(json, "id", id);
    }
};
