#pragma once
// Every sign-in road of the game: the login menu's three buttons (social network, OS game
// services, guest), the silent game-services sign-in of a returning guest, and the two sign-in
// buttons of the settings, which end their own way. After the cloud sign-in the account's cloud
// device id decides: none (a new account) keeps and uploads the local progress and opens the
// story; found hands back to the caller. It also keeps or takes the cloud progress and signs out.
// In the boot scene it takes the logo's sign-in decision.
//   loginSystem->SignInWithFacebook([](bool found) { if (found) ...; });
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BrisolaLogo;
class VelmoraFacebook;
class VelmoraFirebaseAuthentication;

class LoginSystemManager : public engine::Component {
public:
    // True: signed in and the account has a cloud record; false: the sign-in did not work.
    using DeviceIdCallback = std::function<void(bool deviceIdFound)>;
    // True when the local progress was wiped and the cloud signed out; false when the final
    // upload did not complete and nothing changed.
    using SignOutCallback = std::function<void(bool signedOut)>;

    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<VelmoraFacebook> facebook;
    engine::Ref<VelmoraFirebaseAuthentication> firebaseAuthentication;
    engine::Ref<BrisolaLogo> brisolaLogo;

    void FacebookButtonAction();
    void GameServicesOfOSButtonAction();
    void GuestSignIn();
    void SignInWithFacebook(DeviceIdCallback onDeviceIdRetrieved);
    void SignInWithGameServicesOfOS(DeviceIdCallback onDeviceIdRetrieved);
    void OnLocalDataSelected();
    void OnRemoteDataSelected();
    // Uploads first; only a completed upload lets the wipe, the sign-outs and the boot scene follow.
    void SignOut(SignOutCallback onDone = {});
    // The "Signing in..." overlay of the scene, when it has one.
    void ShowLoading(bool shown);

    // The boot-time sign-in decision of the logo scene.
    void StartAuthentication(BrisolaLogo& logo);
    void ActivateLoginMenu(BrisolaLogo& logo);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

private:
    void SendFacebookTokenToFirebase(const std::string& token, std::function<void(bool)> onSignedIn);
    void SendAuthCodeToFirebase(const std::string& authCode, std::function<void(bool)> onSignedIn);
    void AfterFirebaseAuthenticate(const std::string& loginType, DeviceIdCallback onDeviceIdRetrieved);
    void FindParts();
};
