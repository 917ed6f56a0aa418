/*
 * Takes two positions and a duration from the scene fields, snaps the rectangle to the first
 * position at start and leaves the way to the second to a tween.
 */
#include "presentation/AnimateRectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SimpleTween/SimpleTweener.h"

REGISTER_COMPONENT(AnimateRectTransform);

void AnimateRectTransform::Configure(const engine::FieldReader& fields) {
    fields.Read("startPosition", startPosition);
    fields.Read("finalPosition", finalPosition);
    fields.Read("duration", duration);
}

void AnimateRectTransform::Start() {
    engine::RectTransform& rect = engine::RectTransform::Ensure(gameObject());
    // Placed before the tween is added, so that the getter already returns startPosition whenever
    // it is first called.
    rect.SetAnchoredPosition(startPosition);
    // Both lambdas hold this Ref and test it at each use: once the rectangle is gone, the getter
    // yields a default vector and the setter does nothing.
    engine::Ref<engine::RectTransform> moved = &rect;
    SimpleTween::SimpleTweener::AddTween<engine::Vector2>(
        [moved] { return moved ? moved->anchoredPosition() : engine::Vector2(); },
        [moved](engine::Vector2 v) {
            if (moved) moved->SetAnchoredPosition(v);
        },
        finalPosition, duration, &gameObject());
}
