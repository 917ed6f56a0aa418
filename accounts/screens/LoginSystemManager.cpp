/*
 * Takes a player from the boot logo or a login button to a signed-in or guest session. A platform
 * sign-in yields a token or code, which is passed to Firebase, and AfterFirebaseAuthenticate then
 * reads the account's device id to choose the next step. These steps are asynchronous and chained
 * by callbacks, which hold a Ref to this component and stop when it is gone. The outcome is kept
 * in SaveManager (login type, signed-in flag, storage service) and in
 * RemoteDiffResolver::userDataSynchroned, which SignOut resets.
 */
#include "accounts/screens/LoginSystemManager.h"

#include <memory>
#include <optional>

#include "accounts/GameServicesOfOSManager.h"
#include "accounts/ISocialNetworkPlatform.h"
#include "accounts/screens/FriendListManager.h"
#include "accounts/screens/RemoteDiffResolver.h"
#include "accounts/VelmoraFacebook.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/events/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/util/Log.h"
#include "menus/BrisolaLogo.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(LoginSystemManager);

using engine::Log;

namespace {

// The login types handed to SaveManager. ActivateLoginMenu compares the stored one with kGuest, so
// a guest saved under another spelling would be sent to the login menu.
constexpr const char* kFacebook = "Facebook";
constexpr const char* kGameServices = "GameServicesOfOS";
constexpr const char* kGuest = "Guest";
constexpr int kTutorialDone = 100000;

// Registration happens during static initialisation, so the names can be looked up without an
// instance of this class. The && chain stops at the first Register that returns false.
const bool kActions =
    engine::ActionRegistry::Register<LoginSystemManager>(
        "LoginSystemManager", "FacebookButtonAction",
        [](LoginSystemManager& login, const std::string&) { login.FacebookButtonAction(); }) &&
    engine::ActionRegistry::Register<LoginSystemManager>(
        "LoginSystemManager", "GameServicesOfOSButtonAction",
        [](LoginSystemManager& login, const std::string&) { login.GameServicesOfOSButtonAction(); }) &&
    engine::ActionRegistry::Register<LoginSystemManager>(
        "LoginSystemManager", "GuestSignIn", [](LoginSystemManager& login, const std::string&) { login.GuestSignIn(); });

// Null means either no authentication instance or no user, so callers need a single test.
VelmoraFirebaseAuthentication* SignedInService() {
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    return auth && auth->HasUserInfo() ? auth : nullptr;
}

bool GameServicesAuthenticated() {
    GameServicesOfOSManager* services = GameServicesOfOSManager::Instance.Get();
    return services && services->IsGameServicesAuthenticated();
}

// Does nothing without a storage service, which lets callers use it before they know whether the
// cloud sign-in worked.
void WriteGameServicesMap() {
    if (!SaveManager::HasStorageService()) return;
    SaveManager::GetStorageService()->SetGameServicesOfOSMap(IGameServicesPlatform::Current().LocalUser().id);
}

}  // namespace

void LoginSystemManager::Configure(const engine::FieldReader& fields) {
    if (fields.Has("LoadingScreen")) LoadingScreen = fields.ReadObject("LoadingScreen");
}

void LoginSystemManager::Awake() {
    BrisolaLogo::OnStartAuthentication += engine::Bind(this, &LoginSystemManager::StartAuthentication);
}

void LoginSystemManager::Start() { FindParts(); }

// Called at the start of each road as well as from Start, because a road may be entered before
// Start or after a scene object appeared. The first two references are searched only while empty;
// the authentication instance is read afresh each time.
void LoginSystemManager::FindParts() {
    if (!facebook) facebook = engine::FindObjectOfType<VelmoraFacebook>(true);
    if (!brisolaLogo) brisolaLogo = engine::FindObjectOfType<BrisolaLogo>(true);
    firebaseAuthentication = VelmoraFirebaseAuthentication::GetInstance();
}

void LoginSystemManager::ShowLoading(bool shown) {
    if (engine::GameObject* overlay = LoadingScreen.Get()) overlay->SetActive(shown);
}

// ---------------------------------------------------------------- boot decision

void LoginSystemManager::StartAuthentication(BrisolaLogo& logo) {
    FindParts();
    // Without an initialised Firebase no cloud road can work, so the boot goes on as a guest and
    // leaves the existing signed-in flag alone.
    if (!VelmoraFirebaseAuthentication::HasInitialized()) {
        SaveManager::SetLoginType(kGuest);
        logo.StartSceneChange();
        return;
    }
    std::shared_ptr<GeneralConfig> general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    // A missing "general" config counts as cloud saving switched off.
    const bool cloudSave = general && general->CloudSaveEnabled;
    // An earlier session is resumed only if the config, the Firebase user and the stored flag all
    // agree. Should one be missing, the code below clears the session and decides anew.
    if (cloudSave && SignedInService() && SaveManager::HasSignedIn()) {
        // The account's platform id is written again on each resumed boot. Facebook is asked
        // first, so a player logged in to both gets only the Facebook map refreshed here.
        if (facebook && facebook->HasLoggedIn()) {
            if (SaveManager::HasStorageService()) SaveManager::GetStorageService()->SetFacebookMap(facebook->GetFacebookid());
        } else if (GameServicesAuthenticated()) {
            WriteGameServicesMap();
        }
        logo.StartSceneChange();
        return;
    }
    // Must come before ActivateLoginMenu, which reads the login type: as a guest the player skips
    // the menu even if the type was "Facebook" before.
    if (!cloudSave) SaveManager::SetLoginType(kGuest);
    if (VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance()) auth->SignOut();
    SaveManager::ReleaseStorageService();
    SaveManager::SetSignedIn(false);
    ActivateLoginMenu(logo);
}

void LoginSystemManager::ActivateLoginMenu(BrisolaLogo& logo) {
    // Only a login type other than guest opens the menu. A guest already authenticated with the
    // game services is signed in without a button press, and another guest goes straight on to the
    // next scene.
    if (SaveManager::GetLoginType() != kGuest) {
        if (engine::GameObject* menu = logo.loginMenu.Get()) menu->SetActive(true);
    } else if (GameServicesAuthenticated()) {
        GameServicesOfOSButtonAction();
    } else {
        logo.StartSceneChange();
    }
}

// ---------------------------------------------------------------- login menu

void LoginSystemManager::FacebookButtonAction() {
    engine::Ref<LoginSystemManager> self(this);
    // The callback is not called for an account without a cloud record, because
    // AfterFirebaseAuthenticate then loads the story itself. A false result takes the overlay away
    // so that the menu can be used again.
    SignInWithFacebook([self](bool found) {
        if (!self) return;
        if (found) self->OnRemoteDataSelected();
        else self->ShowLoading(false);
    });
}

void LoginSystemManager::GameServicesOfOSButtonAction() {
    engine::Ref<LoginSystemManager> self(this);
    SignInWithGameServicesOfOS([self](bool found) {
        if (!self) return;
        // A failed game-services sign-in falls back to guest play, whereas a failed Facebook one
        // returns to the menu. This also keeps the silent sign-in at boot from getting stuck.
        if (!found) {
            self->GuestSignIn();
            return;
        }
        // AfterFirebaseAuthenticate has already stored the game-services type. If the same account
        // also has Facebook linked, Facebook replaces it, so this step has to run after that one.
        if (VelmoraFirebaseAuthentication* auth = SignedInService()) {
            if (auto providers = auth->GetUserProviderDatas()) {
                for (const UserInfo& provider : *providers) {
                    if (provider.ProviderId == "facebook.com") {
                        SaveManager::SetLoginType(kFacebook);
                        break;
                    }
                }
            }
        }
        self->OnRemoteDataSelected();
    });
}

void LoginSystemManager::GuestSignIn() {
    FindParts();
    if (BrisolaLogo* logo = brisolaLogo.Get()) logo->StartSceneChange();
    SaveManager::SetLoginType(kGuest);
    Log::Info("LoginSystemManager: Logging in as a guest!");
}

// ---------------------------------------------------------------- the two roads

void LoginSystemManager::SignInWithFacebook(DeviceIdCallback onDeviceIdRetrieved) {
    FindParts();
    ShowLoading(true);
    VelmoraFacebook* social = facebook.Get();
    if (!social) {
        Log::Error("LoginSystemManager: There is no social network in this scene!");
        onDeviceIdRetrieved(false);
        return;
    }
    engine::Ref<LoginSystemManager> self(this);
    engine::Ref<VelmoraFacebook> socialRef(social);
    // The result object is ignored; the login state of the social component decides, so a
    // cancelled login counts as a failure unless the player was already logged in.
    social->Login([self, socialRef, onDeviceIdRetrieved](const SocialLoginResult&) {
        if (!self) return;
        if (!socialRef || !socialRef->HasLoggedIn()) {
            onDeviceIdRetrieved(false);
            return;
        }
        self->SendFacebookTokenToFirebase(ISocialNetworkPlatform::Current().AccessToken(),
                                          [self, socialRef, onDeviceIdRetrieved](bool signedIn) {
            // The component may have been destroyed during the Firebase call, so it is checked
            // again in each nested callback before use.
            if (!self) return;
            if (SaveManager::HasStorageService() && socialRef)
                SaveManager::GetStorageService()->SetFacebookMap(socialRef->GetFacebookid());
            if (!signedIn) onDeviceIdRetrieved(false);
            else self->AfterFirebaseAuthenticate(kFacebook, onDeviceIdRetrieved);
        });
    });
}

void LoginSystemManager::SignInWithGameServicesOfOS(DeviceIdCallback onDeviceIdRetrieved) {
    FindParts();
    ShowLoading(true);
    GameServicesOfOSManager* services = GameServicesOfOSManager::Instance.Get();
    if (!services) {
        Log::Error("LoginSystemManager: There is no game services manager in this scene!");
        onDeviceIdRetrieved(false);
        return;
    }
    engine::Ref<LoginSystemManager> self(this);
    // The code may arrive even though the sign-in failed, so the manager's own state is tested
    // before the code is sent on.
    services->SignIn([self, onDeviceIdRetrieved](std::string authCode) {
        if (!self) return;
        Log::Info("LoginSystemManager: Start login to Game Services of OS!");
        if (!GameServicesAuthenticated()) {
            onDeviceIdRetrieved(false);
            return;
        }
        Log::Info("LoginSystemManager: Logged in to Game Services of OS!");
        self->SendAuthCodeToFirebase(authCode, [self, onDeviceIdRetrieved](bool signedIn) {
            if (!self) return;
            WriteGameServicesMap();
            if (!signedIn) {
                onDeviceIdRetrieved(false);
                return;
            }
            Log::Info("LoginSystemManager: Authentication code is sent to Firebase!");
            self->AfterFirebaseAuthenticate(kGameServices, onDeviceIdRetrieved);
        });
    });
}

void LoginSystemManager::SendFacebookTokenToFirebase(const std::string& token, std::function<void(bool)> onSignedIn) {
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    if (!auth) {
        onSignedIn(false);
        return;
    }
    // Firebase answers with a result object or null; the callers only need to know which, so it is
    // reduced to a bool.
    auto answer = [onSignedIn](std::shared_ptr<AuthResult> result) { onSignedIn(result != nullptr); };
    // With a user already present the token is linked to that user; a plain sign-in is used only
    // when there is none. Signing in regardless could switch to a different account and its
    // record.
    if (auth->HasUserInfo()) auth->LinkWithFacebookAsync(token, answer);
    else auth->SigninWithFacebook(token, answer);
}

void LoginSystemManager::SendAuthCodeToFirebase(const std::string& authCode, std::function<void(bool)> onSignedIn) {
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    if (!auth) {
        onSignedIn(false);
        return;
    }
    auth->SigninWithGameServices(authCode, [onSignedIn](std::shared_ptr<AuthResult> result) { onSignedIn(result != nullptr); });
}

// Shared end of both platform roads. The callback gets false when there is no storage service or
// the read failed, and true when a device id was found. It is not called when the id is missing,
// so callers must not count on an answer.
void LoginSystemManager::AfterFirebaseAuthenticate(const std::string& loginType, DeviceIdCallback onDeviceIdRetrieved) {
    if (!SaveManager::HasStorageService()) {
        onDeviceIdRetrieved(false);
        return;
    }
    SaveManager::SetLoginType(loginType);
    engine::Ref<LoginSystemManager> self(this);
    SaveManager::GetStorageService()->RetrieveDeviceID(
        [self, onDeviceIdRetrieved](CloudReadOutcome outcome, std::optional<std::string>) {
            if (!self) return;
            if (outcome == CloudReadOutcome::Failed) {
                // Neither copy is touched: a failed read is no proof that the cloud has none.
                Log::Error("LoginSystemManager: Could not read the cloud record; the progress stays on this device.");
                onDeviceIdRetrieved(false);
                return;
            }
            if (outcome == CloudReadOutcome::Missing) {
                Log::Info("LoginSystemManager: Skipping Remote Diff Selection (No device ID found)");
                // A new account has nothing to lose in the cloud, so the local progress becomes
                // its first record. The overlay stays up while the story loads.
                self->OnLocalDataSelected();
                if (CommonVariables* variables = CommonVariables::Instance.Get()) variables->IsFirstLogin = true;
                engine::SceneManager::LoadSceneAsync("Story");
                return;
            }
            Log::Info("LoginSystemManager: Device ID found, continue!");
            // The overlay is closed before the caller takes over, since not every caller loads a
            // scene next; OnRemoteDataSelected opens it again by itself.
            self->ShowLoading(false);
            SaveManager::SetTutorialButtonIndexForAll(kTutorialDone);
            onDeviceIdRetrieved(true);
        });
}

// ---------------------------------------------------------------- choices and sign-out

void LoginSystemManager::OnLocalDataSelected() {
    // Called when the local progress is the one to keep: it goes up without reading the cloud
    // copy. The signed-in flag set at the end is what lets StartAuthentication resume this session
    // at the next boot.
    RemoteDiffResolver::userDataSynchroned = true;
    SaveManager::UploadUserData();
    SaveManager::StartRemoteTimeChecker();
    SaveManager::SetSignedIn(true);
}

void LoginSystemManager::OnRemoteDataSelected() {
    ShowLoading(true);
    if (!SaveManager::HasStorageService()) {
        Log::Error("LoginSystemManager: Does not have storage service yet!");
        engine::SceneManager::LoadSceneAsync("MainMenu");
        return;
    }
    // The callback captures nothing and uses only static functions, so the load finishes even if
    // this component is destroyed meanwhile.
    SaveManager::GetStorageService()->RetrieveUserData([](CloudReadOutcome outcome, std::shared_ptr<IStorageData> record) {
        if (outcome == CloudReadOutcome::Failed) {
            // Nothing is replaced and nothing uploaded over the cloud copy; the run goes on
            // unsynchronised and the next start asks again.
            Log::Error("LoginSystemManager: Could not read the cloud record; the local progress is kept.");
            engine::SceneManager::LoadSceneAsync("MainMenu");
            return;
        }
        if (outcome == CloudReadOutcome::Found && record) {
            // The cloud record must replace the local data before the upload below. In the other
            // order, a device with 50 coins would overwrite a cloud record of 900 before taking it
            // over.
            SaveManager::OverrideUserData(*record);
            Log::Info("LoginSystemManager: Retrieve from remote has succeeded.");
        } else {
            // Reached when the account has no record; the local progress is then kept and uploaded
            // as the first one.
            Log::Info("LoginSystemManager: User data is missing or failed!");
        }
        RemoteDiffResolver::userDataSynchroned = true;
        SaveManager::UploadUserData();
        SaveManager::StartRemoteTimeChecker();
        SaveManager::SetSignedIn(true);
        engine::SceneManager::LoadSceneAsync("MainMenu");
    });
}

void LoginSystemManager::SignOut(SignOutCallback onDone) {
    FindParts();
    // A copy of the Ref is captured instead of this, so the sign-outs still run if the component
    // is gone when the upload completes.
    engine::Ref<VelmoraFacebook> social = facebook;
    SaveManager::UploadAndRemoveUserProgress([social, onDone](bool wiped) {
        if (!wiped) {
            // onDone defaults to an empty function, and calling an empty std::function throws, so
            // it is tested at both ends.
            if (onDone) onDone(false);
            return;
        }
        if (VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance()) auth->SignOut();
        if (VelmoraFacebook* network = social.Get()) network->SignOut();
        RemoteDiffResolver::userDataSynchroned = false;
        FriendListManager::checkedBefore = false;  // the next account's friends are collected afresh
        SaveManager::SetSignedIn(false);
        // The caller is told before the scene load is requested, while its own objects are still
        // there to react.
        if (onDone) onDone(true);
        engine::SceneManager::LoadSceneAsync("BrisolaLogo");
    });
}
