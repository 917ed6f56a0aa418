#pragma once
// The single cloud authentication service.
#include <memory>

#include "accounts/FirebaseUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VelmoraFirebaseAuthentication : public engine::Component {
public:
    inline static engine::Ref<VelmoraFirebaseAuthentication> instance;

    // True while a cloud user is signed in.
    virtual bool HasUserInfo() const { return false; }
    // The signed-in cloud user, or none.
    virtual std::shared_ptr<FirebaseUser> GetUserInfo() const { return nullptr; }
};
