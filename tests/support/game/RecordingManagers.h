/*
 * Three subclasses override the update and save calls of the reward managers, so a test can read
 * which progress values arrived, in order, and how often a save was asked for. Each update returns
 * an empty list of achievements whatever the progress, and the base versions of the overridden
 * calls do not run.
 */
#pragma once
// Goal-list managers that record the progress reported to them.
#include <map>
#include <string>
#include <vector>

#include "rewards/AchievementManager.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/MissionManager.h"

class RecordingAchievementManager : public AchievementManager {
public:
    std::vector<Progress> reports;
    int saves = 0;
    std::vector<Achievement> UpdateAchievements(const Progress& status) override {
        reports.push_back(status);
        return {};
    }
    // Only counts; nothing is written through this call.
    void SaveAchievements() override { ++saves; }
};

class RecordingGeneralAchievementManager : public GeneralAchievementManager {
public:
    std::vector<Progress> reports;
    int saves = 0;
    std::vector<Achievement> UpdateGeneralAchievements(const Progress& status) override {
        reports.push_back(status);
        return {};
    }
    void SaveAchievements() override { ++saves; }
};

class RecordingMissionManager : public MissionManager {
public:
    std::vector<Progress> reports;
    int saves = 0;
    std::vector<Achievement> UpdateMissions(const Progress& status) override {
        reports.push_back(status);
        return {};
    }
    void SaveAchievements() override { ++saves; }
};
