#pragma once
// The "data" array of a graph reply, each entry read as T.
#include <vector>

#include "data/JsonCodec.h"

template <class T>
class FBDataEntity {
public:
    std::vector<T> data;

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadField(json, "data", data); }
};
