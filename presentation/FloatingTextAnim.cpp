/*
 * Awake finds the label and the rectangle and notes the resting position; StartCloseCallEffect
 * then prepares the label and launches two separate tweens, one for position and one for colour.
 * Subclasses shape the effect through the virtual hooks and need not touch the tweens. The
 * completion of the colour tween cleans up after both.
 */
#include "presentation/FloatingTextAnim.h"

#include "engine/core/GameObject.h"
#include "presentation/SimpleTween/SimpleTweener.h"

using SimpleTween::Easing;
using SimpleTween::SimpleTweener;

namespace {
constexpr float kRiseTime = 1.0f;
// Keep this longer than kRiseTime, because the end of the fade resets the position: at 1.2 s the
// rise has been over for 0.2 s.
constexpr float kFadeTime = 1.2f;
}  // namespace

void FloatingTextAnim::Awake() {
    activeRectTransform = engine::RectTransform::Of(gameObject());
    activeText = GetComponentInChildren<engine::Text>();
    // Read once: moving the object later does not change the place to which it returns.
    if (activeRectTransform) initialLoc = activeRectTransform->anchoredPosition();
    if (activeText && HidesLabelAtCreation()) activeText->SetEnabled(false);
}

void FloatingTextAnim::StartCloseCallEffect(const std::string& text) {
    engine::Text* label = activeText.Get();
    engine::RectTransform* rect = activeRectTransform.Get();
    if (!label || !rect) return;
    label->SetEnabled(true);
    label->color = StartColor();
    label->text = LabelText(text);
    // Measured from the resting place, not from the current position, so a call in mid-rise does
    // not climb higher: a resting y of 50 and a rise of 120 give 170.
    tempVector = engine::Vector2(initialLoc.x, initialLoc.y + Rise());
    engine::Ref<engine::RectTransform> moved = rect;
    SimpleTweener::AddTween<engine::Vector2>(
        [moved] { return moved ? moved->anchoredPosition() : engine::Vector2(); },
        [moved](engine::Vector2 v) {
            if (moved) moved->SetAnchoredPosition(v);
        },
        tempVector, kRiseTime, &gameObject())
        ->Ease(Easing::EaseOut);
    engine::Color end = label->color;
    if (FadesOut()) end.a = 0.0f;
    // Left untouched when the label does not fade, since a subclass may keep its start colour in
    // tempColor.
    if (FadesOut()) tempColor = end;
    engine::Ref<engine::Text> faded = label;
    // The completion may run after this component is gone, so it goes through a Ref and checks it
    // first.
    engine::Ref<FloatingTextAnim> self = this;
    SimpleTweener::AddTween<engine::Color>(
        [faded] { return faded ? faded->color : engine::Color(); },
        [faded](engine::Color c) {
            if (faded) faded->color = c;
        },
        end, kFadeTime, &label->gameObject())
        ->Ease(Easing::EaseIn)
        .OnCompleted([self] {
            if (!self) return;
            if (self->activeRectTransform) self->activeRectTransform->SetAnchoredPosition(self->initialLoc);
            if (self->activeText) self->activeText->SetEnabled(false);
        });
}
