#pragma once
// What the saved-state store needs of the accounts folder above it: the authentication service,
// whether this run reconciled local and cloud progress, and the maker of a signed-in user's cloud
// record store. The accounts library fills these in when it registers (tests may install fakes);
// until then nobody is signed in, nothing was reconciled and no store can be made.
#include <functional>
#include <memory>

#include "data/FirebaseUser.h"
#include "data/ICloudAuthentication.h"
#include "data/IStorageService.h"

class AccountLink {
public:
    using AuthenticationSource = std::function<ICloudAuthentication*()>;
    using SynchronisedFlag = std::function<bool()>;
    using StorageMaker = std::function<std::shared_ptr<IStorageService>(std::shared_ptr<FirebaseUser> user)>;

    static void SetAuthentication(AuthenticationSource source) { Links().authentication = std::move(source); }
    static void SetSynchronisedFlag(SynchronisedFlag flag) { Links().synchronised = std::move(flag); }
    static void SetStorageMaker(StorageMaker maker) { Links().storageMaker = std::move(maker); }

    // The authentication service of the run, or none.
    static ICloudAuthentication* Authentication() {
        return Links().authentication ? Links().authentication() : nullptr;
    }
    // The signed-in cloud user, or none.
    static std::shared_ptr<FirebaseUser> SignedInUser() {
        ICloudAuthentication* auth = Authentication();
        return auth && auth->HasUserInfo() ? auth->GetUserInfo() : nullptr;
    }
    // True once local and cloud progress were reconciled in this run.
    static bool UserDataSynchroned() { return Links().synchronised && Links().synchronised(); }
    // None when no maker is installed or no user is given.
    static std::shared_ptr<IStorageService> CreateStorage(std::shared_ptr<FirebaseUser> user) {
        if (!user || !Links().storageMaker) return nullptr;
        return Links().storageMaker(std::move(user));
    }

private:
    struct Installed {
        AuthenticationSource authentication;
        SynchronisedFlag synchronised;
        StorageMaker storageMaker;
    };
    static Installed& Links() {
        static Installed links;
        return links;
    }
};
