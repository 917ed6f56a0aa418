#pragma once
// How the saved-state store makes the cloud record store for a signed-in user. The accounts
// module installs the maker of its Firebase store at start; tests install a fake.
#include <functional>
#include <memory>

#include "accounts/FirebaseUser.h"
#include "accounts/IStorageService.h"

class StorageServiceFactory {
public:
    using Maker = std::function<std::shared_ptr<IStorageService>(std::shared_ptr<FirebaseUser> user)>;

    static void Set(Maker maker) { MakerRef() = std::move(maker); }
    // None when no maker is installed or no user is given.
    static std::shared_ptr<IStorageService> Create(std::shared_ptr<FirebaseUser> user) {
        if (!user || !MakerRef()) return nullptr;
        return MakerRef()(std::move(user));
    }

private:
    static Maker& MakerRef() {
        static Maker maker;
        return maker;
    }
};
