#pragma once
// The three daily-mission slots.
#include <map>
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "engine/core/Component.h"

class MissionManager : public engine::Component {
public:
    using Progress = std::map<std::string, int>;

    virtual std::vector<Achievement> UpdateMissions(const Progress& status) {
        (void)status;
        return {};
    }
    virtual void SaveAchievements() {}
};
