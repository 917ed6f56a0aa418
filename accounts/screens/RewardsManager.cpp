/*
 * Keeps the gifts in memory in step with the saved copy and the cloud. Start restores the saved
 * map and subscribes to scene loads; a main-menu load then pulls the cloud's list, which replaces
 * the local one. Pulls and claims save the map before RaiseChange passes it to the listeners.
 * Storage callbacks test a Ref first, because the manager may be gone when the answer arrives.
 */
#include "accounts/screens/RewardsManager.h"

#include <memory>

#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/screens/FriendListManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(RewardsManager);

using engine::Log;

namespace {

// With an authentication instance, both it and SaveManager must report a user; without one,
// SaveManager alone decides.
bool NoAuthenticatedUser() {
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    return (auth && !auth->HasUserInfo()) || !SaveManager::HasSignedIn();
}

}  // namespace

void RewardsManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void RewardsManager::Start() {
    // A duplicate that Awake has already given up must neither load the gifts nor subscribe.
    if (Instance.Get() != this) return;
    rewardsData = RewardsMap();
    if (std::shared_ptr<RewardsMap> saved = SaveManager::GetTheObject<RewardsMap>(kSavedKey)) rewardsData = *saved;
    engine::SceneManager::sceneLoaded += engine::Bind(this, &RewardsManager::OnSceneLoaded);
    subscribed = true;
}

void RewardsManager::OnDestroy() {
    if (subscribed) engine::SceneManager::sceneLoaded -= engine::Bind(this, &RewardsManager::OnSceneLoaded);
    // The test keeps a duplicate's destruction from clearing the reference to the manager that
    // stays.
    if (Instance.Get() == this) Instance = nullptr;
}

void RewardsManager::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName.find("MainMenu") != std::string::npos && SaveManager::HasSignedIn()) PullRewardsData();
    // Listeners get the gifts already held in any scene, without depending on the outcome of the
    // pull above.
    if (rewardsData.Count() > 0) RaiseChange();
}

void RewardsManager::PullRewardsData() {
    std::shared_ptr<GeneralConfig> general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    if (!general || !general->Enabled || !general->FriendsInviteEnabled) return;
    if (NoAuthenticatedUser()) {
        Log::Info("RewardsManager - Could not connect to remote. (No authenticated user.)");
        return;
    }
    if (!SaveManager::HasStorageService()) return;
    Log::Info("RewardsManager - Start retrieve rewards data.");
    engine::Ref<RewardsManager> self(this);
    SaveManager::GetStorageService()->RetrieveRewardsData(
        [self](CloudReadOutcome outcome, std::shared_ptr<RewardsMap> answer) {
            if (!self) return;
            Log::Info("RewardsManager - Data Retrieved.");
            if (outcome == CloudReadOutcome::Failed) return;
            // The cloud's list is the truth: a gift it no longer has was claimed elsewhere.
            if (outcome == CloudReadOutcome::Missing || !answer || answer->Count() == 0) {
                // Nothing held and nothing in the cloud: there is no change to save or announce.
                if (self->rewardsData.Count() == 0) return;
                self->rewardsData = RewardsMap();
                self->Save();
                self->RaiseChange();
                return;
            }
            self->OnPulled(answer);
        });
}

void RewardsManager::OnPulled(const std::shared_ptr<RewardsMap>& answer) {
    Log::Info("RewardsManager - Retrieved list not null.");
    if (rewardsData.Count() > 0) Log::Info("RewardsManager - Change values of current rewards and save.");
    else Log::Info("RewardsManager - Create rewards and save.");
    rewardsData = *answer;
    // Needed although CheckRewards saves too, because that method returns before its own save
    // while the friends are not yet known.
    Save();
    CheckRewards(*answer);
    RaiseChange();
}

void RewardsManager::CheckRewards(const RewardsMap& rewardsList) {
    // Until the friends have been checked, real friends could be missing from the dictionary and
    // their gifts would be dropped.
    if (!FriendListManager::checkedBefore) return;
    FriendListManager* friends = FriendListManager::Instance.Get();
    // Walks the passed list while removing from rewardsData, so the two must be different maps.
    // With gifts a, b and c, where only b's sender is absent from friendDataDict, b is removed and
    // a and c stay.
    for (const auto& [key, gift] : rewardsList)
        if (!friends || !friends->friendDataDict.ContainsKey(gift.ftuid)) rewardsData.Remove(key);
    Save();
}

// The timestamp is the gift's key in the map. Without a user or a storage service the callback
// gets false before this method returns; otherwise it waits for the storage's answer. An empty
// callback is allowed.
void RewardsManager::DeleteReward(const std::string& timestamp, std::function<void(bool)> onClaimComplete) {
    if (NoAuthenticatedUser()) {
        Log::Info("RewardsManager - Could not claim Rewards. (No authenticated user.)");
        if (onClaimComplete) onClaimComplete(false);
        return;
    }
    if (!SaveManager::HasStorageService()) {
        Log::Info("RewardsManager - No Storage Service instance.");
        if (onClaimComplete) onClaimComplete(false);
        return;
    }
    Log::Info("RewardsManager - Start decrease transaction");
    engine::Ref<RewardsManager> self(this);
    SaveManager::GetStorageService()->DeleteOnRewardsData(timestamp, [self, timestamp, onClaimComplete](bool claimed) {
        Log::Info(std::string("RewardsManager - End decrease transaction. Condition: ") + (claimed ? "True" : "False"));
        if (claimed && self) {
            Log::Info("RewardsManager - Delete values on remote.");
            self->rewardsData.Remove(timestamp);
            self->Save();
        }
        // Answered before the change is raised, so the claiming row has finished when the
        // listeners receive the map. The answer is passed on even if the manager is gone, and the
        // change is raised after a refused delete as well.
        if (onClaimComplete) onClaimComplete(claimed);
        if (self) self->RaiseChange();
    });
}

void RewardsManager::RaiseChange() {
    if (OnRewardsDataChange.Count() > 0) OnRewardsDataChange.Invoke(rewardsData);
}

void RewardsManager::Save() const { SaveManager::SaveTheObject(kSavedKey, rewardsData); }
