/*
 * Holds the progress records of one goal list and carries them through loading, updating, claiming
 * and saving. The content list defines which goals exist and what they require, while the
 * container holds the player's progress. Loading merges the two, UpdateRecords moves goals from
 * unaccomplished to accomplished, and Claim moves them on to claimed. Updates and claims change
 * memory and notify listeners, and SaveList writes the result. Loading needs a content list and
 * throws without one.
 */
#include "rewards/GoalListManager.h"

#include <stdexcept>

#include "data/AchievementIDComparer.h"
#include "data/SaveManager.h"
#include "data/StringSerializer.h"
#include "engine/scene/FieldReader.h"
#include "services/AnalyticsBroadcaster.h"

void GoalListManager::Configure(const engine::FieldReader& fields) { fields.Read("listPath", authoredListPath); }

// A listener that comes after the load is called at once, and it stays joined for later loads.
void GoalListManager::RegisterOnLoadListener(engine::Handler<> listener) {
    OnLoadNotifier += listener;
    if (HasLoadedBefore) listener();
}

void GoalListManager::JoinOwnLoadListener() {
    // Assigning another list runs this again, and the guard keeps the handler from being joined
    // twice.
    if (ownListenerJoined) return;
    ownListenerJoined = true;
    OnLoadNotifier += engine::Bind(this, &GoalListManager::MarkLoaded);
}

// An unknown id is ignored. No listener is notified and nothing is saved.
void GoalListManager::SetAchievementStatus(const std::string& id, Achievement::Status status) {
    if (Achievement* record = achievementContainer.GetAchievementByID(id)) record->status = status;
}

int GoalListManager::CountAccomplished() const {
    int count = 0;
    for (const Achievement& record : achievementContainer.data)
        if (record.status == Achievement::Status::ACCOMPLISHED) ++count;
    return count;
}

const Achievement* GoalListManager::GetListEntry(const std::string& id) const {
    return defaultAchievementList ? defaultAchievementList->GetAchievementByID(id) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Loading

void GoalListManager::LoadStored(const std::string& kind) {
    if (!defaultAchievementList) throw std::invalid_argument(kind + " List cannot be null!");
    // Cleared for the duration of the load, so a listener registering meanwhile waits for the
    // announcement instead of seeing half-loaded records.
    HasLoadedBefore = false;
    auto stored = SaveManager::GetTheObject<AchievementContainer>("Achievement_" + defaultAchievementList->listName);
    if (!stored) {
        LoadDefaults(kind);
        return;
    }
    // The merged records live in memory at first, and the saved text keeps its old form until the
    // next SaveList.
    achievementContainer = AchievementContainer::Create(Resolve(stored->data));
    AnnounceLoad();
}

void GoalListManager::LoadDefaults(const std::string& kind) {
    if (!defaultAchievementList) throw std::invalid_argument(kind + " List cannot be null!");
    HasLoadedBefore = false;
    // Falling back to defaults also discards saved progress, so calling this directly is a full
    // reset of the list.
    EraseList();
    std::vector<Achievement> defaults;
    // Copies are taken so that later progress does not alter the content's own entries.
    for (const Achievement& entry : defaultAchievementList->achievements) defaults.push_back(entry.Clone());
    achievementContainer = AchievementContainer::Create(defaults);
    AnnounceLoad();
}

// Stored records whose goal still exists, in stored order, taking key, required value and rule
// from the content; then the content's new goals with their default progress, in list order.
std::vector<Achievement> GoalListManager::Resolve(const std::vector<Achievement>& stored) const {
    const AchievementIDComparer sameGoal;
    std::vector<Achievement> merged;
    for (const Achievement& record : stored) {
        const Achievement* entry = record.id ? defaultAchievementList->GetAchievementByID(*record.id) : nullptr;
        // Drops records without an id, records whose goal has left the content, and repeats of a
        // goal already merged, so the first stored one wins. Stored A, B, C with content B, D, A
        // gives A, B, D.
        if (!entry || sameGoal.Contains(merged, record)) continue;
        // Progress and status come from the stored record. A goal accomplished at 10 of 10 stays
        // accomplished when the content now asks for 20.
        Achievement kept = record;
        kept.key = entry->key;
        kept.requiredValue = entry->requiredValue;
        kept.strategy = entry->strategy;
        merged.push_back(std::move(kept));
    }
    for (const Achievement& entry : defaultAchievementList->achievements)
        if (!sameGoal.Contains(merged, entry)) merged.push_back(entry.Clone());
    return merged;
}

// ---------------------------------------------------------------------------------------------
// Updating, claiming, saving

std::vector<Achievement> GoalListManager::UpdateRecords(const Progress& status, const std::string& reachedEvent,
                                                        bool keyedOnly) {
    std::vector<Achievement> reached;
    for (Achievement& record : achievementContainer.data) {
        // Goals already accomplished or claimed are skipped, so reaching one is announced and
        // logged once.
        if (record.status != Achievement::Status::UNACCOMPLISHED) continue;
        if (keyedOnly && !record.key) continue;
        record.UpdateStatus(status);
        if (record.currentValue < record.requiredValue) continue;
        record.status = Achievement::Status::ACCOMPLISHED;
        const std::string id = record.id.value_or("");
        const Achievement* entry = GetListEntry(id);
        // Listeners receive the content's entry where there is one, otherwise a copy of the
        // progress record.
        reached.push_back(entry ? *entry : record);
        AnalyticsBroadcaster::LogCustomEvent(reachedEvent, id, 1.0f);
    }
    // Sent even when no goal was reached, so listeners must accept an empty list.
    OnAccomplishNotifier.Invoke(reached);
    return reached;
}

Achievement::RewardTable GoalListManager::Claim(const std::string& id, const std::string& kind) {
    const Achievement* entry = GetListEntry(id);
    if (!entry) throw std::invalid_argument(kind + " not found by ID: " + id);
    Achievement* record = achievementContainer.GetAchievementByID(id);
    // Rejects a second claim as well, since the first one has already changed the status.
    if (!record || record->status != Achievement::Status::ACCOMPLISHED)
        throw std::invalid_argument(kind + " cannot be claimed, ID: " + id +
                                    "  Status: " + (record ? ToString(record->status) : std::string("none")));
    // Set before the notification, so that badges recounting in their handler no longer include
    // this goal.
    record->status = Achievement::Status::CLAIMED;
    // A copy, so the rewards returned below stay valid even if a listener replaces the content
    // list.
    const Achievement claimed = *entry;
    OnClaimNotifier.Invoke(claimed);
    return claimed.GetRewards();
}

// Compares the records with the snapshot of the last successful save, which avoids serializing
// them when nothing moved. The cheap comparisons come first and the stored text is read last.
bool GoalListManager::MatchesSaved(const std::string& name) const {
    const std::vector<Achievement>& records = achievementContainer.data;
    if (!saved.known || saved.listName != name || saved.records.size() != records.size()) return false;
    for (size_t i = 0; i < records.size(); ++i) {
        const SavedRecord& was = saved.records[i];
        const Achievement& is = records[i];
        if (was.currentValue != is.currentValue || was.status != is.status || was.id != is.id || was.key != is.key)
            return false;
    }
    // The store is checked too, because the text may have been erased or replaced since the
    // snapshot was taken.
    return SaveManager::HasAchievements(name) && SaveManager::GetAchievements(name) == saved.text;
}

void GoalListManager::SaveList() const {
    if (!defaultAchievementList) return;
    const std::string& name = defaultAchievementList->listName;
    // A report that moved none of the goals leaves the saved text as it is: nothing to write.
    if (MatchesSaved(name)) return;
    std::string text = StringSerializer::SerializeObject(achievementContainer);
    // The snapshot can be missing, as on the first save after loading, while the text is still
    // identical. Then the write is skipped and just the snapshot is renewed.
    const bool same = SaveManager::HasAchievements(name) && SaveManager::GetAchievements(name) == text;
    if (!same) SaveManager::SaveAchievements(name, text);
    // Invalid until the stored text has been read back and found equal, so a failed write is not
    // mistaken for a saved state.
    saved.known = false;
    if (SaveManager::GetAchievements(name) != text) return;  // not stored: the next save tries again
    saved.listName = name;
    saved.records.clear();
    for (const Achievement& record : achievementContainer.data)
        saved.records.push_back({record.id, record.currentValue, record.key, record.status});
    saved.text = std::move(text);
    saved.known = true;
}

// The records in memory stay, and so does the snapshot. MatchesSaved looks into the store again,
// so the next SaveList writes the list anew.
void GoalListManager::EraseList() const {
    if (defaultAchievementList) SaveManager::EraseAchievements(defaultAchievementList->listName);
}
