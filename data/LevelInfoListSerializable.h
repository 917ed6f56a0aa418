#pragma once
// A record shape kept for the content format: a bare level list (no loader uses it).
#include <memory>
#include <vector>

#include "data/LevelInfo.h"

class LevelInfoListSerializable {
public:
    std::vector<std::shared_ptr<LevelInfo>> LevelList;
};
