#pragma once
// What the three goal managers (the map's achievements, the account-wide achievements and the
// daily missions) share: the player's progress on one list, the rules that load, update, claim
// and save it, and the listeners of loads, reached goals and claims.
//   manager->RegisterOnLoadListener([] { ... });  // at once when the list has loaded already
//   manager->OnAccomplishNotifier += engine::Bind(this, &Badge::Reached);
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "data/AchievementContainer.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "rewards/AchievementList.h"

class GoalListManager : public engine::Component {
public:
    using Progress = std::map<std::string, int>;
    using OnLoad = engine::Event<>;
    // The entries reached by one update, in the order of the list.
    using OnAccomplish = engine::Event<const std::vector<Achievement>&>;
    using OnClaim = engine::Event<const Achievement&>;

    OnAccomplish OnAccomplishNotifier;
    OnClaim OnClaimNotifier;
    OnLoad OnLoadNotifier;
    // Set once the list's load has been announced; every load clears it first.
    bool HasLoadedBefore = false;

    // Adds a load listener and, when the list has loaded already, calls it at once.
    void RegisterOnLoadListener(engine::Handler<> listener);
    // The player's records, in list order.
    const std::vector<Achievement>& GetAchievements() const { return achievementContainer.data; }
    void SetAchievementStatus(const std::string& id, Achievement::Status status);
    // The records that wait to be claimed.
    int CountAccomplished() const;
    // The content entry of an id, or none.
    const Achievement* GetListEntry(const std::string& id) const;
    const AchievementList* GetList() const { return defaultAchievementList.get(); }

    void Configure(const engine::FieldReader& fields) override;

protected:
    // The loading rule: the saved records merged with the list's entries (kind names the list in
    // the error "<kind> List cannot be null!").
    void LoadStored(const std::string& kind);
    void LoadDefaults(const std::string& kind);
    std::vector<Achievement> Resolve(const std::vector<Achievement>& stored) const;
    // The update rule; keyedOnly updates only records that carry a key (the mission slots).
    std::vector<Achievement> UpdateRecords(const Progress& status, const std::string& reachedEvent, bool keyedOnly);
    // The claim rule; kind is "Achievement" or "Mission" in the error texts.
    Achievement::RewardTable Claim(const std::string& id, const std::string& kind);
    void SaveList() const;
    void EraseList() const;
    // The manager's own load listener joins first, so that later listeners see the flag set.
    void JoinOwnLoadListener();
    void AnnounceLoad() { OnLoadNotifier.Invoke(); }
    // The list path authored on the scene object, or "".
    const std::string& AuthoredListPath() const { return authoredListPath; }

    std::shared_ptr<AchievementList> defaultAchievementList;
    AchievementContainer achievementContainer;

private:
    void MarkLoaded() { HasLoadedBefore = true; }

    // What the list's saved text holds, as last written or found: the fields it is written from,
    // the list's name and the text itself. A save whose records and stored text still match it
    // has nothing to write, and needs no text made.
    struct SavedRecord {
        std::optional<std::string> id;
        int currentValue = 0;
        std::optional<std::string> key;
        Achievement::Status status = Achievement::Status::UNACCOMPLISHED;
    };
    struct SavedText {
        std::string listName;
        std::vector<SavedRecord> records;
        std::string text;
        bool known = false;
    };
    bool MatchesSaved(const std::string& name) const;

    std::string authoredListPath;
    bool ownListenerJoined = false;
    mutable SavedText saved;
};
