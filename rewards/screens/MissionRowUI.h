#pragma once
// One row of the mission tab: a mission with its text, map, rewards, progress and claim button,
// or a waiting slot with the countdown to its refill. A claim pays the mission, empties its slot
// and turns the row into a waiting row; the refresh button empties the slot after a watched
// rewarded video so that it is refilled at once.
#include <string>

#include "data/Achievement.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "rewards/MissionManager.h"
#include "rewards/screens/GoalRowUI.h"

class CountDownTimer;

class MissionRowUI : public GoalRowUI {
public:
    engine::Ref<engine::Text> waitForNewMission;
    engine::Ref<engine::Text> MapNameText;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Image> mapNameLine;
    engine::Color mapNamefullOp{251.0f / 255.0f, 217.0f / 255.0f, 115.0f / 255.0f, 160.0f / 255.0f};
    engine::Color mapNamehalfOp{251.0f / 255.0f, 217.0f / 255.0f, 115.0f / 255.0f, 55.0f / 255.0f};
    engine::Ref<CountDownTimer> countDownTimer;
    int MissionTime = 240;  // minutes of the wait

    void Configure(const engine::FieldReader& fields) override;

    void SetAchievement(const Achievement& achievement, MissionManager* achievementManager, int indexOfAchievement);
    void SetInfo(const Achievement& achievement, MissionManager* achievementManager, int indexOfAchievement);
    void SetButton(const Achievement& achievement, MissionManager* achievementManager);
    // After a watched video: empties the record's slot(s), due at once, and rebuilds the tab.
    void RefreshTheMission(const Achievement& achievement);
    void ClaimReward(const Achievement& achievement, MissionManager* achievementManager);

    const Achievement& Record() const { return record; }
    bool IsWaiting() const { return record.id == MissionManager::EmptySlotID; }

private:
    void ShowWaiting(int slot);
    void ShowMission(const Achievement& achievement, const MissionManager* achievementManager);
    void ClaimFromRow();
    void OnRefreshClick();
    void ShowMissionParts(bool shown);
    void StartCountDown(const engine::DateTime& end, bool restoresMission);
    // Checks and fills the slots, makes the list hold them and rebuilds the tab.
    static void RefillAndRebuild();

    Achievement record;
    engine::Ref<MissionManager> manager;
};
