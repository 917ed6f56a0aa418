/*
 * Fades the image on its own object to transparent once, then switches that object off. Start
 * takes the image's colour, and FadeIn lowers only the alpha.
 */
#include "menus/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "presentation/SimpleTween/SimpleTweener.h"

REGISTER_COMPONENT(Fader);

void Fader::Start() {
    faderImage = GetComponent<engine::Image>();
    if (!faderImage) {
        engine::Log::Error("Fader: There is no image on " + name());
        // Ends in the same state as a finished fade, with the object off.
        gameObject().SetActive(false);
        return;
    }
    fadeColor = faderImage->color;
    StartCoroutine(FadeIn());
}

engine::Routine Fader::FadeIn() {
    co_await engine::NextFrame{};
    fadeColor.a = 0.0f;
    // The tween outlasts this coroutine, so its lambdas keep Refs and check them before touching
    // the image or the object.
    engine::Ref<engine::Image> target(faderImage.Get());
    engine::Ref<engine::GameObject> own(&gameObject());
    SimpleTween::SimpleTweener::AddTween<engine::Color>(
        [target] { return target ? target->color : engine::Color(); },
        [target](engine::Color c) { if (target) target->color = c; }, fadeColor, FadeSeconds, own.Get())
        ->Ease(SimpleTween::Easing::EaseLinear)
        .OnCompleted([own] {
            if (own) own->SetActive(false);
        });
}
