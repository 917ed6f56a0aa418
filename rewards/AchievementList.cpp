/*
 * Reads goal lists from JSON, drops unusable entries and indexes the rest by id. ReadJson fills
 * the entries, and Prepare filters them and builds the dictionary, which LoadList has done before
 * it returns a list. The dictionary stores positions in the achievements vector, so a change to
 * that vector calls for BuildDictionary again. Malformed JSON throws ReadError, while a
 * well-formed entry with bad values merely costs that entry.
 */
#include "rewards/AchievementList.h"

#include "data/ContentLoader.h"
#include "engine/util/Log.h"
#include "rewards/MissionList.h"

// The body is in this source file, so other files can link only against the instantiations below;
// a further list type needs its own line there.
template <class List>
std::shared_ptr<List> AchievementList::LoadList(const std::string& path) {
    std::string error;
    std::shared_ptr<List> list = ContentLoader::Copy<List>(path, &error);
    if (!list) {
        engine::Log::Warning("AchievementList: " + error);
        return nullptr;
    }
    list->Prepare(path);
    return list;
}

template std::shared_ptr<AchievementList> AchievementList::LoadList<AchievementList>(const std::string&);
template std::shared_ptr<MissionList> AchievementList::LoadList<MissionList>(const std::string&);

// The bounds check covers a dictionary older than the vector, for instance after ReadJson, which
// refills the entries but leaves the dictionary alone. It does not notice entries that have merely
// moved.
const Achievement* AchievementList::GetAchievementByID(const std::string& id) const {
    auto it = achievementDic.find(id);
    return it == achievementDic.end() || it->second >= achievements.size() ? nullptr : &achievements[it->second];
}

Achievement* AchievementList::GetAchievementByID(const std::string& id) {
    // The const being removed was added by this very call, so the entry may be modified.
    return const_cast<Achievement*>(static_cast<const AchievementList*>(this)->GetAchievementByID(id));
}

// Replaces the totals read from the content. Every reward type other than Coin counts towards the
// diamonds.
void AchievementList::UpdateRewardTotals() {
    totalCoins = 0;
    totalDiamonds = 0;
    for (const Achievement& entry : achievements) {
        if (!entry.rewards) continue;
        for (const Reward& reward : *entry.rewards) (reward.type == MoneyType::Coin ? totalCoins : totalDiamonds) += reward.amount;
    }
}

void AchievementList::Prepare(const std::string& source) {
    std::vector<Achievement> kept;
    for (Achievement& entry : achievements) {
        std::string fault;
        // The tests form a chain, so an entry with several faults is logged with the first one
        // only.
        if (!entry.id || entry.id->empty()) fault = "has no id";
        else if (!entry.key || entry.key->empty()) fault = "has no key";
        else if (entry.requiredValue <= 0) fault = "needs a required value above 0";
        else if (entry.strategy != UpdateStrategy::Strategy::INCREMENTAL &&
                 entry.strategy != UpdateStrategy::Strategy::NONINCREMENTAL)
            fault = "names no update strategy";
        if (!fault.empty()) {
            engine::Log::Error("AchievementList: " + source + ": the goal " + entry.id.value_or("?") + " " + fault +
                               " and is left out");
            continue;
        }
        kept.push_back(std::move(entry));
    }
    achievements = std::move(kept);
    // Must follow the filtering, since dropped entries shift the positions: if the first of three
    // is left out, the old index 2 becomes 1.
    BuildDictionary();
}

void AchievementList::BuildDictionary() {
    achievementDic.clear();
    for (size_t i = 0; i < achievements.size(); ++i) {
        const std::string id = achievements[i].id.value_or("");
        // emplace does not overwrite, so the ids a, b, a leave a at index 0. The second a stays in
        // the vector but cannot be reached by id.
        if (!achievementDic.emplace(id, i).second)
            engine::Log::Error("AchievementList: " + listName + " holds the id " + id + " twice");
    }
}

// Here the last duplicate wins without a log line: the ids a, b, a put a at index 2.
void MissionList::BuildDictionary() {
    achievementDic.clear();
    for (size_t i = 0; i < achievements.size(); ++i) achievementDic[achievements[i].id.value_or("")] = i;
}

void AchievementList::Clone(const AchievementList& cloneFrom) {
    listName = cloneFrom.listName;
    totalDiamonds = cloneFrom.totalDiamonds;
    totalCoins = cloneFrom.totalCoins;
    achievements = cloneFrom.achievements;
    // The indices stay valid because the vector they point into is copied in the same order.
    achievementDic = cloneFrom.achievementDic;
}

void AchievementList::ReadJson(const JsonCodec::Json& json) {
    JsonCodec::ReadRequired(json, "listName", listName);
    JsonCodec::ReadField(json, "totalDiamonds", totalDiamonds);
    JsonCodec::ReadField(json, "totalCoins", totalCoins);
    achievements.clear();
    auto entries = json.find("achievements");
    if (entries == json.end() || entries->is_null()) {
        // Whether a missing or null array is an error is up to the derived list; if not, the list
        // is simply empty.
        if (EntriesRequired()) throw JsonCodec::ReadError("achievements: is missing");
        return;
    }
    if (!entries->is_array()) throw JsonCodec::ReadError("achievements: expected an array");
    for (size_t i = 0; i < entries->size(); ++i) {
        try {
            achievements.push_back(ReadEntry((*entries)[i]));
        } catch (const JsonCodec::ReadError& error) {
            const std::string inner = error.what();
            // Adds the position to the error. A text starting with a colon follows directly, as in
            // "achievements[2]: expected an object"; one starting with a field name gets a dot in
            // between.
            throw JsonCodec::ReadError("achievements[" + std::to_string(i) + "]" + (inner.rfind(":", 0) == 0 ? "" : ".") +
                                       inner);
        }
    }
}

// The content form of an entry: {"id", "key", "requiredValue", "strategy" (0 incremental,
// 1 not), "messageKey", "messageParameters", "rewards": [{"type", "amount"}]}. The rule is read
// as a number so that an unknown one can be told apart and left out, not fail the whole list.
Achievement AchievementList::ReadEntry(const JsonCodec::Json& json) {
    if (!json.is_object()) throw JsonCodec::ReadError(": expected an object");
    Achievement entry;
    JsonCodec::ReadRequired(json, "id", entry.id);
    JsonCodec::ReadRequired(json, "key", entry.key);
    JsonCodec::ReadRequired(json, "requiredValue", entry.requiredValue);
    int strategy = static_cast<int>(entry.strategy);
    JsonCodec::ReadRequired(json, "strategy", strategy);
    // The number is not checked here; Prepare drops the entry if it is neither of the two
    // strategies.
    entry.strategy = static_cast<UpdateStrategy::Strategy>(strategy);
    JsonCodec::ReadField(json, "messageKey", entry.messageKey);
    JsonCodec::ReadField(json, "messageParameters", entry.messageParameters);
    JsonCodec::ReadField(json, "rewards", entry.rewards);
    return entry;
}
