#pragma once
// The authentication of the embedded cloud: accounts and identities in the embedded accounts
// file, credentials from the desktop stand-in providers (ProfileCredential), the signed-in user
// kept in the data folder between runs. Requests run on the file's thread; answers and events
// come on the main thread.
#include <memory>
#include <string>

#include "accounts/AccountsFile.h"
#include "accounts/AuthSessionFile.h"
#include "accounts/IFirebaseAuth.h"

class EmbeddedFirebaseAuth : public IFirebaseAuth, public std::enable_shared_from_this<EmbeddedFirebaseAuth> {
public:
    // Restores the user kept in the session file, if any.
    EmbeddedFirebaseAuth(std::shared_ptr<AccountsFile> file, std::string sessionPath);

    std::shared_ptr<FirebaseUser> CurrentUser() const override { return current; }
    void SignInWithCredential(const Credential& credential, AuthDone done) override;
    void LinkWithCredential(const Credential& credential, AuthDone done) override;
    void Unlink(const std::string& provider, AuthDone done) override;
    void SignInAnonymously(AuthDone done) override;
    void SignOut() override;
    void GetIdToken(bool forceRefresh, TokenDone done) override;

private:
    using Work = std::function<std::string(IdentityStore& identities, std::string& authError)>;
    // Runs the work (which gives the user's id, or "" with the fault) on the file's thread, then
    // makes that user current and answers.
    void Run(Work work, AuthDone done);
    void Become(std::shared_ptr<FirebaseUser> user);

    std::shared_ptr<AccountsFile> file;
    AuthSessionFile session;
    std::shared_ptr<FirebaseUser> current;
    std::string idToken;
};
