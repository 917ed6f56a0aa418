#pragma once
// The account-wide achievement list "General" ("Data/Common/GeneralAchievementList"), shared by
// every scene: each scene's manager loads the saved list when it wakes, and every report saves
// at once, so the next scene starts from the latest progress.
#include <memory>
#include <string>
#include <vector>

#include "rewards/GoalListManager.h"

class GeneralAchievementManager : public GoalListManager {
public:
    void Awake() override;

    void SetGeneralAchievementlist(std::shared_ptr<AchievementList> list);
    // Throws std::invalid_argument "Achievement List cannot be null!" without a list.
    void LoadGeneralStoredAchievements() { LoadStored("Achievement"); }
    void LoadGeneralAchievements() { LoadDefaults("Achievement"); }
    std::vector<Achievement> ResolveInequalityInGeneralAchievements(const std::vector<Achievement>& stored) const {
        return Resolve(stored);
    }
    virtual std::vector<Achievement> UpdateGeneralAchievements(const Progress& status);
    Achievement::RewardTable ClaimReward(const std::string& achievementID) { return Claim(achievementID, "Achievement"); }
    void SetGeneralAchievementStatus(const std::string& id, Achievement::Status status) { SetAchievementStatus(id, status); }
    virtual void SaveAchievements() { SaveList(); }
    void EraseAchievements() { EraseList(); }
};
