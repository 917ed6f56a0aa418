/*
 * Signs users in against the identities kept in the accounts file and remembers the current user
 * in a session file. Each sign-in, link or unlink passes a small piece of work to Run, which
 * executes it in a transaction on the file's thread and returns to the main thread. There Become
 * replaces the user and the token, saves the session and raises the events before the caller gets
 * its answer. Run holds the object only weakly, so it must be owned by a shared_ptr for results to
 * be taken up.
 */
#include "accounts/EmbeddedFirebaseAuth.h"

#include <optional>

#include "accounts/ProfileCredential.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/util/Guid.h"

namespace {

bool KnownProvider(const std::string& provider) {
    return provider == "facebook.com" || provider == "playgames.google.com";
}

// Gives nothing for an unknown provider or a token that does not decode, so such credentials are
// refused before any work goes to the file.
std::optional<IdentityStore::Identity> IdentityOf(const Credential& credential) {
    if (!KnownProvider(credential.Provider)) return std::nullopt;
    auto player = ProfileCredential::Decode(credential.Token);
    if (!player) return std::nullopt;
    return IdentityStore::Identity{credential.Provider, player->id, player->name};
}

}  // namespace

EmbeddedFirebaseAuth::EmbeddedFirebaseAuth(std::shared_ptr<AccountsFile> file, std::string sessionPath)
    : file(std::move(file)), session(std::move(sessionPath)) {
    // Restores the kept user without asking the accounts file. The token is not restored but made
    // anew, and no event is raised.
    if (auto kept = session.Load()) {
        current = std::make_shared<FirebaseUser>(kept->user);
        idToken = engine::Guid::NewGuidText();
    }
}

void EmbeddedFirebaseAuth::SignInWithCredential(const Credential& credential, AuthDone done) {
    auto identity = IdentityOf(credential);
    if (!identity) return FailLater(done, "the credential is not valid", "InvalidCredential");
    Run([identity = *identity](IdentityStore& identities, std::string&) { return identities.SignIn(identity); },
        std::move(done));
}

void EmbeddedFirebaseAuth::LinkWithCredential(const Credential& credential, AuthDone done) {
    if (!current) return FailLater(done, "nobody is signed in", "NoSignedInUser");
    auto identity = IdentityOf(credential);
    if (!identity) return FailLater(done, "the credential is not valid", "InvalidCredential");
    // The uid is copied now, so the link goes to the user signed in at the time of the call, even
    // if another has signed in before the work runs.
    Run([uid = current->UserId, identity = *identity](IdentityStore& identities, std::string& authError) {
            switch (identities.Link(uid, identity)) {
            case IdentityStore::LinkResult::Linked:
            // Linking an identity the user already has counts as success; the other results set
            // authError and fall through to the empty uid that Run takes as failure.
            case IdentityStore::LinkResult::AlreadyLinked: return uid;
            case IdentityStore::LinkResult::CredentialInUse: authError = "CredentialAlreadyInUse"; break;
            case IdentityStore::LinkResult::ProviderInUse: authError = "ProviderAlreadyLinked"; break;
            case IdentityStore::LinkResult::NoSuchUser: authError = "UserNotFound"; break;
            }
            return std::string();
        },
        std::move(done));
}

// Returns the same uid on success, so Run looks the user up again and Become takes over the record
// without the provider.
void EmbeddedFirebaseAuth::Unlink(const std::string& provider, AuthDone done) {
    if (!current) return FailLater(done, "nobody is signed in", "NoSignedInUser");
    Run([uid = current->UserId, provider](IdentityStore& identities, std::string& authError) {
            if (identities.Unlink(uid, provider)) return uid;
            authError = "NoSuchProvider";
            return std::string();
        },
        std::move(done));
}

void EmbeddedFirebaseAuth::SignInAnonymously(AuthDone done) {
    // Does not look at the current user; the new account replaces whoever is signed in.
    Run([](IdentityStore& identities, std::string&) { return identities.CreateAnonymous(); }, std::move(done));
}

// The work returns the uid of the user to become, or an empty string with authError set. It runs
// on the file's thread and must not touch this object's members, which is why callers capture
// copies of what they need.
void EmbeddedFirebaseAuth::Run(Work work, AuthDone done) {
    std::weak_ptr<EmbeddedFirebaseAuth> self = weak_from_this();
    file->Run([self, work = std::move(work), done](AccountsFile::Open* open, const std::string& error) {
        AuthAnswer answer;
        std::optional<FirebaseUser> user;
        if (!open) {
            answer.task = ServiceTask::Failed(error);
        } else {
            try {
                SqliteConnection::Transaction transaction(open->connection);
                const std::string uid = work(open->identities, answer.authError);
                // Looked up inside the transaction, after the work, so the record includes the
                // changes just made.
                if (!uid.empty()) user = open->identities.Lookup(uid);
                transaction.Commit();
                // The general message covers a uid that Lookup does not find and work that names
                // no error.
                if (!user) answer.task = ServiceTask::Failed(answer.authError.empty() ? "no such user" : answer.authError);
            } catch (const std::exception& e) {
                answer.task = ServiceTask::Failed(e.what());
            }
        }
        engine::MainThreadQueue::Post([self, done, answer, user]() mutable {
            // The lock keeps the object alive until the handlers and done have run. If it is
            // already gone, a user that was found is not signed in and the task is reported as
            // cancelled.
            auto auth = self.lock();
            if (auth && user) {
                auth->Become(std::make_shared<FirebaseUser>(*user));
                answer.result = std::make_shared<AuthResult>(AuthResult{auth->current});
            } else if (!auth && user) {
                answer.task = ServiceTask::Canceled();
            }
            if (done) done(answer);
        });
    });
}

void EmbeddedFirebaseAuth::Become(std::shared_ptr<FirebaseUser> user) {
    // Compared before current is replaced. Linking a provider keeps the uid, so it raises only
    // IdTokenChanged, while a different user raises both events.
    const bool changed = !current || current->UserId != user->UserId;
    current = std::move(user);
    idToken = engine::Guid::NewGuidText();
    session.Save({*current, ""});
    if (changed) StateChanged.Invoke(this);
    IdTokenChanged.Invoke(this);
}

// The state change is reported after the call, as the cloud SDK reports it.
void EmbeddedFirebaseAuth::SignOut() {
    // With nobody signed in there is no change to report, so no event is posted.
    if (!current) return;
    // User, token and session are cleared at once and only the event waits, so a GetIdToken
    // straight after this call already fails.
    current.reset();
    idToken.clear();
    session.Remove();
    std::weak_ptr<EmbeddedFirebaseAuth> self = weak_from_this();
    engine::MainThreadQueue::Post([self] {
        if (auto auth = self.lock()) auth->StateChanged.Invoke(auth.get());
    });
}

void EmbeddedFirebaseAuth::GetIdToken(bool, TokenDone done) {
    // The token is taken at the time of the call, so a sign-out before the answer arrives does not
    // change it. The refresh flag is ignored; a new token comes only with Become.
    const std::string token = current ? idToken : "";
    engine::MainThreadQueue::Post([done, token] {
        if (!done) return;
        if (token.empty()) done(ServiceTask::Failed("nobody is signed in"), "");
        else done(ServiceTask::Done(), token);
    });
}
