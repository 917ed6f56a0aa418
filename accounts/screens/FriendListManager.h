#pragma once
// Collects the signed-in player's friends once per run (at the first main-menu load, again at
// every later one until the social network's list has been processed, and after more than 900 s
// away): both providers' friends who own a cloud account, each with the cloud summary, keyed by
// cloud user id. Each listed friend pulls the received gifts and seeds the friend's gift time.
#include <string>

#include "accounts/screens/FriendListData.h"
#include "data/SerializableDictionary.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"

class IStorageService;

class FriendListManager : public engine::Component {
public:
    using FriendMap = SerializableDictionary<std::string, FriendListData>;
    static constexpr double kFocusCheckSeconds = 900.0;

    inline static engine::Ref<FriendListManager> Instance;
    // When the game last lost focus or was paused; the earliest date until then.
    inline static engine::DateTime previousDate = engine::DateTime::MinValue();
    // The social network's friends list has been processed in this run.
    inline static bool checkedBefore = false;

    FriendMap friendDataDict;

    const FriendMap& FriendDataDict() const { return friendDataDict; }
    static bool CheckedBefore() { return checkedBefore; }
    // Forgets the run's flags, as a new run would (tests).
    static void ResetState();

    void GetFriends();
    void AddToDictionary(IStorageService& remoteStorage, const std::string& firebaseuid, const std::string& username,
                         const std::string& id, const std::string& authprovidername);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSceneLoaded(const std::string& sceneName);
    void OnSocialFriends(const std::string& rawResult);
};
