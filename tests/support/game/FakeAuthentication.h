#pragma once
// An authentication service whose signed-in user the test sets; it never starts the cloud.
#include <memory>

#include "accounts/VelmoraFirebaseAuthentication.h"

class FakeAuthentication : public VelmoraFirebaseAuthentication {
public:
    std::shared_ptr<FirebaseUser> user;

    bool HasUserInfo() const override { return user != nullptr; }
    std::shared_ptr<FirebaseUser> GetUserInfo() const override { return user; }
    void Start() override {}
};
