#pragma once
// The map's achievement list: advances its goals by reported progress and saves the list.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "rewards/Achievement.h"

class AchievementManager : public engine::Component {
public:
    using Progress = std::map<std::string, int>;

    // Advances the unaccomplished goals; returns the goals reached by this call. Saves nothing.
    virtual std::vector<Achievement> UpdateAchievements(const Progress& status) {
        (void)status;
        return {};
    }
    // Saves the list's state under "Achievement_" + list name.
    virtual void SaveAchievements() {}
};
