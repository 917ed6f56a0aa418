#pragma once
// The cloud record store of one signed-in user over the cloud database: the player's record at
// "users/{uid}", the maps "platforms/{provider}/{player id}/firebaseuid", the gifts sent at
// "rewards/sent/{uid}" and received at "rewards/received/{uid}". Paths are built only from ids
// that are valid database keys; a bad id is refused and logged, and its request fails. Reads
// end found, missing or failed; every answer comes on the main thread.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/CloudPath.h"
#include "accounts/ICloudDatabase.h"
#include "data/FirebaseUser.h"
#include "data/IStorageService.h"

class FirebaseStorageService : public IStorageService {
public:
    class FirebaseStorageData;

    FirebaseStorageService(std::shared_ptr<FirebaseUser> user, std::shared_ptr<ICloudDatabase> database);

    std::shared_ptr<IStorageData> CreateEmptyData() override;
    void RetrieveRewardsData(ReadCallback<std::shared_ptr<RewardsMap>> onResult) override;
    void RetrieveDeviceID(ReadCallback<std::optional<std::string>> onResult) override;
    void RetrieveSummary(const std::string& userId, ReadCallback<std::vector<int>> onResult) override;
    void RetrieveUserData(ReadCallback<std::shared_ptr<IStorageData>> onResult) override;
    void UploadUserData(std::shared_ptr<IStorageData> userData, UploadCallback onCompleted) override;
    void DeleteOnRewardsData(const std::string& giftKey, std::function<void(bool)> onResult) override;
    void UploadSummaryData() override;
    void RemoveUserData() override;
    void SetFacebookMap(const std::string& facebookId) override { SetAuthProviderMap("facebook", facebookId); }
    void SetGameServicesOfOSMap(const std::string& gameServicesId) override {
        SetAuthProviderMap("playservices", gameServicesId);
    }
    void SetGift(const std::string& touid, const std::string& type) override;
    void FindFriendFirebaseuidFromFacebookID(const std::string& facebookId, std::function<void(std::string)> onFound) override {
        FindFriendFirebaseID("facebook", facebookId, std::move(onFound));
    }
    void FindFriendFirebaseuidFromGameServicesOfOSID(const std::string& gameServicesId,
                                                     std::function<void(std::string)> onFound) override {
        FindFriendFirebaseID("playservices", gameServicesId, std::move(onFound));
    }
    std::string GetUserID() const override;

    void SetAuthProviderMap(const std::string& providerName, const std::string& userID);
    void FindFriendFirebaseID(const std::string& loginServiceProvider, const std::string& playerID,
                              std::function<void(std::string)> callback);

private:
    // The path of these keys, or none with the refusal logged.
    static std::optional<CloudPath> PathOf(std::initializer_list<std::string_view> keys);
    // "users/{own uid}" and below; none when the own id is missing or not a valid key.
    std::optional<CloudPath> OwnPath(std::initializer_list<std::string_view> below = {}) const;

    std::shared_ptr<FirebaseUser> firebaseUser;
    std::shared_ptr<ICloudDatabase> database;
};
