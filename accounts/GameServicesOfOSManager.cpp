/*
 * Turns the platform's callbacks into answers for the game. A sign-in races the platform's
 * authentication against a timer coroutine; the shared completion flag tells the authentication
 * callback that the timer has already answered. After a successful authentication the server auth
 * code is requested and passed on as the result. Awake claims the shared instance and activates
 * the platform that the other methods ask.
 */
#include "accounts/GameServicesOfOSManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(GameServicesOfOSManager);

using engine::Log;

namespace {

constexpr const char* kPrefix = "GameServicesOfOSManager - ";

}  // namespace

void GameServicesOfOSManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(this);
        return;
    }
    Instance = this;
    IGameServicesPlatform::Current().Activate();
}

void GameServicesOfOSManager::OnDestroy() {
    // The destruction of a duplicate must not clear the reference to the instance still in use.
    if (Instance.Get() == this) Instance.Reset();
}

bool GameServicesOfOSManager::IsGameServicesAuthenticated() const {
    IGameServicesPlatform& platform = IGameServicesPlatform::Current();
    if (!platform.HasLocalUser()) return false;
    const bool authenticated = platform.IsAuthenticated();
    Log::Info(std::string(kPrefix) + "Social.localuser.authenticated: " + (authenticated ? "True" : "False"));
    return authenticated;
}

void GameServicesOfOSManager::SignIn(std::function<void(std::string)> onResult) {
    Log::Info(std::string(kPrefix) + "Start Sign In.");
    IGameServicesPlatform& platform = IGameServicesPlatform::Current();
    if (platform.HasLocalUser() && platform.IsAuthenticated()) {
        Log::Info(std::string(kPrefix) + "Already authenticated.");
        platform.RequestServerSideAccess(false, [onResult](std::string code) {
            if (onResult) onResult(code);
        });
        return;
    }
    Log::Info(std::string(kPrefix) + "Start Authenticate.");
    // Reset before the request, because the callback drops its result while the flag is true, as
    // an earlier sign-in leaves it.
    isAuthenticateProcessCompleted = false;
    // Started before Authenticate, so the handle is already set if the platform answers within
    // that call.
    timeout = StartCoroutine(AuthenticateTimeout(kAuthenticateTimeLimitSeconds, onResult));
    engine::Ref<GameServicesOfOSManager> self(this);
    platform.Authenticate([self, onResult](bool success) {
        if (!self || self->isAuthenticateProcessCompleted) return;  // the time limit came first
        Log::Info(std::string(kPrefix) + "Authentication condition: " + (success ? "True" : "False"));
        self->isAuthenticateProcessCompleted = true;
        // The timer does not test the flag itself; left running, it would answer a second time
        // with "".
        self->StopCoroutine(self->timeout);
        if (!success) {
            if (onResult) onResult("N/A");
            return;
        }
        IGameServicesPlatform::Current().RequestServerSideAccess(false, [onResult](std::string code) {
            if (onResult) onResult(code);
        });
    });
}

// Whole wall-clock seconds, compared at the end of every frame.
engine::Routine GameServicesOfOSManager::AuthenticateTimeout(int limitSeconds, std::function<void(std::string)> onResult) {
    // Fractions are cut off: a start at 100.9 counts as 100, so a limit of 45 ends when the clock
    // reads 145, here 44.1 seconds later.
    const int64_t start = engine::DateTime::UtcNow().ToUnixSeconds();
    while (engine::DateTime::UtcNow().ToUnixSeconds() - start < limitSeconds) co_await engine::EndOfFrame();
    isAuthenticateProcessCompleted = true;
    if (onResult) onResult("");
}

void GameServicesOfOSManager::GetFriends(std::function<void(std::map<std::string, GameServicesProfile>)> friendsCallBack) {
    // The success flag is not looked at: the callback gets whatever list came, possibly an empty
    // map.
    IGameServicesPlatform::Current().LoadFriends([friendsCallBack](bool, std::vector<GameServicesProfile> friends) {
        std::map<std::string, GameServicesProfile> byId;
        for (GameServicesProfile& profile : friends) {
            Log::Info(profile.userName + " is a friend");
            // The id is copied as the map key before the profile is moved; of two profiles with
            // one id the later stays.
            byId[profile.id] = std::move(profile);
        }
        if (friendsCallBack) friendsCallBack(std::move(byId));
    });
}
