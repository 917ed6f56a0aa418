#pragma once
// The cloud authentication as the game's authentication service uses it: the current user,
// sign-in with a provider's credential or anonymously, linking a credential to the current user,
// unlinking, signing out, and the id token that network requests carry. The backend keeps the
// signed-in user between runs. Every answer comes on the main thread, once; the two events are
// raised there too, with the backend as their sender.
#include <functional>
#include <memory>
#include <string>

#include "data/FirebaseUser.h"
#include "engine/events/Event.h"
#include "services/ServiceTask.h"

// A provider's proof of its player: "facebook.com" with an access token, or
// "playgames.google.com" with a server auth code.
struct Credential {
    std::string Provider;
    std::string Token;
};

struct AuthResult {
    std::shared_ptr<FirebaseUser> User;
};

struct AuthAnswer {
    ServiceTask task;
    std::string authError;  // the cloud's name of the fault ("CredentialAlreadyInUse"), when it gave one
    std::shared_ptr<AuthResult> result;  // none unless the task succeeded
};

class IFirebaseAuth {
public:
    using AuthDone = std::function<void(const AuthAnswer&)>;
    using TokenDone = std::function<void(const ServiceTask& task, const std::string& token)>;

    virtual ~IFirebaseAuth() = default;

    virtual std::string AppName() const { return "[DEFAULT]"; }
    // None while nobody is signed in.
    virtual std::shared_ptr<FirebaseUser> CurrentUser() const = 0;
    virtual void SignInWithCredential(const Credential& credential, AuthDone done) = 0;
    virtual void LinkWithCredential(const Credential& credential, AuthDone done) = 0;
    virtual void Unlink(const std::string& provider, AuthDone done) = 0;
    virtual void SignInAnonymously(AuthDone done) = 0;
    virtual void SignOut() = 0;
    virtual void GetIdToken(bool forceRefresh, TokenDone done) = 0;

    engine::Event<IFirebaseAuth*> StateChanged;
    engine::Event<IFirebaseAuth*> IdTokenChanged;

    // The answer of a request that failed, posted to the main thread.
    static void FailLater(const AuthDone& done, const std::string& why, const std::string& authError = "");
};
