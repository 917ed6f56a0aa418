#pragma once
// Scales a root canvas to the screen: with ScaleWithScreenSize the canvas keeps a reference
// resolution (1920 x 1080) and is scaled by the screen's width, height or a blend
// (matchWidthOrHeight 0 = width, 1 = height, blended on a log scale), or by the smaller
// (Expand) or larger (Shrink) ratio; with ConstantPixelSize by scaleFactor.
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    float ScaleFactorFor(Vector2 screenSize) const;

    void Configure(const FieldReader& fields) override;
};

}  // namespace engine
