/*
 * Works out the one factor that fits a canvas to a given screen size, from fields read at each
 * call, so a changed field shows the next time it is asked.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiFields.h"
#include "engine/util/Mathf.h"

namespace engine {

REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Guards the divisions below against a zero reference side.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    float wr = screen.x / referenceResolution.x;
    float hr = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(wr, hr);
        case ScreenMatchMode::Shrink: return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float m = Mathf::Clamp01(matchWidthOrHeight);
            // The ends return their ratio directly, free of rounding from the logarithms.
            if (m == 0.0f) return wr;
            if (m == 1.0f) return hr;
            float logW = std::log2(wr);
            float logH = std::log2(hr);
            // A 3840 x 1080 screen against 1920 x 1080 has ratios 2 and 1; m = 0.5 gives 2^0.5,
            // about 1.41, where a plain average would give 1.5.
            return std::exp2(logW + (logH - logW) * m);
        }
    }
}

void CanvasScaler::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    UiFields::ReadEnum(f, "uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, uiScaleMode);
    f.Read("scaleFactor", scaleFactor);
    f.Read("referenceResolution", referenceResolution);
    UiFields::ReadEnum(f, "screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"}, screenMatchMode);
    f.Read("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
