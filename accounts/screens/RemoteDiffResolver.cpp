/*
 * Compares the device id stored in the cloud with this device's and routes the answer to the
 * sign-in flow or to the choice screen. Start and a gain of focus lead to CheckRemoteDiff, whose
 * storage callbacks do the rest; loss of focus and pause only record the time. The flags and the
 * date are static, so they outlive a component that goes away with its scene. Callbacks and button
 * handlers hold Refs and test them, because an answer or a tap can come after the target is gone.
 */
#include "accounts/screens/RemoteDiffResolver.h"

#include <optional>
#include <sstream>
#include <string>

#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/screens/LoginSystemManager.h"
#include "accounts/screens/RemoteDiffMenu.h"
#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"
#include "menus/MenuSystem.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(RemoteDiffResolver);

using engine::Log;

namespace {

constexpr const char* kNoUser = "RemoteDiffResolver - Could not resolve diff with remote. (No authenticated user.)";

}  // namespace

void RemoteDiffResolver::ResetState() {
    userDataSynchroned = false;
    checkedBefore = false;
    previousDate = engine::DateTime::MinValue();
}

void RemoteDiffResolver::Start() {
    loginSystenManager = GetComponent<LoginSystemManager>();
    if (!loginSystenManager) Log::Error("FacebookLoginSystem class is missing!");
    // Keeping the local copy reloads the main menu, where Start can run again; the static flag
    // stops that from asking a second time in the same run.
    if (checkedBefore) return;
    if (engine::SceneManager::GetActiveScene().name().find("MainMenu") != std::string::npos) CheckRemoteDiff();
}

void RemoteDiffResolver::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        previousDate = engine::DateTime::Now();
        return;
    }
    // Exactly 900 s away does nothing, since the test is <=; 901 s starts a check. Until a loss of
    // focus or a pause sets previousDate it is MinValue, so the difference is far above the limit
    // and a check runs.
    const double away = (engine::DateTime::Now() - previousDate).TotalSeconds();
    if (away <= kFocusCheckSeconds) return;
    std::ostringstream seconds;
    seconds << away;
    Log::Info("RemoteDiffResolver - Checking Remote Diff after on focus. " + seconds.str());
    CheckRemoteDiff();
}

// Resuming is left to OnApplicationFocus. When a pause and a loss of focus both arrive, the later
// one sets the date.
void RemoteDiffResolver::OnApplicationPause(bool paused) {
    if (!paused) return;
    Log::Info("RemoteDiffResolver - Paused");
    previousDate = engine::DateTime::Now();
}

void RemoteDiffResolver::CheckRemoteDiff() {
    // Cleared ahead of the early returns, so a check that ends without a decision leaves the
    // progress marked as unsynchronised.
    userDataSynchroned = false;
    Log::Info("RemoteDiffResolver - userDataSynchroned: False");
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    if (!auth || !VelmoraFirebaseAuthentication::HasInitialized() || !auth->HasUserInfo()) {
        Log::Info(kNoUser);
        return;
    }
    if (!SaveManager::HasSignedIn()) {
        Log::Info(kNoUser);
        return;
    }
    if (!SaveManager::HasStorageService()) {
        Log::Error("RemoteDiffResolver - Does not have storage service yet!");
        return;
    }
    engine::Ref<RemoteDiffResolver> self(this);
    SaveManager::GetStorageService()->RetrieveDeviceID([self](CloudReadOutcome outcome, std::optional<std::string> cloudId) {
        if (!self) return;
        if (outcome == CloudReadOutcome::Failed) {
            // Not reconciled: no upload over the cloud copy; the next check tries again.
            Log::Error("RemoteDiffResolver - Could not read the cloud device id; the progress stays unsynchronised.");
            return;
        }
        Log::Info("RemoteDiffResolver - Before Upload - Has DeviceID: " + cloudId.value_or(""));
        const bool equal = cloudId && *cloudId == SaveManager::GetDeviceID();
        Log::Info(std::string("RemoteDiffResolver - Before Upload - Device IDs are equal: ") + (equal ? "True" : "False"));
        LoginSystemManager* login = self->loginSystenManager.Get();
        // With no id in the cloud the local progress is kept and a first login is marked; with an
        // equal id it is just kept. With "A" in the cloud and "B" here, the summary is fetched and
        // the player decides.
        if (!cloudId) {
            if (login) login->OnLocalDataSelected();
            if (CommonVariables* variables = CommonVariables::Instance.Get()) variables->IsFirstLogin = true;
        } else if (equal) {
            if (login) login->OnLocalDataSelected();
        } else {
            AnalyticsBroadcaster::LogCustomEvent("Device_Changed", "To_Android", 1.0f);
            auto store = SaveManager::GetStorageService();
            store->RetrieveSummary(store->GetUserID(), [self](CloudReadOutcome summaryOutcome, std::vector<int> summary) {
                if (!self) return;
                OfferChoice(self->loginSystenManager, summaryOutcome == CloudReadOutcome::Failed ? std::vector<int>{} : summary);
            });
        }
        // Reached whenever the id could be read, even if the player has yet to choose. A failed
        // read has returned above, so a later main-menu Start checks again.
        checkedBefore = true;
    });
}

void RemoteDiffResolver::OfferChoice(engine::Ref<LoginSystemManager> login, const std::vector<int>& summary) {
    MenuSystem* menus = engine::FindObjectOfType<MenuSystem>();
    RemoteDiffMenu* screen = menus ? dynamic_cast<RemoteDiffMenu*>(menus->GetScreen("RemoteDiff")) : nullptr;
    if (!screen) {
        Log::Error("RemoteDiffResolver - There is no RemoteDiff screen in this scene!");
        return;
    }
    // The summary is set and the handlers are joined before the screen is shown, so it never
    // appears without them.
    screen->Reset();
    screen->OnLocalSelected += [login] {
        if (LoginSystemManager* flow = login.Get()) flow->OnLocalDataSelected();
        engine::SceneManager::LoadSceneAsync("MainMenu");
    };
    screen->OnRemoteSelected += [login] {
        if (LoginSystemManager* flow = login.Get()) flow->OnRemoteDataSelected();
    };
    screen->SetSummary(summary);
    // Never dropped: a change running on the main menu's start (a pop-up) only delays it.
    menus->ShowScreenAfterChange(screen, 0.5f, SimpleTween::Callback());
}
