#pragma once
// The game's single bridge to the cloud authentication: whether it is usable (isInitialized),
// who is signed in, and the sign-ins the game uses (social network, OS game services,
// anonymous), linking a social-network credential, and signing out. The first instance started
// lives for the run; a later one destroys its object. It initialises once the cloud dependency
// check answers Available, and tries again after every scene load until then.
//   VelmoraFirebaseAuthentication::instance->SigninWithGameServices(code, [](auto result) { if (result) ... });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/ICloudBackend.h"
#include "accounts/IFirebaseAuth.h"
#include "data/FirebaseUser.h"
#include "data/ICloudAuthentication.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VelmoraFirebaseAuthentication : public engine::Component, public ICloudAuthentication {
public:
    // Called once per request, on the main thread; none means the request failed.
    using AuthCallback = std::function<void(std::shared_ptr<AuthResult>)>;

    inline static engine::Ref<VelmoraFirebaseAuthentication> instance;
    inline static bool isInitialized = false;

    static VelmoraFirebaseAuthentication* GetInstance() { return instance.Get(); }
    static bool HasInitialized() { return isInitialized; }
    // Forgets the instance and the flag, as a new run would (tests).
    static void ResetState();

    bool HasUserInfo() const override;
    std::shared_ptr<FirebaseUser> GetUserInfo() const override;
    // None (logged) when nobody is signed in.
    std::shared_ptr<std::vector<UserInfo>> GetUserProviderDatas() const;

    void SigninWithFacebook(const std::string& accessToken, AuthCallback callback);
    void SigninWithGameServices(const std::string& authCode, AuthCallback callback);
    void LinkWithFacebookAsync(const std::string& accessToken, AuthCallback callback);
    void SigninAnonymouslyAsync(AuthCallback callback);
    void UnlinkWithFacebookAsync(const std::string& accessToken, AuthCallback callback);
    // The signed-in user's id token (never logged); nothing is called back when the fetch fails.
    void GetUserToken(std::function<void(std::string)> callback);
    void SignOut();

    // The one overridable operation: becomes the instance, or destroys a second copy.
    virtual void Start() override;
    void OnDestroy() override;

private:
    void InitializeFirebase();
    void Initialize();
    void OnSceneLoaded(const std::string& scene);
    void AuthStateChanged(IFirebaseAuth* sender);
    void IdTokenChanged(IFirebaseAuth* sender);
    void SignInWithCredential(const Credential& credential, AuthCallback callback, const std::string& logString);
    static void LogTask(const AuthAnswer& answer, const std::string& operation);
    static void LogTask(const ServiceTask& task, const std::string& operation);
    static bool HasTaskSuccessful(const AuthAnswer& answer) { return answer.task.IsSuccessful() && answer.result; }

    IFirebaseAuth* auth = nullptr;
    std::shared_ptr<ICloudBackend> backend;  // keeps auth alive
    std::map<std::string, std::shared_ptr<FirebaseUser>> userByAppName;
};
