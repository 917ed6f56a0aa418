/*
 * Keeps a graphic's own colour apart from a renderer tint and joins them only when DrawColor is
 * asked. The cross-fades write just the tint, so the authored colour survives them. Configure and
 * Awake both ensure a RectTransform, whichever way the component came to its object.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Mathf.h"

namespace engine {

namespace {
}  // namespace

Color Graphic::DrawColor() const {
    // Only the graphic's own colour is clamped, before the tint is applied: red 2 under tint 0.5
    // gives 0.5, not 1.
    return {Mathf::Clamp01(color.r) * rendererColor.r, Mathf::Clamp01(color.g) * rendererColor.g, Mathf::Clamp01(color.b) * rendererColor.b,
            Mathf::Clamp01(color.a) * rendererColor.a};
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    (void)duration;
    (void)ignoreTimeScale;
    // Without useAlpha the tint keeps its present alpha, so an earlier CrossFadeAlpha is not
    // undone.
    float a = useAlpha ? target.a : rendererColor.a;
    rendererColor = {target.r, target.g, target.b, a};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    (void)duration;
    (void)ignoreTimeScale;
    rendererColor.a = alpha;
}

RectTransform& Graphic::rectTransform() { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const {
    for (const GameObject* at = &gameObject(); at; at = at->parent()) {
        // A disabled canvas is passed over and the search goes on upwards.
        if (Canvas* c = Canvas::On(*at); c && c->enabled()) return c;
    }
    return nullptr;
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint, float groupAlpha) const {
    (void)localPoint;
    (void)groupAlpha;
    return true;
}

void Graphic::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    f.Read("color", color);
    f.Read("raycastTarget", raycastTarget);
    RectTransform::Ensure(gameObject());
}

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

}  // namespace engine
