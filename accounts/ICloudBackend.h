#pragma once
// The cloud behind the game's accounts: the authentication of its players and the database of
// each signed-in player. The desktop installs the embedded one (an SQLite file) or the networked
// one (REST over HTTPS); tests install either, or fakes. Until one is installed nobody can sign
// in and every database request fails.
#include <memory>

#include "accounts/ICloudDatabase.h"
#include "accounts/IFirebaseAuth.h"
#include "data/FirebaseUser.h"

class ICloudBackend {
public:
    virtual ~ICloudBackend() = default;

    virtual IFirebaseAuth& Auth() = 0;
    // The database as this user sees it.
    virtual std::shared_ptr<ICloudDatabase> Database(const FirebaseUser& user) = 0;

    static ICloudBackend& Current() { return *Shared(); }
    // The installed backend, for holders that must keep it alive.
    static std::shared_ptr<ICloudBackend> Shared();
    // Replaces the backend; none restores the default.
    static void Set(std::shared_ptr<ICloudBackend> backend);
};
