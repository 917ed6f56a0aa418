/*
 * Builds a player record as one JSON object and reads it back with checks on type. The
 * constructors put every member in place, and the const readers rely on that, because operator[]
 * on a const object needs the key to exist. Map getters go through At, which gives null for an
 * absent entry, and map setters through Add, which does not overwrite.
 */
#include "accounts/FirebaseStorageData.h"

namespace {

using Json = FirebaseStorageService::FirebaseStorageData::Json;

constexpr const char* kMaps[] = {"dmLI", "mInf", "mPurc", "mUnl", "mUpg", "mAch"};

bool IsMap(const std::string& member) {
    for (const char* map : kMaps)
        if (member == map) return true;
    return false;
}

}  // namespace

FirebaseStorageService::FirebaseStorageData::FirebaseStorageData()
    : json(Json{{"devID", nullptr},
                {"sum", {0, 0, 0, 0}},
                {"dmC", 0},
                {"pInf", nullptr},
                {"dmLI", Json::object()},
                {"mInf", Json::object()},
                {"mPurc", Json::object()},
                {"mUnl", Json::object()},
                {"mUpg", Json::object()},
                {"mAch", Json::object()},
                {"dBon", nullptr}}) {}

FirebaseStorageService::FirebaseStorageData::FirebaseStorageData(const Json& downloaded) : FirebaseStorageData() {
    if (!downloaded.is_object()) return;
    // Walks the fresh record's members, not the downloaded ones, which keeps the member order
    // fixed. Given {"dmC":3,"mInf":[1],"x":1}, dmC becomes 3, mInf stays empty and x is dropped.
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto found = downloaded.find(it.key());
        if (found == downloaded.end() || found->is_null()) continue;
        if (IsMap(it.key()) && !found->is_object()) continue;  // a map read back as anything else stays empty
        it.value() = *found;
    }
}

const Json& FirebaseStorageService::FirebaseStorageData::At(const char* member, const std::string& key) const {
    // One shared null, so that a reference can be returned even when there is no entry.
    static const Json none;
    const Json& map = json[member];
    if (!map.is_object()) return none;
    auto entry = map.find(key);
    return entry == map.end() ? none : *entry;
}

bool FirebaseStorageService::FirebaseStorageData::Add(const char* member, const std::string& key, Json value) {
    Json& map = json[member];
    // The first value stored under a key stays; a repeat returns false and changes nothing.
    if (map.contains(key)) return false;
    map[key] = std::move(value);
    return true;
}

std::optional<int> FirebaseStorageService::FirebaseStorageData::Summary(size_t index) const {
    const Json& sum = json["sum"];
    // The four numbers stand or fall together: [5,120,300,7] gives 300 for index 2, but
    // [5,120,300,"7"] gives none for every index.
    if (!sum.is_array() || sum.size() != 4) return std::nullopt;
    for (const Json& value : sum)
        if (!value.is_number_integer()) return std::nullopt;
    try {
        return JsonCodec::Read<int>(sum[index]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> FirebaseStorageService::FirebaseStorageData::GetDeviceID() const {
    const Json& id = json["devID"];
    if (!id.is_string()) return std::nullopt;
    return id.get<std::string>();
}

bool FirebaseStorageService::FirebaseStorageData::GetMapPurchased(const std::string& mapID) const {
    const Json& owned = At("mPurc", mapID);
    return owned.is_boolean() && owned.get<bool>();
}

int FirebaseStorageService::FirebaseStorageData::GetDailyMissionCount() const {
    try {
        return JsonCodec::Read<int>(json["dmC"]);
    } catch (const std::exception&) {
        // SetDailyMissionCount adds to this result, so an unreadable count restarts from 0.
        return 0;
    }
}

int FirebaseStorageService::FirebaseStorageData::GetLastMissionIndex(const std::string& randomMap) const {
    try {
        return JsonCodec::Read<int>(At("dmLI", randomMap));
    } catch (const std::exception&) {
        return 0;
    }
}
