#pragma once
// The cloud record store of one signed-in user: the player's record, its device id and summary,
// the received gifts, the maps from a provider's player id to a cloud user id, and the gifts sent.
// Every answer comes on the main thread, exactly once per read. A read ends found, missing or
// failed: callers never upload over the cloud copy after a failed read.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/IStorageData.h"
#include "data/RewardData.h"
#include "data/SerializableDictionary.h"

enum class CloudReadOutcome { Found, Missing, Failed };

class IStorageService {
public:
    // Receives true once the write has completed, false when it failed; runs on the main thread.
    using UploadCallback = std::function<void(bool succeeded)>;
    using RewardsMap = SerializableDictionary<std::string, RewardData>;
    template <class T>
    using ReadCallback = std::function<void(CloudReadOutcome outcome, T value)>;

    virtual ~IStorageService() = default;

    // A fresh record: summary four zeros, empty per-map objects, no progress, no daily bonus.
    virtual std::shared_ptr<IStorageData> CreateEmptyData() = 0;
    // The received gifts by gift key; none unless found.
    virtual void RetrieveRewardsData(ReadCallback<std::shared_ptr<RewardsMap>> onResult) = 0;
    // The device id of the cloud record; none unless found.
    virtual void RetrieveDeviceID(ReadCallback<std::optional<std::string>> onResult) = 0;
    // The summary [level, points, coins, diamonds] of any user; four zeros unless found.
    virtual void RetrieveSummary(const std::string& userId, ReadCallback<std::vector<int>> onResult) = 0;
    // The whole record; none unless found.
    virtual void RetrieveUserData(ReadCallback<std::shared_ptr<IStorageData>> onResult) = 0;
    // Replaces the user's cloud record with this one.
    virtual void UploadUserData(std::shared_ptr<IStorageData> userData, UploadCallback onCompleted) = 0;
    // Claims one received gift: true when this call removed it, false when it failed or was gone.
    virtual void DeleteOnRewardsData(const std::string& giftKey, std::function<void(bool)> onResult) = 0;
    // Writes the saved coin and diamond balances into the cloud summary.
    virtual void UploadSummaryData() = 0;
    // Deletes the user's cloud record; the outcome is only logged.
    virtual void RemoveUserData() = 0;
    // Maps a provider's player id to this user; only after a sign-in with that provider.
    virtual void SetFacebookMap(const std::string& facebookId) = 0;
    virtual void SetGameServicesOfOSMap(const std::string& gameServicesId) = 0;
    // Sends a gift of that type to the receiver's cloud user id.
    virtual void SetGift(const std::string& touid, const std::string& type) = 0;
    // The cloud user id a provider's player id maps to; answers only when a mapping exists.
    virtual void FindFriendFirebaseuidFromFacebookID(const std::string& facebookId,
                                                     std::function<void(std::string)> onFound) = 0;
    virtual void FindFriendFirebaseuidFromGameServicesOfOSID(const std::string& gameServicesId,
                                                             std::function<void(std::string)> onFound) = 0;
    // The id of the user this store is bound to.
    virtual std::string GetUserID() const = 0;
};
