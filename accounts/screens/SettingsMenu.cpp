/*
 * Switches the account panel between its signed-in and signed-out forms and starts the sign-in and
 * sign-out flows. The buttons reach the public methods through registered actions, and the work
 * itself is done by the scene's LoginSystemManager, which answers through callbacks. A sign-in
 * that finds a record goes on to the summary and the choice screen; a sign-out first passes
 * through the confirmation window. Most callbacks hold a Ref to the menu and do nothing once it
 * has been destroyed.
 */
#include "accounts/screens/SettingsMenu.h"

#include <memory>
#include <string>

#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/screens/LoginSystemManager.h"
#include "accounts/screens/RemoteDiffResolver.h"
#include "data/SaveManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "menus/SendEmail.h"
#include "menus/SettingsController.h"
#include "menus/SupportManager.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(SettingsMenu);

namespace {

// Registration happens while this constant is initialised, before any menu exists. The && chain
// stops at the first Register that returns false, so the actions after it would not be registered.
// The string argument of an action is ignored here.
const bool kActions =
    engine::ActionRegistry::Register<SettingsMenu>(
        "SettingsMenu", "SignInWithFacebook", [](SettingsMenu& menu, const std::string&) { menu.SignInWithFacebook(); }) &&
    engine::ActionRegistry::Register<SettingsMenu>(
        "SettingsMenu", "SignInWithGameServicesOfOS",
        [](SettingsMenu& menu, const std::string&) { menu.SignInWithGameServicesOfOS(); }) &&
    engine::ActionRegistry::Register<SettingsMenu>(
        "SettingsMenu", "SignOut", [](SettingsMenu& menu, const std::string&) { menu.SignOut(); });

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Returns null both when there is no service and when nobody is signed in, so callers need a
// single test.
VelmoraFirebaseAuthentication* SignedInService() {
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    return auth && auth->HasUserInfo() ? auth : nullptr;
}

}  // namespace

void SettingsMenu::Configure(const engine::FieldReader& fields) {
    // The base class reads its own fields first. The object and component references below are
    // optional: an absent one keeps its current value, and the code using it tests for null.
    PopUpMenu::Configure(fields);
    auto object = [&](const char* name, engine::Ref<engine::GameObject>& into) {
        if (fields.Has(name)) into = fields.ReadObject(name);
    };
    object("FacebookSignInParent", FacebookSignInParent);
    object("SignOutParent", SignOutParent);
    object("SignoutConfirmScreen", SignoutConfirmScreen);
    object("rightPanel", rightPanel);
    object("SignoutFailedText", SignoutFailedText);
    if (fields.Has("SignoutConfirmButton")) SignoutConfirmButton = fields.ReadComponent<engine::Button>("SignoutConfirmButton");
    if (fields.Has("supportManager")) supportManager = fields.ReadComponent<SupportManager>("supportManager");
    if (fields.Has("sendMail")) sendMail = fields.ReadComponent<SendEmail>("sendMail");
}

void SettingsMenu::Awake() {
    PopUpMenu::Awake();
    engine::GameObject* parent = gameObject().parent();
    settingsController = parent ? parent->GetComponentInParent<SettingsController>() : nullptr;
}

void SettingsMenu::OnShow() {
    // The panel is rebuilt at each showing, since the player may have signed in or out since the
    // last one. The confirmation window is hidden afterwards so that one left open earlier does
    // not reappear.
    InitFacebookButton();
    SetShown(SignoutConfirmScreen, false);
}

void SettingsMenu::OnDisable() {
    if (SettingsController* settings = settingsController.Get(); settings && settings->Instantiated())
        settings->SaveSliderSettings();
}

LoginSystemManager* SettingsMenu::Login() {
    // Looked up on first use and kept; if the kept object has been destroyed, the Ref tests as
    // empty and the scene is searched again. The result can still be null, so callers check it.
    if (!loginSystemManager) loginSystemManager = engine::FindObjectOfType<LoginSystemManager>();
    if (!loginSystemManager) engine::Log::Error("SettingsMenu: There is no sign-in flow in this scene!");
    return loginSystemManager.Get();
}

// ---------------------------------------------------------------- the account panel

void SettingsMenu::InitFacebookButton() {
    const bool signedIn = SignedInService() != nullptr;
    SetShown(rightPanel, true);
    // These two are opposites, so exactly one of the sign-in and sign-out groups is switched on,
    // whichever way the test goes.
    SetShown(FacebookSignInParent, !signedIn);
    SetShown(SignOutParent, signedIn);
    ShowAndHideSupport(signedIn);
}

void SettingsMenu::ShowAndHideSupport(bool shown) {
    SupportManager* support = supportManager.Get();
    if (support) support->gameObject().SetActive(shown);
    // Hiding ends here; the user id is only needed for a visible panel. When shown, the same id
    // goes to the mail component and to the panel's text, and either may be absent.
    if (!shown) return;
    VelmoraFirebaseAuthentication* auth = SignedInService();
    std::shared_ptr<FirebaseUser> user = auth ? auth->GetUserInfo() : nullptr;
    const std::string id = user ? user->UserId : std::string();
    if (SendEmail* mail = sendMail.Get()) mail->SetFirebaseID(id);
    if (engine::Text* text = support ? support->UserIDText() : nullptr) text->text = id;
}

// ---------------------------------------------------------------- sign-in

void SettingsMenu::SignInWithFacebook() {
    LoginSystemManager* login = Login();
    if (!login) return;
    engine::Ref<SettingsMenu> self(this);
    // The pop-up may be destroyed while the sign-in is running; its result is then ignored.
    login->SignInWithFacebook([self](bool found) { if (self) self->AfterLogin(found); });
}

void SettingsMenu::SignInWithGameServicesOfOS() {
    LoginSystemManager* login = Login();
    if (!login) return;
    engine::Ref<SettingsMenu> self(this);
    login->SignInWithGameServicesOfOS([self](bool found) { if (self) self->AfterLogin(found); });
}

void SettingsMenu::AfterLogin(bool found) {
    // No record was found, so there is nothing to choose between and only the loading display has
    // to end. The reference was filled by Login() before the sign-in began.
    if (!found) {
        if (LoginSystemManager* login = loginSystemManager.Get()) login->ShowLoading(false);
        return;
    }
    if (!SaveManager::HasStorageService()) return;
    auto store = SaveManager::GetStorageService();
    // The flow is captured instead of this menu, so the choice can still be offered if the pop-up
    // has gone by the time the summary arrives.
    engine::Ref<LoginSystemManager> login = loginSystemManager;
    store->RetrieveSummary(store->GetUserID(), [login](CloudReadOutcome outcome, std::vector<int> summary) {
        // A failed read is offered as unreachable, never as a cloud copy of zeros.
        RemoteDiffResolver::OfferChoice(login, outcome == CloudReadOutcome::Failed ? std::vector<int>{} : summary);
    });
}

// ---------------------------------------------------------------- sign-out

void SettingsMenu::SignOut() {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::ui_button_pressed);
    engine::Ref<SettingsMenu> self(this);
    // Nothing is signed out yet: this only opens the window and hands over what its button should
    // do.
    ShowSignoutConfirm([self] { if (self) self->ConfirmSignOut(); });
}

void SettingsMenu::ShowSignoutConfirm(std::function<void()> onConfirm) {
    SetShown(SignoutConfirmScreen, true);
    SetShown(SignoutFailedText, false);
    engine::Button* confirm = SignoutConfirmButton.Get();
    if (!confirm) return;
    // An earlier sign-out may have left the button disabled, so each opening enables it again.
    confirm->SetInteractable(true);
    // Each opening adds a listener. Without this removal, opening the window, leaving it and
    // opening it again would make one tap call ConfirmSignOut twice.
    confirm->onClick.RemoveAllListeners();
    confirm->onClick.AddListener(std::move(onConfirm));
}

// The button stays unusable while the final upload runs, so a second tap cannot start a second
// sign-out; a failed upload brings it back with the line that says nothing was wiped.
void SettingsMenu::ConfirmSignOut() {
    LoginSystemManager* login = Login();
    if (!login) return;
    if (engine::Button* confirm = SignoutConfirmButton.Get()) confirm->SetInteractable(false);
    SetShown(SignoutFailedText, false);
    engine::Ref<SettingsMenu> self(this);
    login->SignOut([self](bool signedOut) {
        // After a successful sign-out the button stays disabled until ShowSignoutConfirm runs
        // again; only a failure restores it here.
        if (!self || signedOut) return;
        SetShown(self->SignoutFailedText, true);
        if (engine::Button* confirm = self->SignoutConfirmButton.Get()) confirm->SetInteractable(true);
    });
}
