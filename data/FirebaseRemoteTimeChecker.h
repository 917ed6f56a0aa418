#pragma once
// The persistent upload timer: counts the game time of fixed steps toward the next cloud
// upload, across runs (saved every 60 s), uploads every 600 s and removes itself once no
// cloud user is signed in.
#include "data/ICloudAuthentication.h"
#include "data/SaveManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SaveManager::FirebaseRemoteTimeChecker : public engine::Component {
public:
    static constexpr float INNER_DURATION_SECONDS = 60.0f;
    static constexpr float REMOTE_DURATION_SECONDS = 600.0f;

    float innerTimerSeconds = 0.0f;
    float remoteTimerSeconds = 0.0f;
    engine::Ref<ICloudAuthentication> firebaseAuthentication;

    void Start() override;
    void FixedUpdate() override;

private:
    // Counted in whole steps so the sums do not drift.
    double remoteBaseSeconds = 0.0;
    long long remoteSteps = 0;
    long long innerSteps = 0;
};
