#include "rewards/MissionManager.h"

#include <algorithm>
#include <set>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "data/StringSerializer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "engine/util/TimeSpan.h"

REGISTER_COMPONENT(MissionManager);

namespace {

constexpr const char* kSavedList = "Mission";
constexpr const char* kRandomMissions = "Data/Common/RandomDailyMissions";
// Draws for one slot before it is left waiting: the draw repeats only on ids the other slots
// hold, so content with enough different missions never comes near it.
constexpr int kMaxDraws = 100;

bool Holds(const std::vector<Achievement>& slots, const std::string& id) {
    return std::any_of(slots.begin(), slots.end(), [&](const Achievement& slot) { return slot.id == id; });
}

}  // namespace

void MissionManager::Awake() {
    instance = this;
    if (!defaultAchievementList) {
        const std::string path = AuthoredListPath().empty() ? std::string("Data/Common/MissionList") : AuthoredListPath();
        defaultAchievementList = AchievementList::LoadList<MissionList>(path);
        if (!defaultAchievementList) return;
        CheckAndFillMissionList();
        SetDefaultList(GetAchievements());
    }
    JoinOwnLoadListener();
    AnnounceLoad();
}

// ---------------------------------------------------------------------------------------------
// Check and fill

void MissionManager::CheckAndFillMissionList() {
    SaveManager::Step fill;  // the slots with the count and the map indexes they drew
    templates.clear();
    std::vector<Achievement> slots = ReadSavedSlots();
    FindUnlockedMaps();
    for (int slot = 0; slot < SlotCount; ++slot)
        if (slots[slot].id == EmptySlotID && IsDue(slot)) FillSlot(slots, slot);
    achievementContainer = AchievementContainer::Create(slots);
    SaveManager::SaveAchievements(kSavedList, StringSerializer::SerializeObject(achievementContainer));
}

// The saved slots, three of them, each filled one restored from its template. A slot that cannot
// be restored (its list refused or gone, its mission no longer listed, claimed already) waits.
std::vector<Achievement> MissionManager::ReadSavedSlots() {
    std::vector<Achievement> slots;
    if (auto saved = SaveManager::GetTheObject<AchievementContainer>("Achievement_" + std::string(kSavedList)))
        slots = saved->data;
    slots.resize(std::min<size_t>(slots.size(), SlotCount));
    while (slots.size() < SlotCount) slots.push_back(WaitingSlot());
    for (Achievement& slot : slots) {
        if (slot.id == EmptySlotID) continue;
        std::optional<Achievement> restored = RestoreFromTemplate(slot);
        slot = restored ? *restored : WaitingSlot();
    }
    return slots;
}

std::optional<Achievement> MissionManager::RestoreFromTemplate(const Achievement& slot) {
    if (!slot.key || !slot.id || slot.status == Achievement::Status::CLAIMED) return std::nullopt;
    std::optional<std::string> path = TemplateListPath(*slot.key);
    if (!path) return std::nullopt;
    const MissionList* list = Templates(*path);
    const Achievement* entry = list ? list->GetAchievementByID(*slot.id) : nullptr;
    if (!entry) {
        engine::Log::Warning("MissionManager: the mission " + *slot.id + " is no longer in " + *path +
                             "; its slot waits for a new one");
        return std::nullopt;
    }
    Achievement restored;
    restored.Clone(*entry);
    restored.id = slot.id;
    restored.status = slot.status;
    restored.currentValue = slot.currentValue;
    return restored;
}

std::optional<std::string> MissionManager::TemplateListPath(const std::string& key) {
    const std::string source = key.substr(0, key.find('_'));
    if (source == "Common") return std::string(kRandomMissions);
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map)
        if (source == SaveManager::MapText(map)) return "Data/" + source + "/MissionList";
    engine::Log::Error("MissionManager: the mission key \"" + key + "\" names no mission list; it is refused");
    return std::nullopt;
}

bool MissionManager::IsDue(int slot) const {
    const engine::DateTime emptied = engine::DateTime::FromBinary(SaveManager::GetMissionTime(slot));
    return engine::DateTime::Now() - emptied > engine::TimeSpan::FromMinutes(MissionTime);
}

void MissionManager::FindUnlockedMaps() {
    unlockedMaps = {1};
    for (int map = 2; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map)
        if (SaveManager::GetIsMapPurchased(SaveManager::MapText(map))) unlockedMaps.push_back(map);
}

bool MissionManager::FillSlot(std::vector<Achievement>& slots, int slot) {
    if (!HasCandidate(slots)) {
        engine::Log::Error("MissionManager: too few different missions to fill slot " + std::to_string(slot));
        return false;
    }
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        std::optional<Achievement> drawn = Draw();
        if (!drawn || Holds(slots, drawn->id.value_or(""))) continue;
        slots[slot].Clone(*drawn);
        SaveManager::IncreaseDailyMissionCount(1);
        return true;
    }
    engine::Log::Error("MissionManager: no new mission found for slot " + std::to_string(slot));
    return false;
}

// One draw: 0 takes a random map-independent mission, 1..n deals the next mission of the n-th
// unlocked map (its index advances even when the mission is turned down).
std::optional<Achievement> MissionManager::Draw() {
    const int source = Random(0, static_cast<int>(unlockedMaps.size()) + 1);
    if (source == 0) {
        const MissionList* list = Templates(kRandomMissions);
        if (!list || list->achievements.empty()) return std::nullopt;
        return list->achievements[Random(0, static_cast<int>(list->achievements.size()))];
    }
    const std::string mapText = SaveManager::MapText(unlockedMaps[source - 1]);
    const MissionList* list = Templates("Data/" + mapText + "/MissionList");
    if (!list || list->achievements.empty()) return std::nullopt;
    int next = SaveManager::GetLastMissionIndex(mapText);
    if (next < 0 || next >= static_cast<int>(list->achievements.size())) {
        next = 0;
        SaveManager::SetLastMissionIndex(mapText, 0);
    }
    SaveManager::SetLastMissionIndex(mapText, next + 1);
    return list->achievements[next];
}

// Whether some template list offers an id that no slot holds.
bool MissionManager::HasCandidate(const std::vector<Achievement>& slots) {
    std::vector<std::string> paths{kRandomMissions};
    for (int map : unlockedMaps) paths.push_back("Data/" + SaveManager::MapText(map) + "/MissionList");
    for (const std::string& path : paths)
        if (const MissionList* list = Templates(path))
            for (const Achievement& entry : list->achievements)
                if (!Holds(slots, entry.id.value_or(""))) return true;
    return false;
}

// The template lists of one check, each loaded (and its faults logged) once; an empty list is
// logged once too.
const MissionList* MissionManager::Templates(const std::string& path) {
    auto it = templates.find(path);
    if (it == templates.end()) {
        std::shared_ptr<MissionList> list = AchievementList::LoadList<MissionList>(path);
        if (list && list->achievements.empty()) engine::Log::Error("MissionManager: " + path + " holds no missions");
        it = templates.emplace(path, list).first;
    }
    if (it->second) tempMissionList = it->second;
    return it->second.get();
}

int MissionManager::Random(int min, int maxExclusive) const {
    const int drawn = random ? random(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
    return std::clamp(drawn, min, std::max(min, maxExclusive - 1));
}

// ---------------------------------------------------------------------------------------------
// The slots as the screens and feeders use them

void MissionManager::SetDefaultList(const std::vector<Achievement>& records) {
    if (!defaultAchievementList) return;
    defaultAchievementList->achievements = records;
    defaultAchievementList->BuildDictionary();
}

std::vector<Achievement> MissionManager::UpdateMissions(const Progress& status) {
    return UpdateRecords(status, "Mission_Reached", true);
}

// Works on the slots themselves (not on the list's copies, whose progress may be older), then
// makes the list hold them again.
void MissionManager::EmptySlot(const std::string& id, const engine::DateTime& time) {
    SaveManager::Step empty;  // the slot with the count and its time
    std::vector<Achievement> slots = achievementContainer.data;
    bool emptied = false;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].id != id) continue;
        slots[i] = WaitingSlot();
        SaveManager::IncreaseDailyMissionCount(-1);
        SaveManager::SaveMissionTime(static_cast<int>(i), time);
        emptied = true;
    }
    if (!emptied) return;
    achievementContainer = AchievementContainer::Create(slots);
    SetDefaultList(achievementContainer.data);
    SaveManager::SaveAchievements(kSavedList, StringSerializer::SerializeObject(achievementContainer));
}
