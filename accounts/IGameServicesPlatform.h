#pragma once
// The OS game services as the game-services manager uses them: activation, the local player
// (whether there is one, authenticated or not, its name and id), authentication with a
// success flag, the server auth code for the cloud sign-in, and the local player's friends.
// Answers come on the main thread. Until a platform is installed there is no local player.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct GameServicesProfile {
    std::string id;
    std::string userName;
};

class IGameServicesPlatform {
public:
    virtual ~IGameServicesPlatform() = default;

    virtual void Activate() = 0;
    virtual bool HasLocalUser() const = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual GameServicesProfile LocalUser() const = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string code)> done) = 0;
    virtual void LoadFriends(std::function<void(bool success, std::vector<GameServicesProfile> friends)> done) = 0;

    static IGameServicesPlatform& Current();
    static void Set(std::shared_ptr<IGameServicesPlatform> platform);  // none: no local player
};
