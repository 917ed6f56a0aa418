#pragma once
// The content of one goal list ("Data/Common/GeneralAchievementList", "Data/Map01/AchievementList"):
// the name its progress is saved under, the reward totals and the default entries. Entries whose
// rule, required value or id cannot work are logged and left out when the list loads.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Achievement.h"
#include "data/JsonCodec.h"

class AchievementList {
public:
    std::string listName;
    int totalDiamonds = 0;
    int totalCoins = 0;
    std::vector<Achievement> achievements;
    // Id to index in achievements; built when the list loads.
    std::unordered_map<std::string, size_t> achievementDic;

    virtual ~AchievementList() = default;

    // A fresh copy of the list at a resource path with its entries checked and its dictionary
    // built; none (logged) when the path holds no readable list.
    template <class List>
    static std::shared_ptr<List> LoadList(const std::string& path);

    // Entry of the dictionary, or none.
    const Achievement* GetAchievementByID(const std::string& id) const;
    Achievement* GetAchievementByID(const std::string& id);
    bool HasAchievement(const std::string& id) const { return achievementDic.contains(id); }
    // Recomputes the totals from the entries' rewards (entries without rewards count nothing).
    void UpdateRewardTotals();
    // Leaves out the entries that cannot work and builds the dictionary; source names the list
    // in the log lines.
    void Prepare(const std::string& source);
    // A duplicate id is a fault of the content: the first entry keeps it.
    virtual void BuildDictionary();

    void Clone(const AchievementList& cloneFrom);
    void ReadJson(const JsonCodec::Json& json);

protected:
    static Achievement ReadEntry(const JsonCodec::Json& json);
    virtual bool EntriesRequired() const { return true; }
};
