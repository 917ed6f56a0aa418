#pragma once
// The authentication of the networked cloud over the identity provider's REST protocol:
// anonymous sign-up ("accounts:signUp"), sign-in and linking with a provider credential
// ("accounts:signInWithIdp"), unlinking ("accounts:update"), the account's providers
// ("accounts:lookup") and the refresh of the id token ("token", from the refresh token). The
// tokens are kept in memory only, never on disk, so a new run signs in again; the id token is
// refreshed when it is about to expire or the database refused it. Requests run off the main
// thread with a bounded time-out; no token is ever logged.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "accounts/IFirebaseAuth.h"
#include "services/HttpClient.h"

class RestFirebaseAuth : public IFirebaseAuth, public std::enable_shared_from_this<RestFirebaseAuth> {
public:
    struct Endpoints {
        std::string identityUrl;  // "https://identitytoolkit.googleapis.com"
        std::string tokenUrl;     // "https://securetoken.googleapis.com"
        std::string apiKey;
        long timeoutMs = 15000;
    };

    // Made with make_shared.
    RestFirebaseAuth(std::shared_ptr<HttpClient> http, Endpoints endpoints);

    std::shared_ptr<FirebaseUser> CurrentUser() const override { return current; }
    void SignInWithCredential(const Credential& credential, AuthDone done) override;
    void LinkWithCredential(const Credential& credential, AuthDone done) override;
    void Unlink(const std::string& provider, AuthDone done) override;
    void SignInAnonymously(AuthDone done) override;
    void SignOut() override;
    void GetIdToken(bool forceRefresh, TokenDone done) override;

private:
    using Json = nlohmann::ordered_json;
    struct Tokens {
        std::string idToken, refreshToken;
        long expiresInSeconds = 3600;
    };

    void Post(const std::string& url, std::string body, const char* contentType,
              std::function<void(const ServiceTask&, const std::string& authError, const Json&)> done);
    void SignInWithIdp(const Credential& credential, const std::string& linkToToken, AuthDone done);
    // Reads the account of the token, then makes it the current user and answers.
    void Finish(const Tokens& tokens, AuthDone done);
    void Refresh();
    std::string IdentityAddress(const char* operation) const;

    std::shared_ptr<HttpClient> http;
    Endpoints endpoints;
    std::shared_ptr<FirebaseUser> current;
    std::string refreshToken;
    std::string idToken;
    std::chrono::steady_clock::time_point idTokenExpires;
    std::vector<TokenDone> waitingForToken;
    bool refreshing = false;
};
