#pragma once
// The achievement list of one map scene ("Data/Map{0:D2}/AchievementList", saved under
// "Achievement_map01"...): loads when it starts, advances its goals by reported progress and
// pays claims. The kitchen's reports stay in memory until the list is next saved.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rewards/GoalListManager.h"

class AchievementManager : public GoalListManager {
public:
    void Start() override;

    // Sets the list and, when one is given, loads it.
    void SetAchievementlist(std::shared_ptr<AchievementList> list);
    // Throws std::invalid_argument "Achievement List cannot be null!" without a list.
    void LoadStoredAchievements() { LoadStored("Achievement"); }
    void LoadDefaultAchievements() { LoadDefaults("Achievement"); }
    std::vector<Achievement> ResolveInequalityInAchievements(const std::vector<Achievement>& stored) const {
        return Resolve(stored);
    }
    // Advances the open goals; returns the entries reached by this call. Saves nothing.
    virtual std::vector<Achievement> UpdateAchievements(const Progress& status);
    // Throws std::invalid_argument "Achievement not found by ID: " / "Achievement cannot be
    // claimed, ID: ". Saves and pays nothing.
    Achievement::RewardTable ClaimReward(const std::string& achievementID) { return Claim(achievementID, "Achievement"); }
    virtual void SaveAchievements() { SaveList(); }
    void EraseAchievements() { EraseList(); }
    // Runs each incremental record's own rule with the value given for it; statuses stay.
    void FillIncrementalGoals(const std::function<int(const Achievement&)>& valueOf);
};
