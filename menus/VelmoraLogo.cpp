/*
 * Plays a splash as a chain in which each step starts the next: Start runs FadeIn, the end of its
 * tween calls StartFadeOut, and the end of the second tween calls LoadNextScene. FadeTo is the
 * shared link and takes the next step as a member pointer.
 */
#include "menus/VelmoraLogo.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "presentation/SimpleTween/SimpleTweener.h"

REGISTER_COMPONENT(VelmoraLogo);

void VelmoraLogo::Awake() {
    loadingText = gameObject().Find("LoadingText");
    if (engine::GameObject* fader = gameObject().Find("Fader")) faderImage = fader->GetComponent<engine::Image>();
    if (engine::Image* image = faderImage.Get()) fadeColor = image->color;
    else engine::Log::Error("VelmoraLogo: There is no Fader image below " + name());
}

void VelmoraLogo::Start() { StartCoroutine(FadeIn()); }

engine::Routine VelmoraLogo::FadeIn() {
    co_await engine::NextFrame{};
    FadeTo(0.0f, FadeInSeconds, &VelmoraLogo::StartFadeOut);
}

void VelmoraLogo::StartFadeOut() { StartCoroutine(FadeOut()); }

engine::Routine VelmoraLogo::FadeOut() {
    co_await engine::WaitForSeconds(PauseSeconds);
    if (engine::GameObject* text = loadingText.Get()) text->SetActive(true);
    FadeTo(1.0f, FadeOutSeconds, &VelmoraLogo::LoadNextScene);
}

void VelmoraLogo::FadeTo(float alpha, float seconds, void (VelmoraLogo::*then)()) {
    // Only the alpha changes; red, green and blue stay as Awake read them.
    fadeColor.a = alpha;
    engine::Image* image = faderImage.Get();
    // With no fader the next step runs at once, so the chain still reaches the scene load.
    if (!image) {
        (this->*then)();
        return;
    }
    // The tween may outlive the image or this component, so its callbacks hold Refs and test them
    // first.
    engine::Ref<engine::Image> target(image);
    engine::Ref<VelmoraLogo> self(this);
    SimpleTween::SimpleTweener::AddTween<engine::Color>(
        [target] { return target ? target->color : engine::Color(); },
        [target](engine::Color c) { if (target) target->color = c; }, fadeColor, seconds, &image->gameObject())
        ->Ease(SimpleTween::Easing::EaseLinear)
        .OnCompleted([self, then] {
            if (VelmoraLogo* logo = self.Get()) (logo->*then)();
        });
}

void VelmoraLogo::LoadNextScene() { engine::SceneManager::LoadSceneAsync("BrisolaLogo"); }
