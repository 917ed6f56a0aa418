#pragma once
// An in-memory cloud record kept as the JSON of the cloud store ("devID", "sum", "dmC", "pInf",
// "dmLI", "mInf", "mPurc", "mUnl", "mUpg", "mAch", "dBon").
#include <string>

#include "data/IStorageData.h"
#include "data/JsonCodec.h"

class FakeStorageData : public IStorageData {
public:
    FakeStorageData();
    explicit FakeStorageData(JsonCodec::Json record) : json(std::move(record)) {}

    JsonCodec::Json json;

    bool HasProgressInfo() const override;
    bool HasLevelUnlockInfo(const std::string& mapID) const override { return Has("mUnl", mapID); }
    bool HasUpgradeInfo(const std::string& mapID) const override { return Has("mUpg", mapID); }
    bool HasMapInfo(const std::string& mapID) const override { return Has("mInf", mapID); }
    bool HasAchievements(const std::string& listname) const override { return Has("mAch", listname); }
    bool HasMissionIndex(const std::string& mapID) const override { return Has("dmLI", mapID); }
    bool HasDailyBonusInfo() const override;

    void SetDailyBonusInfo(const DailyBonusInfo& info) override { json["dBon"] = info.ToJson(); }
    void SetDeviceID(const std::string& id) override { json["devID"] = id; }
    void SetExpPoints(int v) override { json["sum"][1] = v; }
    void SetExpLevels(int v) override { json["sum"][0] = v; }
    void SetCoins(int v) override { json["sum"][2] = v; }
    void SetDiamond(int v) override { json["sum"][3] = v; }
    void SetProgressInfo(const ProgressInfo& info) override { json["pInf"] = info.ToJson(); }

    bool SetMapPurchased(const std::string& mapID, bool purchased) override { return Add("mPurc", mapID, purchased); }
    bool SetLevelUnlockInfo(const std::string& mapID, const LevelUnlockInfo& info) override {
        return Add("mUnl", mapID, info.ToJson());
    }
    bool SetUpgradeInfo(const std::string& mapID, const UpgradeInfo& info) override {
        return Add("mUpg", mapID, info.ToJson());
    }
    bool SetMapInfo(const std::string& mapID, const MapInfo& info) override { return Add("mInf", mapID, info.ToJson()); }
    bool AddAchievements(const std::string& listname, const AchievementContainer& c) override {
        return Add("mAch", listname, c.ToJson());
    }
    bool SetLastMissionIndex(const std::string& randomMap, int lastIndex) override {
        return Add("dmLI", randomMap, lastIndex);
    }
    void SetDailyMissionCount(int count) override { json["dmC"] = json["dmC"].get<int>() + count; }

    std::shared_ptr<DailyBonusInfo> GetDailyBonusInfo() const override { return Record<DailyBonusInfo>(At("dBon")); }
    std::optional<std::string> GetDeviceID() const override;
    std::optional<int> GetExpPoints() const override { return Summary(1); }
    std::optional<int> GetExpLevels() const override { return Summary(0); }
    std::optional<int> GetCoins() const override { return Summary(2); }
    std::optional<int> GetDiamond() const override { return Summary(3); }
    bool GetMapPurchased(const std::string& mapID) const override;
    int GetDailyMissionCount() const override;
    int GetLastMissionIndex(const std::string& randomMap) const override;

    std::shared_ptr<MapInfo> GetMapInfo(const std::string& mapID) const override {
        return Record<MapInfo>(At("mInf", mapID));
    }
    std::shared_ptr<UpgradeInfo> GetUpgradeInfo(const std::string& mapID) const override {
        return Record<UpgradeInfo>(At("mUpg", mapID));
    }
    std::shared_ptr<ProgressInfo> GetProgressInfo() const override { return Record<ProgressInfo>(At("pInf")); }
    std::shared_ptr<LevelUnlockInfo> GetLevelUnlockInfo(const std::string& mapID) const override {
        return Record<LevelUnlockInfo>(At("mUnl", mapID));
    }
    std::shared_ptr<AchievementContainer> GetAchievements(const std::string& listname) const override {
        return Record<AchievementContainer>(At("mAch", listname));
    }

private:
    // The member (or the member's entry); null when absent.
    const JsonCodec::Json& At(const char* member, const std::string& key = "") const;
    bool Has(const char* member, const std::string& key) const;
    bool Add(const char* member, const std::string& key, JsonCodec::Json value);
    std::optional<int> Summary(size_t index) const;

    template <class T>
    static std::shared_ptr<T> Record(const JsonCodec::Json& value) {
        if (!value.is_object()) return nullptr;
        try {
            return std::make_shared<T>(JsonCodec::Read<T>(value));
        } catch (const std::exception&) {
            return nullptr;
        }
    }
};
