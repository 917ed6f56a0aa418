/*
 * Starts the social network platform when the component wakes and passes logins, sign-outs and
 * identity queries on to it. The platform object holds the login state and is asked afresh on each
 * call, so nothing is cached here. Awake starts the initialisation, and OnInitComplete finishes it
 * by activating the app.
 */
#include "accounts/VelmoraFacebook.h"

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(VelmoraFacebook);

using engine::Log;

void VelmoraFacebook::Awake() {
    ISocialNetworkPlatform& platform = ISocialNetworkPlatform::Current();
    // When the platform is already up, OnInitComplete is skipped too, so the app is not activated
    // again from here.
    if (platform.IsInitialized()) return;
    engine::Ref<VelmoraFacebook> self(this);
    platform.Init(
        [self] {
            // The answer may come after the component is gone, so self is tested first.
            if (self) self->OnInitComplete();
        },
        [](bool) {});
}

void VelmoraFacebook::OnInitComplete() {
    ISocialNetworkPlatform& platform = ISocialNetworkPlatform::Current();
    // Completion does not imply success, so the state is asked again before activating.
    if (!platform.IsInitialized()) {
        Log::Info(std::string(LOG_PREFIX) + "Failed to Initialize the Facebook SDK");
        return;
    }
    platform.ActivateApp();
    Log::Info(std::string(LOG_PREFIX) + "Facebook SDK is initialized");
    if (platform.IsLoggedIn()) Log::Info(std::string(LOG_PREFIX) + "Facebook SDK is logged in automatically.");
}

std::string VelmoraFacebook::GetFacebookid() const {
    ISocialNetworkPlatform& platform = ISocialNetworkPlatform::Current();
    return platform.IsLoggedIn() ? platform.AccessTokenUserId() : "";
}

std::string VelmoraFacebook::GetUserToken() const {
    ISocialNetworkPlatform& platform = ISocialNetworkPlatform::Current();
    return platform.IsLoggedIn() ? platform.ClientToken() : "";
}

void VelmoraFacebook::Login(std::function<void(const SocialLoginResult&)> onResult) {
    ISocialNetworkPlatform::Current().LogInWithReadPermissions(
        {"public_profile", "email", "user_friends"}, [onResult](const SocialLoginResult& result) {
            // An error takes precedence over a cancel in the log; the caller gets the unchanged
            // result in all three cases.
            if (!result.error.empty()) Log::Error(std::string(LOG_PREFIX) + "Facebook Login Error: " + result.error);
            else if (result.cancelled) Log::Info(std::string(LOG_PREFIX) + "Facebook Login Cancelled");
            else Log::Info(std::string(LOG_PREFIX) + "Facebook Login Result: " + result.rawResult);
            if (onResult) onResult(result);
        });
}

void VelmoraFacebook::SignOut() {
    ISocialNetworkPlatform& platform = ISocialNetworkPlatform::Current();
    if (!platform.IsLoggedIn()) return;
    platform.LogOut();
    Log::Info(std::string(LOG_PREFIX) + "VelmoraFacebook - Signed out!");
}
