/*
 * Keeps one lasting component that connects the game to the cloud's authentication and runs
 * sign-in, linking, unlinking, token and sign-out requests on it. Start claims the single instance
 * and asks the dependency checker; once that reports Available, Initialize takes auth from the
 * shared backend and subscribes to its events. Until then auth is null, and requests are refused
 * or do nothing. Sign-in and link requests answer through a callback, which gets null on failure.
 * AuthStateChanged compares the current user with the one remembered for the app and logs the
 * changes.
 */
#include "accounts/VelmoraFirebaseAuthentication.h"

#include "accounts/AuthProviders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"
#include "services/VelmoraFirebaseDependencyChecker.h"

REGISTER_COMPONENT(VelmoraFirebaseAuthentication);

using engine::Log;

namespace {

constexpr const char* kPrefix = "VelmoraFirebaseAuthentication - ";

// Users are compared by id, not by pointer, so a new object for the same account is no change. Two
// nulls are equal; a null and a user are not.
bool SameUser(const std::shared_ptr<FirebaseUser>& a, const std::shared_ptr<FirebaseUser>& b) {
    if (!a || !b) return !a && !b;
    return a->UserId == b->UserId;
}

}  // namespace

// Clears just these two values; the subscriptions, auth and backend are released in OnDestroy.
void VelmoraFirebaseAuthentication::ResetState() {
    instance.Reset();
    isInitialized = false;
}

// ---------------------------------------------------------------- lifecycle

void VelmoraFirebaseAuthentication::Start() {
    // A second copy, for example from loading its scene again, destroys its own object and returns
    // before it subscribes to anything.
    if (instance && instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    // The object has to outlive its scene, since OnSceneLoaded serves the scenes that come later.
    engine::DontDestroyOnLoad(&gameObject());
    engine::SceneManager::sceneLoaded += engine::Bind(this, &VelmoraFirebaseAuthentication::OnSceneLoaded);
    InitializeFirebase();
}

void VelmoraFirebaseAuthentication::OnDestroy() {
    engine::SceneManager::sceneLoaded -= engine::Bind(this, &VelmoraFirebaseAuthentication::OnSceneLoaded);
    // Without auth, Initialize never got as far as subscribing, so there is nothing more to undo.
    if (!auth) return;
    auth->StateChanged -= engine::Bind(this, &VelmoraFirebaseAuthentication::AuthStateChanged);
    auth->IdTokenChanged -= engine::Bind(this, &VelmoraFirebaseAuthentication::IdTokenChanged);
    // auth points into the backend, so the handlers are removed and the pointer cleared before the
    // backend is let go.
    auth = nullptr;
    backend.reset();
}

void VelmoraFirebaseAuthentication::OnSceneLoaded(const std::string&) {
    // Each scene load is another try, until one has succeeded. This covers a checker that did not
    // exist yet at Start and a dependency check that failed.
    if (!isInitialized) InitializeFirebase();
}

void VelmoraFirebaseAuthentication::InitializeFirebase() {
    VelmoraFirebaseDependencyChecker* checker = VelmoraFirebaseDependencyChecker::Instance();
    if (!checker) return;
    engine::Ref<VelmoraFirebaseAuthentication> self(this);
    checker->CheckAndFixDependenciesAsync(
        [self](DependencyStatus status) {
            // The check answers later, and the component may have been destroyed in the meantime.
            if (!self) return;
            if (status == DependencyStatus::Available) self->Initialize();
            else Log::Error(std::string(kPrefix) + "Could not resolve all Firebase dependencies: " + ToString(status));
        },
        false);
}

void VelmoraFirebaseAuthentication::Initialize() {
    // Start and several scene loads can each have a check pending, so more than one Available may
    // arrive. Without this test the handlers would be subscribed twice.
    if (isInitialized) return;
    backend = ICloudBackend::Shared();
    // Holding backend as a member keeps the object behind auth alive.
    auth = &backend->Auth();
    auth->StateChanged += engine::Bind(this, &VelmoraFirebaseAuthentication::AuthStateChanged);
    auth->IdTokenChanged += engine::Bind(this, &VelmoraFirebaseAuthentication::IdTokenChanged);
    isInitialized = true;
    // Called by hand so that a user who was signed in before the subscription is also remembered
    // and logged.
    AuthStateChanged(auth);
}

// ---------------------------------------------------------------- listeners

void VelmoraFirebaseAuthentication::AuthStateChanged(IFirebaseAuth* sender) {
    if (!auth || sender != auth) return;
    const std::string app = auth->AppName();
    // The count test keeps a mere lookup from adding an empty entry to the map.
    auto remembered = userByAppName.count(app) ? userByAppName[app] : nullptr;
    std::shared_ptr<FirebaseUser> current = auth->CurrentUser();
    // Repeated events for the same user stop here. Starting with nothing remembered, a current
    // user "a" logs a sign-in, a second event for "a" logs nothing, and a null user then logs
    // "Signed out a". A direct change from "a" to "b" logs only the sign-in of "b".
    if (SameUser(current, remembered)) return;
    const bool signedIn = current != nullptr;
    if (!signedIn && remembered) Log::Info(std::string(kPrefix) + "Signed out " + remembered->UserId);
    // After a sign-out this stores null, so the next sign-in of the same user counts as a change
    // again.
    userByAppName[app] = current;
    // The e-mail address goes nowhere: the desktop has no on-device conversion measurement.
    if (signedIn) Log::Info(std::string(kPrefix) + "Signed in " + current->UserId);
}

// The token itself is never written anywhere.
void VelmoraFirebaseAuthentication::IdTokenChanged(IFirebaseAuth*) {}

// ---------------------------------------------------------------- who is signed in

bool VelmoraFirebaseAuthentication::HasUserInfo() const { return auth && auth->CurrentUser() != nullptr; }

// Logs an error when nobody is signed in, so code that merely wants to know should ask HasUserInfo
// instead.
std::shared_ptr<FirebaseUser> VelmoraFirebaseAuthentication::GetUserInfo() const {
    std::shared_ptr<FirebaseUser> user = auth ? auth->CurrentUser() : nullptr;
    if (!user) Log::Error(std::string(kPrefix) + "Not signed in, unable to get info.");
    return user;
}

std::shared_ptr<std::vector<UserInfo>> VelmoraFirebaseAuthentication::GetUserProviderDatas() const {
    std::shared_ptr<FirebaseUser> user = auth ? auth->CurrentUser() : nullptr;
    if (!user) {
        Log::Error(std::string(kPrefix) + "Not signed in, unable to get providers data.");
        return nullptr;
    }
    // The caller gets its own copy of the list. Null means nobody is signed in, while an empty
    // list means a user without provider entries.
    return std::make_shared<std::vector<UserInfo>>(user->ProviderData);
}

// ---------------------------------------------------------------- sign-ins

void VelmoraFirebaseAuthentication::SigninWithFacebook(const std::string& accessToken, AuthCallback callback) {
    Log::Info(std::string(kPrefix) + "Attempting to sign in as with Facebook ...");
    Credential credential;
    try {
        credential = FacebookAuthProvider::GetCredential(accessToken);
    } catch (const std::exception& e) {
        // A credential that cannot be built ends the request here: the exception becomes a null
        // answer and does not reach the caller.
        Log::Error(std::string(kPrefix) + "No Facebook credential: " + e.what());
        if (callback) callback(nullptr);
        return;
    }
    SignInWithCredential(credential, std::move(callback), "Facebook");
}

void VelmoraFirebaseAuthentication::SigninWithGameServices(const std::string& authCode, AuthCallback callback) {
    Log::Info(std::string(kPrefix) + "Attempting to sign in as with Game Services ...");
    Credential credential;
    try {
        credential = PlayGamesAuthProvider::GetCredential(authCode);
    } catch (const std::exception& e) {
        Log::Error(std::string(kPrefix) + "No Game Services credential: " + e.what());
        if (callback) callback(nullptr);
        return;
    }
    // The last argument is only a label for the log messages; the credential decides the provider.
    SignInWithCredential(credential, std::move(callback), "PlayServices");
}

// A credential met while someone is signed in is linked to that user, so both providers lead
// to the same cloud account.
void VelmoraFirebaseAuthentication::SignInWithCredential(const Credential& credential, AuthCallback callback,
                                                         const std::string& logString) {
    if (!auth) {
        Log::Error(std::string(kPrefix) + "Authentication instance is not initialized!");
        if (callback) callback(nullptr);
        return;
    }
    // Captures the callback and the label by value and not the component, so an answer that
    // arrives after the component is destroyed can still be delivered.
    auto answered = [callback, logString](const AuthAnswer& answer) {
        if (HasTaskSuccessful(answer)) {
            LogTask(answer, logString + "SignIn");
            if (callback) callback(answer.result);
        } else if (answer.task.IsFaulted() || answer.task.IsCanceled()) {
            Log::Error("Exception on signing, unable to sign in with " + logString + " credential to user. " +
                       (answer.task.error.empty() ? std::string("canceled") : answer.task.error));
            if (callback) callback(nullptr);
        } else {
            // Reached when the task neither faulted nor was cancelled, yet HasTaskSuccessful
            // refused the answer.
            Log::Error(std::string(kPrefix) + "Sign in with " + logString + " has failed!");
            if (callback) callback(nullptr);
        }
    };
    // Who is signed in is decided at the moment of the call. Both paths share one handler, so the
    // callback cannot tell a link from a sign-in, and a failed link is not tried again as a plain
    // sign-in.
    if (auth->CurrentUser()) auth->LinkWithCredential(credential, answered);
    else auth->SignInWithCredential(credential, answered);
}

void VelmoraFirebaseAuthentication::LinkWithFacebookAsync(const std::string& accessToken, AuthCallback callback) {
    Log::Info(std::string(kPrefix) + "Attempting to link Facebook credential to user...");
    // Unlike SigninWithFacebook, which signs in when there is no user, this needs a user to link
    // to and refuses without one.
    if (!auth || !auth->CurrentUser()) {
        Log::Error("Not signed in, unable to link Facebook credential to user.");
        if (callback) callback(nullptr);
        return;
    }
    Credential credential;
    try {
        credential = FacebookAuthProvider::GetCredential(accessToken);
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception on linking, unable to link Facebook credential to user. ") + e.what());
        if (callback) callback(nullptr);
        return;
    }
    Log::Info(std::string(kPrefix) + "LinkAndRetrieveDataWithCredentialAsync Task started");
    auth->LinkWithCredential(credential, [callback](const AuthAnswer& answer) {
        Log::Info(std::string(kPrefix) + "LinkAndRetrieveDataWithCredentialAsync Task completed");
        // Any other outcome, a cancel included, gives the caller null; the reason is not passed
        // on.
        if (HasTaskSuccessful(answer)) {
            LogTask(answer, "Facebook LinkCredential");
            if (callback) callback(answer.result);
        } else {
            Log::Error(std::string(kPrefix) + "Link with Facebook has failed!");
            if (callback) callback(nullptr);
        }
    });
}

// The token argument is not used, because the provider's id is enough to unlink. Only being signed
// in is tested here; whether Facebook is linked at all is left to Unlink.
void VelmoraFirebaseAuthentication::UnlinkWithFacebookAsync(const std::string&, AuthCallback callback) {
    Log::Info(std::string(kPrefix) + "Unlinking facebook credential");
    if (!auth || !auth->CurrentUser()) {
        Log::Error(std::string(kPrefix) + "Not linked, unable to get info.");
        if (callback) callback(nullptr);
        return;
    }
    auth->Unlink(FacebookAuthProvider::ProviderId, [callback](const AuthAnswer& answer) {
        if (HasTaskSuccessful(answer)) {
            LogTask(answer, "Facebook Unlink credential");
            if (callback) callback(answer.result);
        } else {
            Log::Error(std::string(kPrefix) + "Unlink with Facebook has failed!");
            if (callback) callback(nullptr);
        }
    });
}

void VelmoraFirebaseAuthentication::SigninAnonymouslyAsync(AuthCallback callback) {
    if (!auth) {
        Log::Error(std::string(kPrefix) + "Authentication instance is not initialized!");
        if (callback) callback(nullptr);
        return;
    }
    auth->SignInAnonymously([callback](const AuthAnswer& answer) {
        if (HasTaskSuccessful(answer)) {
            LogTask(answer, "SigninAnonymous");
            if (callback) callback(answer.result);
            return;
        }
        // The task's own text is added only if there is one, so the message does not end in a bare
        // colon.
        if (answer.task.error.empty()) Log::Error(std::string(kPrefix) + "Sign in anonymously has failed!");
        else Log::Error(std::string(kPrefix) + "Sign in anonymously has failed!: " + answer.task.error);
        if (callback) callback(nullptr);
    });
}

void VelmoraFirebaseAuthentication::GetUserToken(std::function<void(std::string)> callback) {
    Log::Info(std::string(kPrefix) + "Fetching user token");
    if (!auth || !auth->CurrentUser()) {
        Log::Error(std::string(kPrefix) + "Not signed in, unable to get token.");
        // An empty string stands for "no token" when nobody is signed in.
        if (callback) callback("");
        return;
    }
    auth->GetIdToken(false, [callback](const ServiceTask& task, const std::string& token) {
        // LogTask is given the task but not the token, which keeps to the rule that the token is
        // not written out.
        LogTask(task, "UserTokenFetch");
        if (task.IsSuccessful() && callback) callback(token);
    });
}

void VelmoraFirebaseAuthentication::SignOut() {
    // Signing out with nobody signed in does nothing and logs nothing, so it may be called at any
    // time.
    if (!auth || !auth->CurrentUser()) return;
    Log::Info(std::string(kPrefix) + "Signing out...");
    auth->SignOut();
    Log::Info(std::string(kPrefix) + "Signed out!");
}

// ---------------------------------------------------------------- task outcomes

void VelmoraFirebaseAuthentication::LogTask(const AuthAnswer& answer, const std::string& operation) {
    if (answer.task.IsCanceled()) {
        Log::Info(std::string(kPrefix) + operation + " canceled.");
    } else if (answer.task.IsFaulted()) {
        Log::Error(std::string(kPrefix) + operation + " encounted an error.");
        // The code is put in front when there is one: authError "X" with error "y" gives
        // "AuthError.X: y", and an empty authError gives just "y".
        Log::Error((answer.authError.empty() ? std::string() : "AuthError." + answer.authError + ": ") + answer.task.error);
    } else {
        // Whatever is neither cancelled nor faulted counts as completed here, without a look at
        // the result.
        Log::Info(std::string(kPrefix) + operation + " completed");
    }
}

void VelmoraFirebaseAuthentication::LogTask(const ServiceTask& task, const std::string& operation) {
    // Wraps the task in an answer with no error code and no user, so both overloads share the same
    // messages.
    LogTask(AuthAnswer{task, "", nullptr}, operation);
}
