/*
 * Fades a screen in and out by tweening its canvas group's alpha from whatever value it has now.
 * Show and Hide first drop the tweens still held, then either start a new tween or, for a fade of
 * 0, set the end state and run the callback before returning. Input is enabled only once a show
 * has finished, and the object is switched off only once a hide has finished.
 */
#include "menus/MenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "presentation/SimpleTween/SimpleTweener.h"

REGISTER_COMPONENT(MenuScreen);

void MenuScreen::Configure(const engine::FieldReader& fields) { fields.Read("BackButtonEnabled", BackButtonEnabled); }

void MenuScreen::Awake() {
    rectXfm = GetComponent<engine::RectTransform>();
    engine::CanvasGroup& group = Group();
    group.alpha = 0.0f;
    group.interactable = false;
}

engine::CanvasGroup& MenuScreen::Group() {
    // Found on first use and kept, so Show and Hide also work if they run before Awake has filled
    // the field.
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) {
        engine::Log::Warning("MenuScreen: " + name() + " has no CanvasGroup; one is added");
        canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    }
    return *canvasGroup;
}

void MenuScreen::RemoveTweens() {
    SimpleTween::SimpleTweener::RemoveTween(alphaTween);
    SimpleTween::SimpleTweener::RemoveTween(posTween);
    alphaTween.reset();
    posTween.reset();
}

void MenuScreen::Show(float fade, TransitionDirection, SimpleTween::Callback callback) {
    gameObject().SetActive(true);
    // Two fades would write the same alpha, so the old one goes before the new one starts.
    RemoveTweens();
    engine::CanvasGroup& group = Group();
    if (fade != 0.0f) {
        // The tween's lambdas hold a Ref and test it at each use, since the group may be gone
        // before the fade ends.
        engine::Ref<engine::CanvasGroup> target(&group);
        alphaTween = SimpleTween::SimpleTweener::AddTween<float>(
            [target] { return target ? target->alpha : 1.0f; },
            [target](float value) {
                if (target) target->alpha = value;
            },
            1.0f, fade, this);
        alphaTween->UseRealTime(true).OnCompleted([target, callback] {
            if (target) target->interactable = true;
            if (callback) callback();
        });
    } else {
        group.alpha = 1.0f;
        group.interactable = true;
        if (callback) callback();
    }
    // With a fade this runs while the screen is still transparent; with a fade of 0 the callback
    // has already run.
    OnShow();
}

void MenuScreen::Hide(float fade, TransitionDirection, SimpleTween::Callback callback) {
    RemoveTweens();
    engine::CanvasGroup& group = Group();
    if (fade != 0.0f) {
        engine::Ref<engine::CanvasGroup> target(&group);
        engine::Ref<engine::GameObject> object(&gameObject());
        alphaTween = SimpleTween::SimpleTweener::AddTween<float>(
            [target] { return target ? target->alpha : 0.0f; },
            [target](float value) {
                if (target) target->alpha = value;
            },
            0.0f, fade, this);
        // The object is inactive before the callback runs, so a screen shown from the callback
        // never overlaps this one.
        alphaTween->UseRealTime(true).OnCompleted([target, object, callback] {
            if (object) object->SetActive(false);
            if (target) target->interactable = false;
            if (callback) callback();
        });
    } else {
        group.alpha = 0.0f;
        group.interactable = false;
        gameObject().SetActive(false);
        if (callback) callback();
    }
    OnHide();
}
