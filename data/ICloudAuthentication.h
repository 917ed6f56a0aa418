#pragma once
// The authentication service as the saved-state store sees it: who is signed in to the cloud.
// The accounts folder implements it; AccountLink hands the current one to the store.
#include <memory>

#include "data/FirebaseUser.h"

class ICloudAuthentication {
public:
    virtual ~ICloudAuthentication() = default;
    // True while a cloud user is signed in.
    virtual bool HasUserInfo() const = 0;
    // The signed-in cloud user, or none.
    virtual std::shared_ptr<FirebaseUser> GetUserInfo() const = 0;
};
