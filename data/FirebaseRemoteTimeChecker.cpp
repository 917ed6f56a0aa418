/*
 * Counts fixed steps in two counters, one that triggers the cloud upload and one that triggers
 * saving the upload timer's progress. Start resumes from the saved progress, and FixedUpdate
 * derives both times from the step counts on each step.
 */
#include "data/FirebaseRemoteTimeChecker.h"

#include <cmath>

#include "data/AccountLink.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

void SaveManager::FirebaseRemoteTimeChecker::Start() {
    innerTimerSeconds = 0.0f;
    innerSteps = 0;
    firebaseAuthentication = AccountLink::Authentication();
    remoteTimerSeconds = SaveManager::GetRemoteTimerDelta();
    remoteBaseSeconds = remoteTimerSeconds;
    remoteSteps = 0;
    engine::Log::Info(engine::Format("FirebaseRemoteTimeChecker - Start - RemoteTimer : {0}", remoteTimerSeconds));
}

void SaveManager::FirebaseRemoteTimeChecker::FixedUpdate() {
    // Checked on each step before counting, so signing out ends the timer without a further upload
    // or save.
    ICloudAuthentication* auth = firebaseAuthentication.Get();
    if (!auth || !auth->HasUserInfo()) {
        engine::Destroy(&gameObject());
        return;
    }
    // Whole steps per second (50), so that 500 steps are exactly 10 s.
    const double stepsPerSecond = std::round(1.0 / engine::Time::fixedDeltaTime);
    ++innerSteps;
    ++remoteSteps;
    // At 50 steps per second, a saved base of 590 s reaches the 600 s limit after 500 steps.
    double remote = remoteBaseSeconds + static_cast<double>(remoteSteps) / stepsPerSecond;
    double inner = static_cast<double>(innerSteps) / stepsPerSecond;
    remoteTimerSeconds = static_cast<float>(remote);
    innerTimerSeconds = static_cast<float>(inner);

    if (remote >= REMOTE_DURATION_SECONDS) {
        engine::Log::Info("FirebaseRemoteTimeChecker - Upload User Data");
        SaveManager::TryToUpload();
        // The base must be cleared with the steps, or the next period would start from the old
        // saved time.
        remoteBaseSeconds = 0.0;
        remoteSteps = 0;
        remoteTimerSeconds = 0.0f;
        SaveManager::SetRemoteTimerDelta(0.0f);
    }
    // Runs after the upload check, so when both fall on one step the saved value is the reset 0.
    if (inner >= INNER_DURATION_SECONDS) {
        SaveManager::SetRemoteTimerDelta(remoteTimerSeconds);
        innerSteps = 0;
        innerTimerSeconds = 0.0f;
        engine::Log::Info(
            engine::Format("FirebaseRemoteTimeChecker - (Remote Timer Duration: {0})", remoteTimerSeconds));
    }
}
