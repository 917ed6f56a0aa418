#pragma once
// The account-wide achievement list.
#include <map>
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "engine/core/Component.h"

class GeneralAchievementManager : public engine::Component {
public:
    using Progress = std::map<std::string, int>;

    virtual std::vector<Achievement> UpdateGeneralAchievements(const Progress& status) {
        (void)status;
        return {};
    }
    virtual void SaveAchievements() {}
};
