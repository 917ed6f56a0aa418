/*
 * Gathers friends in a chain of callbacks. GetFriends empties the map and asks each available
 * provider for its list; each friend's provider id is looked up in the cloud record store, and
 * AddToDictionary reads the summary for the uid found and adds the entry. Entries therefore arrive
 * one by one, in no fixed order, and a reader may see a partly filled map. Main-menu loads and
 * returns to the game start the chain.
 */
#include "accounts/screens/FriendListManager.h"

#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "accounts/GameServicesOfOSManager.h"
#include "accounts/ISocialNetworkPlatform.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/screens/RewardsManager.h"
#include "data/CommonVariables.h"
#include "data/IStorageService.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(FriendListManager);

using engine::Log;

namespace {

// Both switches must be on, and a configuration that is not available counts as off.
bool FriendsSwitchedOn() {
    std::shared_ptr<GeneralConfig> general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    return general && general->Enabled && general->FriendsInviteEnabled;
}

}  // namespace

void FriendListManager::ResetState() {
    checkedBefore = false;
    previousDate = engine::DateTime::MinValue();
}

void FriendListManager::Awake() {
    // A second copy destroys itself before subscribing, so scene loads are handled once. Its
    // OnDestroy then returns early and leaves the first copy's Instance and subscription alone.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::SceneManager::sceneLoaded += engine::Bind(this, &FriendListManager::OnSceneLoaded);
}

void FriendListManager::OnDestroy() {
    if (Instance.Get() != this) return;
    engine::SceneManager::sceneLoaded -= engine::Bind(this, &FriendListManager::OnSceneLoaded);
    Instance = nullptr;
}

void FriendListManager::OnSceneLoaded(const std::string& sceneName) {
    // Matches any scene whose name contains MainMenu.
    if (!checkedBefore && sceneName.find("MainMenu") != std::string::npos) GetFriends();
}

void FriendListManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        previousDate = engine::DateTime::Now();
        return;
    }
    // Strictly more than the limit: 900 seconds away does nothing, 901 fetches again. Before any
    // loss of focus or pause the stored date is the earliest one, so a first gain of focus also
    // fetches.
    if ((engine::DateTime::Now() - previousDate).TotalSeconds() > kFocusCheckSeconds) GetFriends();
}

void FriendListManager::OnApplicationPause(bool paused) {
    if (paused) previousDate = engine::DateTime::Now();
}

void FriendListManager::GetFriends() {
    // Emptied before the checks below, so after signing out the old player's friends do not stay
    // listed.
    friendDataDict = FriendMap();
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    // Without an authentication object, the saved sign-in flag alone decides.
    if ((auth && !auth->HasUserInfo()) || !SaveManager::HasSignedIn()) {
        Log::Info("FriendListManager: No authenticated user");
        return;
    }
    if (!FriendsSwitchedOn()) return;
    if (!SaveManager::HasStorageService()) {
        Log::Error("FriendListManager: No cloud record store to look the friends up in");
        return;
    }
    std::shared_ptr<IStorageService> store = SaveManager::GetStorageService();
    engine::Ref<FriendListManager> self(this);

    ISocialNetworkPlatform& social = ISocialNetworkPlatform::Current();
    // The two providers are independent: without the social network the game services are still
    // asked. But checkedBefore is set only by the social answer, so in that case the next main
    // menu fetches again.
    if (social.IsInitialized()) {
        social.GraphGet("/me/friends", [self](const SocialGraphResult& result) {
            if (self) self->OnSocialFriends(result.rawResult);
        });
    } else {
        Log::Info("FriendListManager - GetFriends - Has not login to facebook yet!");
    }

    GameServicesOfOSManager* games = GameServicesOfOSManager::Instance.Get();
    if (!games || !games->IsGameServicesAuthenticated()) {
        Log::Info("FriendListManager - GetFriends - Has not login to game services yet!");
        return;
    }
    // The callbacks share ownership of the store, which keeps it alive until the last lookup has
    // answered, and AddToDictionary can take it by plain reference.
    games->GetFriends([self, store](std::map<std::string, GameServicesProfile> friends) {
        for (const auto& [providerId, profile] : friends) {
            const std::string name = profile.userName;
            store->FindFriendFirebaseuidFromGameServicesOfOSID(providerId, [self, store, name, providerId](std::string uid) {
                if (self) self->AddToDictionary(*store, uid, name, providerId, "playservices");
            });
        }
    });
}

void FriendListManager::OnSocialFriends(const std::string& rawResult) {
    // Parsing without exceptions turns malformed text into a value that is not an object. The
    // method then returns with checkedBefore unset, and the next main menu tries again.
    const nlohmann::json answer = nlohmann::json::parse(rawResult, nullptr, false);
    if (!answer.is_object() || !answer.contains("data")) return;
    const nlohmann::json& data = answer["data"];
    std::shared_ptr<IStorageService> store = SaveManager::HasStorageService() ? SaveManager::GetStorageService() : nullptr;
    engine::Ref<FriendListManager> self(this);
    if (store && data.is_array()) {
        for (const nlohmann::json& element : data) {
            // An entry without a text name and id is skipped, so one odd entry does not lose the
            // rest.
            if (!element.is_object() || !element.contains("name") || !element.contains("id")) continue;
            if (!element["name"].is_string() || !element["id"].is_string()) continue;
            const std::string name = element["name"].get<std::string>();
            const std::string id = element["id"].get<std::string>();
            store->FindFriendFirebaseuidFromFacebookID(id, [self, store, name, id](std::string uid) {
                if (self) self->AddToDictionary(*store, uid, name, id, "facebook");
            });
        }
    }
    // Counts every entry the provider returned, including skipped ones and friends without a cloud
    // account; Signed_Friend_Count counts the entries in the map.
    AnalyticsBroadcaster::SetUserProperties("Friend_Count", std::to_string(data.is_array() ? data.size() : 0));
    checkedBefore = true;
}

void FriendListManager::AddToDictionary(IStorageService& remoteStorage, const std::string& firebaseuid,
                                        const std::string& username, const std::string& id,
                                        const std::string& authprovidername) {
    engine::Ref<FriendListManager> self(this);
    remoteStorage.RetrieveSummary(firebaseuid, [self, firebaseuid, username, id, authprovidername](
                                                   CloudReadOutcome, std::vector<int> summary) {
        if (!self) return;
        FriendListData friendData;
        friendData.authProviderInfo = FriendListData::AuthProviderInfo(username, id, authprovidername);
        // Pads a short summary with zeros so the four reads below stay in range: {7, 120} gives
        // level 7, exp 120, coin 0 and diamond 0.
        summary.resize(4, 0);
        friendData.firebaseInfo.level = summary[0];
        friendData.firebaseInfo.exp = summary[1];
        friendData.firebaseInfo.coin = summary[2];
        friendData.firebaseInfo.diamond = summary[3];
        // A friend found through both providers has one uid, so the first entry to arrive is kept,
        // and the second one stops here without pulling rewards or reporting again.
        if (!self->friendDataDict.Add(firebaseuid, friendData)) return;
        if (RewardsManager* rewards = RewardsManager::Instance.Get()) rewards->PullRewardsData();
        Log::Info("FriendListManager.GetFriends: facebookid: " + id + "--firebaseuid: " + firebaseuid);
        AnalyticsBroadcaster::SetUserProperties("Signed_Friend_Count",
                                                std::to_string(self->friendDataDict.Count()));
        // Seeded only when no time is saved, so fetching again does not restart a running
        // countdown. With a wait of 1440 minutes, a first login stores a time one day back and the
        // gift is ready at once; otherwise 20 hours, or 1200 minutes, have passed and 240 remain.
        if (!SaveManager::HasGiftTime(firebaseuid)) {
            const CommonVariables* variables = CommonVariables::Instance.Get();
            const bool firstLogin = variables && variables->IsFirstLogin;
            const engine::DateTime now = engine::DateTime::Now();
            SaveManager::SaveGiftTime(firebaseuid, firstLogin ? now.AddDays(-1) : now.AddHours(-20));
        }
    });
}
