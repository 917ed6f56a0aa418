#pragma once
// One goal of the account-wide tab. A claimed goal shows its check mark instead of the claim
// button; a claim turns the row so and it stays until the tab is rebuilt.
#include "engine/core/Ref.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/screens/GoalRowUI.h"

class GeneralAchievementRowUI : public GoalRowUI {
public:
    engine::Ref<engine::Image> check;

    void Configure(const engine::FieldReader& fields) override;

    void SetAchievement(const Achievement& achievement, GeneralAchievementManager* achievementManager);
    void SetInfo(const Achievement& achievement, GeneralAchievementManager* achievementManager);
    void SetButton(const Achievement& achievement, GeneralAchievementManager* achievementManager);
    void ClaimReward(const Achievement& achievement, GeneralAchievementManager* achievementManager);

    const Achievement& Record() const { return record; }

private:
    void ShowClaimed();

    Achievement record;
    engine::Ref<GeneralAchievementManager> manager;
};
