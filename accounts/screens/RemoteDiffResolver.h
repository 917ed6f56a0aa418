#pragma once
// Reconciles local and cloud progress on the first main-menu start of a run and after every
// return to the game more than 900 s after it lost focus or was paused: the cloud record's
// device id equal to this device's (or none yet) keeps and uploads the local progress; another
// device's shows the choice screen "RemoteDiff" with both summaries. Automatic uploads wait
// for userDataSynchroned; a failed read reconciles nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"

class LoginSystemManager;

class RemoteDiffResolver : public engine::Component {
public:
    static constexpr double kFocusCheckSeconds = 900.0;

    inline static bool userDataSynchroned = false;
    // The device-id check has answered once in this run.
    inline static bool checkedBefore = false;
    // When the game last lost focus or was paused; the earliest date until then.
    inline static engine::DateTime previousDate = engine::DateTime::MinValue();

    engine::Ref<LoginSystemManager> loginSystenManager;

    static bool HasUserDataSynchroned() { return userDataSynchroned; }
    // Forgets the run's flags, as a new run would (tests).
    static void ResetState();

    void CheckRemoteDiff();
    // Shows the scene's "RemoteDiff" with this cloud summary (empty: the cloud could not be
    // read); keeping the local copy also reloads the main menu, taking the cloud's loads it.
    static void OfferChoice(engine::Ref<LoginSystemManager> login, const std::vector<int>& summary);

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
};
