#pragma once
// A data asset: the localization terms of the loading hints ({"hintTermNames": [...]}).
#include <string>
#include <vector>

#include "data/JsonCodec.h"

class HintTermNames {
public:
    std::vector<std::string> hintTermNames;

    const std::vector<std::string>& GetHintTermNames() const { return hintTermNames; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "hintTermNames", hintTermNames); }
};
