#pragma once
// The content of a mission list: the mission manager's own list ("Data/Common/MissionList") or
// a list of mission templates ("Data/Common/RandomDailyMissions", "Data/Map01/MissionList").
// Unlike an achievement list, a later entry with an id already seen replaces the earlier one in
// the dictionary, and a list without entries is empty.
#include <vector>

#include "rewards/AchievementList.h"

class MissionList : public AchievementList {
public:
    void BuildDictionary() override;

protected:
    bool EntriesRequired() const override { return false; }
};
