#pragma once
// The single cloud authentication service.
#include <memory>

#include "data/FirebaseUser.h"
#include "data/ICloudAuthentication.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VelmoraFirebaseAuthentication : public engine::Component, public ICloudAuthentication {
public:
    inline static engine::Ref<VelmoraFirebaseAuthentication> instance;

    bool HasUserInfo() const override { return false; }
    std::shared_ptr<FirebaseUser> GetUserInfo() const override { return nullptr; }
};
