/*
 * Leads from the logo to the next scene through a chain of callbacks. Start fades the image to
 * transparent, and the finished fade calls StartAuthentication, which either hands this object to
 * a joined sign-in flow or goes on as a guest. StartSceneChange then pauses, fades to opaque and
 * loads the scene. fadeColor holds the target of the coming tween, so it must be set before
 * TweenFader runs.
 */
#include "menus/BrisolaLogo.h"

#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "presentation/SimpleTween/SimpleTweener.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(BrisolaLogo);

namespace {

// Registers both methods by name during static initialisation. Because of the &&, the second
// registration runs only when the first returns true.
const bool kActions =
    engine::ActionRegistry::Register<BrisolaLogo>("BrisolaLogo", "ApproveTerms",
                                                  [](BrisolaLogo& logo, const std::string&) { logo.ApproveTerms(); }) &&
    engine::ActionRegistry::Register<BrisolaLogo>(
        "BrisolaLogo", "CheckConsentCondition",
        [](BrisolaLogo& logo, const std::string&) { logo.CheckConsentCondition(); });

}  // namespace

void BrisolaLogo::Configure(const engine::FieldReader& fields) {
    if (fields.Has("loading")) loading = fields.ReadObject("loading");
    if (fields.Has("termsPopUp")) termsPopUp = fields.ReadObject("termsPopUp");
    if (fields.Has("loginMenu")) loginMenu = fields.ReadObject("loginMenu");
    if (fields.Has("faderImage")) faderImage = fields.ReadComponent<engine::Image>("faderImage");
}

void BrisolaLogo::Awake() {
    if (engine::Image* fader = faderImage.Get()) {
        if (!fader->gameObject().activeSelf()) fader->gameObject().SetActive(true);
        fadeColor = fader->color;
    } else {
        engine::Log::Error("BrisolaLogo: There is no fader image on " + name());
    }
    if (engine::GameObject* terms = termsPopUp.Get()) terms->SetActive(false);
    if (engine::GameObject* menu = loginMenu.Get()) menu->SetActive(false);
    // Has to happen before Start, which already works on the saved state. The check keeps a second
    // visit to this scene from initialising it again.
    if (!SaveManager::HasInitialized()) SaveManager::Init();
}

void BrisolaLogo::Start() {
    SaveManager::UpdateVersion();
    StartCoroutine(FadeIn());
}

// Moves the image from its present colour to fadeColor, then calls the given method. Without an
// image it calls that method at once, so the chain goes on and only the fade is lost.
void BrisolaLogo::TweenFader(float seconds, void (BrisolaLogo::*then)()) {
    engine::Image* image = faderImage.Get();
    if (!image) {
        (this->*then)();
        return;
    }
    // The tween runs on after this method returns, so its lambdas hold Refs and test them rather
    // than capture raw pointers that could dangle.
    engine::Ref<engine::Image> target(image);
    engine::Ref<BrisolaLogo> self(this);
    SimpleTween::SimpleTweener::AddTween<engine::Color>(
        [target] { return target ? target->color : engine::Color(); },
        [target](engine::Color c) { if (target) target->color = c; }, fadeColor, seconds, &image->gameObject())
        ->Ease(SimpleTween::Easing::EaseLinear)
        .OnCompleted([self, then] {
            if (BrisolaLogo* logo = self.Get()) (logo->*then)();
        });
}

engine::Routine BrisolaLogo::FadeIn() {
    engine::Log::Info("BrisolaLogo: Start Cross Fade In");
    co_await engine::NextFrame{};
    // Only alpha changes; the other channels keep the values Awake read from the image.
    fadeColor.a = 0.0f;
    TweenFader(FadeInSeconds, &BrisolaLogo::StartAuthentication);
    engine::Log::Info("BrisolaLogo: End Cross Fade In");
}

void BrisolaLogo::CheckConsentCondition() {
    if (SaveManager::GetTermsApprove()) {
        StartAuthentication();
        return;
    }
    AnalyticsBroadcaster::LogCustomEvent("Popup_Activated", "TermsAndConditions", 1.0f);
    if (engine::GameObject* terms = termsPopUp.Get()) terms->SetActive(true);
}

void BrisolaLogo::ApproveTerms() {
    AnalyticsBroadcaster::LogCustomEvent("Approved", "TermsAndConditions", 1.0f);
    if (engine::GameObject* terms = termsPopUp.Get()) terms->SetActive(false);
    SaveManager::SetTermsApprove(true);
    StartAuthentication();
}

void BrisolaLogo::StartAuthentication() {
    // Once a flow has been invoked nothing more happens here, so the flow must call
    // StartSceneChange itself to leave the scene.
    if (OnStartAuthentication.IsSet()) {
        OnStartAuthentication.Invoke(*this);
        return;
    }
    SaveManager::SetLoginType("Guest");
    StartSceneChange();
}

void BrisolaLogo::StartSceneChange() {
    if (engine::GameObject* menu = loginMenu.Get()) menu->SetActive(false);
    if (engine::GameObject* indicator = loading.Get()) indicator->SetActive(true);
    // Reads the colour again, so the fade out starts from what the image shows now and changes
    // only its alpha.
    if (engine::Image* fader = faderImage.Get()) fadeColor = fader->color;
    StartCoroutine(FadeOut());
}

engine::Routine BrisolaLogo::FadeOut() {
    co_await engine::WaitForSeconds(PauseSeconds);
    fadeColor.a = 1.0f;
    TweenFader(FadeOutSeconds, &BrisolaLogo::LoadNextScene);
}

void BrisolaLogo::LoadNextScene() {
    CommonVariables* variables = CommonVariables::Instance.Get();
    const bool firstOpen = variables && variables->IsFirstOpen;
    // Story needs a first open and permission. With the cheater inactive it is allowed; with it
    // active, EnableStory decides, so a first open with EnableStory off goes to MainMenu. Missing
    // CommonVariables count as no first open.
    const bool storyAllowed = !Cheater::IsActive || Cheater::IsOn(&Cheater::CheaterValues::EnableStory);
    engine::SceneManager::LoadSceneAsync(firstOpen && storyAllowed ? "Story" : "MainMenu");
}
