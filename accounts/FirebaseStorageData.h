#pragma once
// One player record of the cloud store, held in memory as the members of its JSON form in
// their declaration order: "devID", "sum", "dmC", "pInf", "dmLI", "mInf", "mPurc", "mUnl",
// "mUpg", "mAch", "dBon". A none value is null. Nested records are parsed when asked for, so one
// malformed entry reads as none (the saved-state store then keeps its local value) while the
// rest of the record reads well.
#include <optional>
#include <string>

#include "accounts/FirebaseStorageService.h"
#include "data/IStorageData.h"
#include "data/JsonCodec.h"

class FirebaseStorageService::FirebaseStorageData : public IStorageData {
public:
    using Json = JsonCodec::Json;

    // A fresh record: no device id, summary four zeros, mission count 0, no progress, the six
    // maps empty, no daily bonus.
    FirebaseStorageData();
    // A fresh record with the members of a downloaded one filled in; members it does not know
    // are ignored, absent or null ones keep the fresh value.
    explicit FirebaseStorageData(const Json& downloaded);
    // The record's JSON form, members in declaration order.
    const Json& ToJson() const { return json; }

    bool HasProgressInfo() const override { return !json["pInf"].is_null(); }
    bool HasLevelUnlockInfo(const std::string& mapID) const override { return Has("mUnl", mapID); }
    bool HasUpgradeInfo(const std::string& mapID) const override { return Has("mUpg", mapID); }
    bool HasMapInfo(const std::string& mapID) const override { return Has("mInf", mapID); }
    bool HasAchievements(const std::string& listname) const override { return Has("mAch", listname); }
    bool HasMissionIndex(const std::string& mapID) const override { return Has("dmLI", mapID); }
    bool HasDailyBonusInfo() const override { return !json["dBon"].is_null(); }

    void SetDailyBonusInfo(const DailyBonusInfo& info) override { json["dBon"] = info.ToJson(); }
    void SetDeviceID(const std::string& id) override { json["devID"] = id; }
    void SetExpPoints(int value) override { json["sum"][1] = value; }
    void SetExpLevels(int value) override { json["sum"][0] = value; }
    void SetCoins(int value) override { json["sum"][2] = value; }
    void SetDiamond(int value) override { json["sum"][3] = value; }
    void SetProgressInfo(const ProgressInfo& info) override { json["pInf"] = info.ToJson(); }

    bool SetMapPurchased(const std::string& mapID, bool purchased) override { return Add("mPurc", mapID, purchased); }
    bool SetLevelUnlockInfo(const std::string& mapID, const LevelUnlockInfo& info) override {
        return Add("mUnl", mapID, info.ToJson());
    }
    bool SetUpgradeInfo(const std::string& mapID, const UpgradeInfo& info) override {
        return Add("mUpg", mapID, info.ToJson());
    }
    bool SetMapInfo(const std::string& mapID, const MapInfo& info) override { return Add("mInf", mapID, info.ToJson()); }
    bool AddAchievements(const std::string& listname, const AchievementContainer& container) override {
        return Add("mAch", listname, container.ToJson());
    }
    bool SetLastMissionIndex(const std::string& randomMap, int lastIndex) override {
        return Add("dmLI", randomMap, lastIndex);
    }
    void SetDailyMissionCount(int count) override { json["dmC"] = GetDailyMissionCount() + count; }

    std::shared_ptr<DailyBonusInfo> GetDailyBonusInfo() const override { return Record<DailyBonusInfo>(json["dBon"]); }
    std::optional<std::string> GetDeviceID() const override;
    std::optional<int> GetExpPoints() const override { return Summary(1); }
    std::optional<int> GetExpLevels() const override { return Summary(0); }
    std::optional<int> GetCoins() const override { return Summary(2); }
    std::optional<int> GetDiamond() const override { return Summary(3); }
    bool GetMapPurchased(const std::string& mapID) const override;
    int GetDailyMissionCount() const override;
    int GetLastMissionIndex(const std::string& randomMap) const override;

    std::shared_ptr<MapInfo> GetMapInfo(const std::string& mapID) const override { return Record<MapInfo>(At("mInf", mapID)); }
    std::shared_ptr<UpgradeInfo> GetUpgradeInfo(const std::string& mapID) const override {
        return Record<UpgradeInfo>(At("mUpg", mapID));
    }
    std::shared_ptr<ProgressInfo> GetProgressInfo() const override { return Record<ProgressInfo>(json["pInf"]); }
    std::shared_ptr<LevelUnlockInfo> GetLevelUnlockInfo(const std::string& mapID) const override {
        return Record<LevelUnlockInfo>(At("mUnl", mapID));
    }
    std::shared_ptr<AchievementContainer> GetAchievements(const std::string& listname) const override {
        return Record<AchievementContainer>(At("mAch", listname));
    }

private:
    // The entry of a map member; null when absent.
    const Json& At(const char* member, const std::string& key) const;
    bool Has(const char* member, const std::string& key) const { return !At(member, key).is_null(); }
    bool Add(const char* member, const std::string& key, Json value);
    std::optional<int> Summary(size_t index) const;

    template <class T>
    static std::shared_ptr<T> Record(const Json& value) {
        if (!value.is_object()) return nullptr;
        try {
            return std::make_shared<T>(JsonCodec::Read<T>(value));
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    Json json;
};
