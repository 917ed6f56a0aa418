#pragma once
// A picture from the sprite catalogue (or a plain rectangle of its colour without one), with
// the fill of progress bars and timers. fillAmount is clamped to 0..1 when set. Scene data
// author the image's type as "imageType" ("Sliced", "Filled"...).
//
// Alpha hit-test: there is no pixel data here, so alphaHitTestMinimumThreshold is tested
// against the image's colour alpha (clamped to 0..1) times the canvas-group alpha over it:
// a point hits only when that alpha is at least the threshold. A threshold of 0 or less
// tests nothing; above 1 nothing hits.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values by method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    Image() = default;

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0.0f;

    float fillAmount() const { return fill; }
    void SetFillAmount(float value);
    // The rectangle takes the sprite's pixel size.
    void SetNativeSize();

    bool IsRaycastLocationValid(Vector2 localPoint, float groupAlpha) const override;
    DrawKind drawKind() const override { return DrawKind::Image; }
    void Configure(const FieldReader& fields) override;

private:
    float fill = 1.0f;
};

}  // namespace engine
