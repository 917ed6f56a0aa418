/*
 * Signs users in, links and unlinks providers, and keeps an id token usable, all through JSON
 * answers from an identity service. Sign-in, link and unlink each end in Finish, which looks up
 * the account and only then replaces the current user and tokens. GetIdToken serves the cached
 * token or queues the caller behind a single Refresh. Post is the common route for requests and
 * turns failures into a task and an error name. Callbacks hold weak pointers, so a pending request
 * does not keep this object alive.
 */
#include "accounts/RestFirebaseAuth.h"

#include "engine/core/MainThreadQueue.h"

namespace {

using Json = nlohmann::ordered_json;

// The identity provider's fault names as the authentication names them.
std::string AuthErrorOf(const std::string& message) {
    // The message may carry details after the code, so it is cut at the first space or colon:
    // "INVALID_IDP_RESPONSE : details" becomes "INVALID_IDP_RESPONSE". With neither present, the
    // whole message is the code.
    const std::string code = message.substr(0, message.find_first_of(" :"));
    if (code == "FEDERATED_USER_ID_ALREADY_LINKED" || code == "CREDENTIAL_ALREADY_IN_USE") return "CredentialAlreadyInUse";
    if (code == "PROVIDER_ALREADY_LINKED") return "ProviderAlreadyLinked";
    if (code == "INVALID_IDP_RESPONSE" || code == "INVALID_CREDENTIAL") return "InvalidCredential";
    if (code == "TOKEN_EXPIRED" || code == "INVALID_ID_TOKEN") return "UserTokenExpired";
    if (code == "USER_NOT_FOUND" || code == "INVALID_REFRESH_TOKEN") return "InvalidUserToken";
    return "Failure";
}

// Accepts a lifetime written as text ("3600") or as an integer. A missing value, another type or
// text that does not start with a number falls back to 3600 seconds.
long SecondsIn(const Json& value) {
    try {
        if (value.is_string()) return std::stol(value.get<std::string>());
        if (value.is_number_integer()) return value.get<long>();
    } catch (const std::exception&) {
    }
    return 3600;
}

// A missing member and one that is not a string both give empty text, so callers need only one
// test for an unusable field.
std::string Text(const Json& object, const char* member) {
    auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

RestFirebaseAuth::RestFirebaseAuth(std::shared_ptr<HttpClient> http, Endpoints endpoints)
    : http(std::move(http)), endpoints(std::move(endpoints)) {
    // Trailing slashes are dropped from both base addresses because the paths appended later begin
    // with one.
    for (std::string* url : {&this->endpoints.identityUrl, &this->endpoints.tokenUrl})
        while (!url->empty() && url->back() == '/') url->pop_back();
}

std::string RestFirebaseAuth::IdentityAddress(const char* operation) const {
    return endpoints.identityUrl + "/v1/accounts:" + operation + "?key=" + HttpClient::Escape(endpoints.apiKey);
}

void RestFirebaseAuth::Post(const std::string& url, std::string body, const char* contentType,
                            std::function<void(const ServiceTask&, const std::string&, const Json&)> done) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = std::move(body);
    request.headers.push_back(std::string("Content-Type: ") + contentType);
    request.timeoutMs = endpoints.timeoutMs;
    // The body of an error answer is needed below, where the provider's error message is read from
    // it.
    request.keepErrorBody = true;
    http->Send(std::move(request), [done](const HttpResponse& response) {
        Json answer = Json::parse(response.body, nullptr, false);
        // Unparsable text becomes a JSON null, so the object tests below also cover it.
        if (answer.is_discarded()) answer = Json();
        // A success status is not enough: the answer must be an object, since callers look up
        // members in it. Status 200 with a list as its body ends below as a failure reading "HTTP
        // status 200".
        if (response.Ok() && answer.is_object()) {
            done(ServiceTask::Done(), "", answer);
            return;
        }
        // No exchange took place, so there is no provider code to translate and the network error
        // name is fixed.
        if (!response.transferred) {
            done(ServiceTask::Failed("the identity provider did not answer: " + response.error), "NetworkRequestFailed", Json());
            return;
        }
        std::string message = "HTTP status " + std::to_string(response.status);
        if (answer.is_object() && answer.contains("error") && answer["error"].is_object())
            message = Text(answer["error"], "message");
        done(ServiceTask::Failed("the identity provider refused: " + message), AuthErrorOf(message), Json());
    });
}

// ---------------------------------------------------------------- sign-ins

void RestFirebaseAuth::SignInAnonymously(AuthDone done) {
    // The weak pointer lets the object be destroyed while the request runs. The callback then
    // reports Canceled instead of touching it.
    std::weak_ptr<RestFirebaseAuth> self = weak_from_this();
    Post(IdentityAddress("signUp"), Json{{"returnSecureToken", true}}.dump(), "application/json",
         [self, done](const ServiceTask& task, const std::string& authError, const Json& answer) {
             auto auth = self.lock();
             if (!auth || !task.IsSuccessful()) {
                 if (done) done(AuthAnswer{auth ? task : ServiceTask::Canceled(), authError, nullptr});
                 return;
             }
             // The sign-up answer supplies the tokens but not the account details, so Finish reads
             // those before anyone counts as signed in.
             auth->Finish({Text(answer, "idToken"), Text(answer, "refreshToken"), SecondsIn(answer.value("expiresIn", Json()))}, done);
         });
}

void RestFirebaseAuth::SignInWithCredential(const Credential& credential, AuthDone done) {
    SignInWithIdp(credential, "", std::move(done));
}

void RestFirebaseAuth::LinkWithCredential(const Credential& credential, AuthDone done) {
    if (!current) return FailLater(done, "nobody is signed in", "NoSignedInUser");
    std::weak_ptr<RestFirebaseAuth> self = weak_from_this();
    // Linking must name the account it adds to, so a valid id token is fetched first, refreshed if
    // necessary, and passed on as linkToToken.
    GetIdToken(false, [self, credential, done](const ServiceTask& task, const std::string& token) {
        auto auth = self.lock();
        if (!auth || !task.IsSuccessful()) {
            if (done) done(AuthAnswer{auth ? task : ServiceTask::Canceled(), "UserTokenExpired", nullptr});
            return;
        }
        auth->SignInWithIdp(credential, token, done);
    });
}

// A sign-in with the provider's credential; with linkToToken, the credential is added to that
// token's account instead.
void RestFirebaseAuth::SignInWithIdp(const Credential& credential, const std::string& linkToToken, AuthDone done) {
    // The field that carries the credential in postBody depends on the provider: this one sends a
    // "code", the others an "access_token".
    const char* field = credential.Provider == "playgames.google.com" ? "code" : "access_token";
    Json body = {{"postBody", std::string(field) + "=" + HttpClient::Escape(credential.Token) +
                                  "&providerId=" + HttpClient::Escape(credential.Provider)},
                 {"requestUri", "http://localhost"},
                 {"returnSecureToken", true},
                 {"returnIdpCredential", true}};
    // The presence of idToken is what makes the same operation a link rather than a sign-in.
    if (!linkToToken.empty()) body["idToken"] = linkToToken;
    // The user id is remembered before the request leaves, so the answer is compared with the
    // account that asked, even if the current user changes meanwhile. It stays empty for a plain
    // sign-in, which skips the comparison.
    const std::string linkedUid = linkToToken.empty() || !current ? "" : current->UserId;
    std::weak_ptr<RestFirebaseAuth> self = weak_from_this();
    Post(IdentityAddress("signInWithIdp"), body.dump(), "application/json",
         [self, done, linkedUid](const ServiceTask& task, const std::string& authError, const Json& answer) {
             auto auth = self.lock();
             if (!auth || !task.IsSuccessful()) {
                 if (done) done(AuthAnswer{auth ? task : ServiceTask::Canceled(), authError, nullptr});
                 return;
             }
             // A link has to come back with the same account id. If another id returns, its tokens
             // are discarded and the current user stays as it was.
             if (!linkedUid.empty() && Text(answer, "localId") != linkedUid) {
                 if (done) done(AuthAnswer{ServiceTask::Failed("the credential belongs to another account"),
                                           "CredentialAlreadyInUse", nullptr});
                 return;
             }
             auth->Finish({Text(answer, "idToken"), Text(answer, "refreshToken"), SecondsIn(answer.value("expiresIn", Json()))}, done);
         });
}

void RestFirebaseAuth::Unlink(const std::string& provider, AuthDone done) {
    if (!current) return FailLater(done, "nobody is signed in", "NoSignedInUser");
    std::weak_ptr<RestFirebaseAuth> self = weak_from_this();
    // The update call also identifies the account by its id token, so the token is obtained before
    // the provider is removed.
    GetIdToken(false, [self, provider, done](const ServiceTask& task, const std::string& token) {
        auto auth = self.lock();
        if (!auth || !task.IsSuccessful()) {
            if (done) done(AuthAnswer{auth ? task : ServiceTask::Canceled(), "UserTokenExpired", nullptr});
            return;
        }
        auth->Post(auth->IdentityAddress("update"),
                   Json{{"idToken", token}, {"deleteProvider", Json::array({provider})}}.dump(), "application/json",
                   [self, token, done](const ServiceTask& updated, const std::string& authError, const Json& answer) {
                       auto owner = self.lock();
                       if (!owner || !updated.IsSuccessful()) {
                           if (done) done(AuthAnswer{owner ? updated : ServiceTask::Canceled(), authError, nullptr});
                           return;
                       }
                       // The answer may come without new tokens. The token used for the call and
                       // the refresh token already held then stay in use, so Finish is not given
                       // blanks.
                       const std::string fresh = Text(answer, "idToken");
                       const std::string refresh = Text(answer, "refreshToken");
                       owner->Finish({fresh.empty() ? token : fresh, refresh.empty() ? owner->refreshToken : refresh,
                                      SecondsIn(answer.value("expiresIn", Json()))},
                                     done);
                   });
    });
}

// Nothing is stored until the lookup succeeds, so a failed lookup leaves the earlier user and
// tokens in place.
void RestFirebaseAuth::Finish(const Tokens& tokens, AuthDone done) {
    std::weak_ptr<RestFirebaseAuth> self = weak_from_this();
    Post(IdentityAddress("lookup"), Json{{"idToken", tokens.idToken}}.dump(), "application/json",
         [self, tokens, done](const ServiceTask& task, const std::string& authError, const Json& answer) {
             auto auth = self.lock();
             const Json* account = nullptr;
             // The pointer refers into the answer, which lives only for this callback, so the
             // fields are copied out below.
             if (task.IsSuccessful() && answer.contains("users") && answer["users"].is_array() && !answer["users"].empty())
                 account = &answer["users"][0];
             // An account without an id, or an empty id token, is rejected even when the request
             // itself succeeded.
             if (!auth || !account || Text(*account, "localId").empty() || tokens.idToken.empty()) {
                 if (done)
                     done(AuthAnswer{!auth ? ServiceTask::Canceled()
                                           : task.IsSuccessful() ? ServiceTask::Failed("the account could not be read") : task,
                                     authError, nullptr});
                 return;
             }
             auto user = std::make_shared<FirebaseUser>(Text(*account, "localId"));
             user->DisplayName = Text(*account, "displayName");
             if (account->contains("providerUserInfo") && (*account)["providerUserInfo"].is_array())
                 for (const Json& provider : (*account)["providerUserInfo"])
                     user->ProviderData.push_back(
                         {Text(provider, "providerId"), Text(provider, "rawId"), Text(provider, "displayName")});
             // No linked provider means an anonymous account, so linking the first one clears this
             // flag on the next lookup and unlinking the last one sets it again.
             user->IsAnonymous = user->ProviderData.empty();
             if (user->DisplayName.empty() && !user->ProviderData.empty()) user->DisplayName = user->ProviderData[0].DisplayName;

             // Compared by user id, before current is replaced. Linking a provider keeps the id,
             // so it raises IdTokenChanged but not StateChanged.
             const bool changed = !auth->current || auth->current->UserId != user->UserId;
             auth->current = user;
             auth->idToken = tokens.idToken;
             auth->refreshToken = tokens.refreshToken;
             // The token counts as expired a minute early, so that it does not run out on the way
             // to the server. A lifetime of 3600 gives 3540 usable seconds, and one of 45 gives 0,
             // so the next GetIdToken refreshes.
             auth->idTokenExpires = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0L, tokens.expiresInSeconds - 60));
             // User, tokens and expiry are all set before the events, so handlers see the new
             // state. The caller's done runs after them.
             if (changed) auth->StateChanged.Invoke(auth.get());
             auth->IdTokenChanged.Invoke(auth.get());
             if (done) done(AuthAnswer{ServiceTask::Done(), "", std::make_shared<AuthResult>(AuthResult{user})});
         });
}

// ---------------------------------------------------------------- signing out, tokens

void RestFirebaseAuth::SignOut() {
    if (!current) return;
    current.reset();
    idToken.clear();
    refreshToken.clear();
    std::vector<TokenDone> waiting;
    // Swapping empties the member, so a refresh that answers later finds none of these callers and
    // cannot answer them twice.
    waiting.swap(waitingForToken);
    std::weak_ptr<RestFirebaseAuth> self = weak_from_this();
    // The callbacks run from the queue, after the fields above are cleared. Waiting token requests
    // are cancelled first, then listeners learn of the sign-out.
    engine::MainThreadQueue::Post([self, waiting] {
        for (const TokenDone& done : waiting)
            if (done) done(ServiceTask::Canceled(), "");
        if (auto auth = self.lock()) auth->StateChanged.Invoke(auth.get());
    });
}

// Takes one of three ways: a failure when nobody is signed in, the cached token while it is valid,
// or a place in the waiting list. The first two also answer through the queue instead of inside
// this call.
void RestFirebaseAuth::GetIdToken(bool forceRefresh, TokenDone done) {
    if (!current) {
        engine::MainThreadQueue::Post([done] {
            if (done) done(ServiceTask::Failed("nobody is signed in"), "");
        });
        return;
    }
    if (!forceRefresh && !idToken.empty() && std::chrono::steady_clock::now() < idTokenExpires) {
        engine::MainThreadQueue::Post([done, token = idToken] {
            if (done) done(ServiceTask::Done(), token);
        });
        return;
    }
    waitingForToken.push_back(std::move(done));
    // A refresh already under way will serve this caller too. Starting another would send the same
    // refresh token twice.
    if (!refreshing) Refresh();
}

// One refresh at a time; every request waiting for a token gets the new one (or the failure).
void RestFirebaseAuth::Refresh() {
    refreshing = true;
    std::weak_ptr<RestFirebaseAuth> self = weak_from_this();
    // The token endpoint takes form fields, not JSON, so the refresh token is escaped to keep
    // characters such as '&' or '+' from altering the form.
    const std::string form = "grant_type=refresh_token&refresh_token=" + HttpClient::Escape(refreshToken);
    Post(endpoints.tokenUrl + "/v1/token?key=" + HttpClient::Escape(endpoints.apiKey), form,
         "application/x-www-form-urlencoded",
         [self](const ServiceTask& task, const std::string&, const Json& answer) {
             auto auth = self.lock();
             if (!auth) return;
             // The flag is cleared and the list taken before any callback runs. A callback that
             // asks for a token again then joins a new list and can start a new refresh.
             auth->refreshing = false;
             std::vector<TokenDone> waiting;
             waiting.swap(auth->waitingForToken);
             const std::string fresh = Text(answer, "id_token");
             // A missing current user means a sign-out happened during the request, so the new
             // token must not be stored. On a failed refresh the user stays signed in, and only
             // the waiting callers learn of it.
             if (!task.IsSuccessful() || fresh.empty() || !auth->current) {
                 for (const TokenDone& done : waiting)
                     if (done) done(task.IsSuccessful() ? ServiceTask::Failed("no id token came back") : task, "");
                 return;
             }
             auth->idToken = fresh;
             const std::string rotated = Text(answer, "refresh_token");
             // The old refresh token stays valid for use here when the answer brings no
             // replacement.
             if (!rotated.empty()) auth->refreshToken = rotated;
             auth->idTokenExpires =
                 std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0L, SecondsIn(answer.value("expires_in", Json())) - 60));
             // Listeners hear of the token before the waiting callers do, and by then the new
             // token and its expiry are stored.
             auth->IdTokenChanged.Invoke(auth.get());
             for (const TokenDone& done : waiting)
                 if (done) done(ServiceTask::Done(), fresh);
         });
}
