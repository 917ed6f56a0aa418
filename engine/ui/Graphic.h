#pragma once
// The base of everything an interface draws and hit-tests: a colour (stored unclamped,
// clamped only when drawn), the hit-test flag, and the renderer's own colour that
// cross-fades and selectable tints set (cross-fades here are instant). A graphic is drawn and
// hit-tested only below an enabled canvas, on an active object, while enabled.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Watched.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public UIBehaviour {
public:
    enum class DrawKind { None, Image, Text };

    Watched<bool> raycastTarget = true;  // first, beside the enabled flag: the hit test reads both
    Color color = Color::white();

    // The colour to draw: colour clamped to 0..1, times the renderer colour.
    Color DrawColor() const;
    const Color& canvasRendererColor() const { return rendererColor; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    RectTransform& rectTransform();
    // The nearest enabled canvas on this object or above, or none.
    Canvas* canvas() const;

    // Whether a point inside the rectangle (in this object's space) hits, with the effective
    // canvas-group alpha over this object. The base: always.
    virtual bool IsRaycastLocationValid(Vector2 localPoint, float groupAlpha) const;
    virtual DrawKind drawKind() const = 0;

    void Configure(const FieldReader& fields) override;
    void Awake() override;

protected:
    explicit Graphic(unsigned extraKinds = 0) : UIBehaviour(kGraphic | extraKinds) {}

private:
    Color rendererColor = Color::white();
};

}  // namespace engine
