/*
 * Builds an empty record as JSON and reads it with type checks, so that a missing, null or wrongly
 * typed member gives a default or no value instead of an exception. The getters that take a key
 * ask Has first and then read through At.
 */
#include "support/game/FakeStorageData.h"

// The sum needs its four zeros because Summary refuses another length. With pInf and dBon null,
// both Has...Info methods say false although the keys exist.
FakeStorageData::FakeStorageData()
    : json(JsonCodec::Json{{"devID", nullptr},
                           {"sum", {0, 0, 0, 0}},
                           {"dmC", 0},
                           {"pInf", nullptr},
                           {"dmLI", JsonCodec::Json::object()},
                           {"mInf", JsonCodec::Json::object()},
                           {"mPurc", JsonCodec::Json::object()},
                           {"mUnl", JsonCodec::Json::object()},
                           {"mUpg", JsonCodec::Json::object()},
                           {"mAch", JsonCodec::Json::object()},
                           {"dBon", nullptr}}) {}

bool FakeStorageData::HasProgressInfo() const { return json.contains("pInf") && !json["pInf"].is_null(); }
bool FakeStorageData::HasDailyBonusInfo() const { return json.contains("dBon") && !json["dBon"].is_null(); }

bool FakeStorageData::Has(const char* member, const std::string& key) const {
    return json.contains(member) && json[member].is_object() && json[member].contains(key) &&
           !json[member][key].is_null();
}

bool FakeStorageData::Add(const char* member, const std::string& key, JsonCodec::Json value) {
    // A key that holds null also counts as taken here, though Has calls it absent. A missing
    // member is created as null, which contains no key, and the assignment below turns it into an
    // object.
    if (json[member].contains(key)) return false;
    json[member][key] = std::move(value);
    return true;
}

std::optional<int> FakeStorageData::Summary(size_t index) const {
    if (!json.contains("sum")) return std::nullopt;
    const auto& sum = json["sum"];
    // One wrong entry spoils the whole: [3, 0, "x", 1] gives no value even for index 0. The index
    // itself is not checked, so callers keep it within 0 to 3.
    if (!sum.is_array() || sum.size() != 4) return std::nullopt;
    for (const auto& v : sum)
        if (!v.is_number_integer()) return std::nullopt;
    return sum[index].get<int>();
}

std::optional<std::string> FakeStorageData::GetDeviceID() const {
    if (!json.contains("devID") || !json["devID"].is_string()) return std::nullopt;
    return json["devID"].get<std::string>();
}

bool FakeStorageData::GetMapPurchased(const std::string& mapID) const {
    return Has("mPurc", mapID) && At("mPurc", mapID).is_boolean() && At("mPurc", mapID).get<bool>();
}

int FakeStorageData::GetDailyMissionCount() const {
    return json.contains("dmC") && json["dmC"].is_number_integer() ? json["dmC"].get<int>() : 0;
}

int FakeStorageData::GetLastMissionIndex(const std::string& randomMap) const {
    return Has("dmLI", randomMap) && At("dmLI", randomMap).is_number_integer() ? At("dmLI", randomMap).get<int>() : 0;
}

const JsonCodec::Json& FakeStorageData::At(const char* member, const std::string& key) const {
    // Static, so that the reference returned for a failed lookup outlives the call. An empty key
    // asks for the whole member.
    static const JsonCodec::Json none;
    auto it = json.find(member);
    if (it == json.end()) return none;
    if (key.empty()) return *it;
    if (!it->is_object()) return none;
    auto entry = it->find(key);
    return entry == it->end() ? none : *entry;
}
