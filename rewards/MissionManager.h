#pragma once
// The three daily-mission slots ("Achievement_Mission"). A slot holds a mission copied from a
// template list or waits empty (id "empty"); a slot empty for more than MissionTime minutes is
// refilled by the next check with a mission drawn from the map-independent templates or from
// those of an owned map (dealt in order). Every change is saved at once.
//   manager->CheckAndFillMissionList();
//   manager->SetDefaultList(manager->GetAchievements());   // claims and updates read the slots
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"
#include "rewards/GoalListManager.h"
#include "rewards/MissionList.h"

class MissionManager : public GoalListManager {
public:
    static constexpr int SlotCount = 3;
    static constexpr const char* EmptySlotID = "empty";

    // The manager of the running scene, set when it wakes.
    inline static engine::Ref<MissionManager> instance;

    int MissionTime = 240;  // minutes a slot waits before it is refilled
    std::vector<int> unlockedMaps;
    std::shared_ptr<MissionList> tempMissionList;  // the template list of the last draw
    // An integer in [min, maxExclusive): the game's random generator unless a test sets one.
    std::function<int(int min, int maxExclusive)> random;

    void Awake() override;

    // Loads the saved slots, refills every due empty slot and saves them.
    void CheckAndFillMissionList();
    // Map 1 and every purchased map, ascending.
    void FindUnlockedMaps();
    // The list's entries become the given records; ids map to them by overwriting.
    void SetDefaultList(const std::vector<Achievement>& records);
    // Advances the open, filled slots; returns the entries reached. Saves nothing.
    virtual std::vector<Achievement> UpdateMissions(const Progress& status);
    // Throws std::invalid_argument "Mission not found by ID: " / "Mission cannot be claimed, ID: ".
    Achievement::RewardTable ClaimReward(const std::string& achievementID) { return Claim(achievementID, "Mission"); }
    virtual void SaveAchievements() { SaveList(); }
    // Empties every slot that holds the id, dated at time: a claim passes now (refilled in
    // MissionTime minutes), a refresh now minus 3 days (due at once).
    void EmptySlot(const std::string& id, const engine::DateTime& time);

    const AchievementContainer& GetContainer() const { return achievementContainer; }
    // The template list a slot's key comes from: "Common" keys the map-independent list,
    // "Map01".."Map21" that map's list; anything else (saved or cloud data) is refused and logged.
    static std::optional<std::string> TemplateListPath(const std::string& key);
    // Whether a waiting slot's time has run out (strictly more than MissionTime minutes).
    bool IsDue(int slot) const;

private:
    static Achievement WaitingSlot() { return Achievement(EmptySlotID); }
    std::vector<Achievement> ReadSavedSlots();
    std::optional<Achievement> RestoreFromTemplate(const Achievement& slot);
    // Fills the slot with a drawn mission; false (logged) when no template can fill it.
    bool FillSlot(std::vector<Achievement>& slots, int slot);
    std::optional<Achievement> Draw();
    bool HasCandidate(const std::vector<Achievement>& slots);
    const MissionList* Templates(const std::string& path);
    int Random(int min, int maxExclusive) const;

    std::map<std::string, std::shared_ptr<MissionList>> templates;
};
