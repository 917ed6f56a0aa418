#pragma once
// The map's achievement list: advances its goals by reported progress and saves the list.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "engine/core/Component.h"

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

    // Set once the list's load has been announced.
    bool HasLoadedBefore = false;
    // Runs the listener when the list has loaded: at once when it already has.
    virtual void RegisterOnLoadListener(std::function<void()> listener) {
        if (HasLoadedBefore) {
            if (listener) listener();
            return;
        }
        onLoadListeners.push_back(std::move(listener));
    }

protected:
    std::vector<std::function<void()>> onLoadListeners;
};
