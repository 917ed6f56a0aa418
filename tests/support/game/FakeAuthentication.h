#pragma once
// An authentication service whose signed-in user the test sets.
#include <memory>

#include "accounts/VelmoraFirebaseAuthentication.h"

class FakeAuthentication : public VelmoraFirebaseAuthentication {
public:
    std::shared_ptr<FirebaseUser> user;

    bool HasUserInfo() const override { return user != nullptr; }
    std::shared_ptr<FirebaseUser> GetUserInfo() const override { return user; }
};
