#pragma once
// The OS game services: activates the platform, signs the local player in within 45 seconds and
// obtains the server auth code for the cloud sign-in, tells whether the local player is
// authenticated, and loads the player's friends. The first manager woken is the instance; a
// later one removes itself.
//   GameServicesOfOSManager::Instance->SignIn([](std::string code) { ... IsGameServicesAuthenticated() ... });
#include <functional>
#include <map>
#include <string>

#include "accounts/IGameServicesPlatform.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

class GameServicesOfOSManager : public engine::Component {
public:
    static constexpr int kAuthenticateTimeLimitSeconds = 45;

    inline static engine::Ref<GameServicesOfOSManager> Instance;

    bool isAuthenticateProcessCompleted = false;

    bool IsGameServicesAuthenticated() const;
    // The code, "N/A" when the authentication failed, "" when it timed out; once per call.
    void SignIn(std::function<void(std::string)> onResult);
    void GetFriends(std::function<void(std::map<std::string, GameServicesProfile>)> friendsCallBack);
    void SignOut() {}

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AuthenticateTimeout(int limitSeconds, std::function<void(std::string)> onResult);

    engine::Coroutine timeout;
};
