#pragma once
// The settings pop-up "SettingsMenu": saves the audio levels of its settings panel when it
// closes, and its right panel follows the cloud user. A player who is not signed in gets the
// social-network and game-services sign-in buttons; a signed-in one gets the support panel with
// the cloud user id and the sign-out button, whose confirmation window tells when the final
// upload failed and nothing was wiped. A sign-in here that finds a cloud record lets the player
// choose between the two copies on "RemoteDiff".
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menus/PopUpMenu.h"

namespace engine {
class Button;
}
class LoginSystemManager;
class SendEmail;
class SettingsController;
class SupportManager;

class SettingsMenu : public PopUpMenu {
public:
    engine::Ref<engine::GameObject> FacebookSignInParent;
    engine::Ref<engine::GameObject> SignOutParent;
    engine::Ref<engine::GameObject> SignoutConfirmScreen;
    engine::Ref<engine::Button> SignoutConfirmButton;
    engine::Ref<SupportManager> supportManager;
    engine::Ref<engine::GameObject> rightPanel;
    engine::Ref<SendEmail> sendMail;
    engine::Ref<SettingsController> settingsController;
    engine::Ref<LoginSystemManager> loginSystemManager;
    // The confirmation window's line for a sign-out whose final upload did not complete.
    engine::Ref<engine::GameObject> SignoutFailedText;

    SettingsMenu() { BackButtonEnabled = true; }

    void SignInWithFacebook();
    void SignInWithGameServicesOfOS();
    void SignOut();

    void Configure(const engine::FieldReader& fields) override;
    // Takes the first settings panel among the ancestors of the pop-up's parent.
    void Awake() override;
    void OnShow() override;
    // Saves the sliders once the panel has loaded the saved settings.
    void OnDisable() override;

private:
    void InitFacebookButton();
    void ShowAndHideSupport(bool shown);
    void AfterLogin(bool found);
    void ShowSignoutConfirm(std::function<void()> onConfirm);
    void ConfirmSignOut();
    LoginSystemManager* Login();
};
