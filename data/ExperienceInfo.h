#pragma once
// The experience needed to complete each experience level, indexed by the level
// ("Data/Common/ExperienceInfo").
#include <vector>

#include "data/JsonCodec.h"

class ExperienceInfo {
public:
    std::vector<int> LevelExperienceInfo;

    void Clone(const ExperienceInfo& cloneFrom) { LevelExperienceInfo = cloneFrom.LevelExperienceInfo; }

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "LevelExperienceInfo", LevelExperienceInfo);
    }
};
