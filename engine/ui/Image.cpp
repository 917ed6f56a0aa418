/*
 * Adds to a graphic the sprite, the fill amount and an alpha-based hit test. Scene values pass
 * through the same clamp as SetFillAmount, so the fill stays within 0..1 whichever way it is set.
 */
#include "engine/ui/Image.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/ui/UiFields.h"

namespace engine {

REGISTER_COMPONENT(Image);

void Image::SetFillAmount(float value) {
    if (!(value >= 0.0f)) value = 0.0f;  // NaN reads as 0
    fill = value > 1.0f ? 1.0f : value;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // With both anchors at one point, sizeDelta is the whole size rather than an addition to the
    // parent's stretch.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = {float(sprite.width), float(sprite.height)};
}

bool Image::IsRaycastLocationValid(Vector2 localPoint, float groupAlpha) const {
    (void)localPoint;
    float threshold = alphaHitTestMinimumThreshold;
    if (threshold <= 0.0f) return true;
    if (threshold > 1.0f) return false;
    float a = color.a < 0.0f ? 0.0f : (color.a > 1.0f ? 1.0f : color.a);
    // Colour alpha 0.5 under group alpha 0.5 makes 0.25, which hits at threshold 0.2 and misses at
    // 0.3.
    return a * groupAlpha >= threshold;
}

void Image::Configure(const FieldReader& f) {
    Graphic::Configure(f);
    std::string spriteName;
    if (f.Read("sprite", spriteName)) sprite = SpriteCatalogue::Get(spriteName);
    // "type" names the component in scene data, so the image's own type is "imageType".
    UiFields::ReadEnum(f, "imageType", {"Simple", "Sliced", "Tiled", "Filled"}, type);
    UiFields::ReadEnum(f, "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}, fillMethod);
    f.Read("fillOrigin", fillOrigin);
    f.Read("fillClockwise", fillClockwise);
    f.Read("preserveAspect", preserveAspect);
    f.Read("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
    // Starts from the present fill, and goes through SetFillAmount for its clamp.
    float amount = fill;
    if (f.Read("fillAmount", amount)) SetFillAmount(amount);
}

}  // namespace engine
