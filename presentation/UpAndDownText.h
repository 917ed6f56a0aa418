#pragma once
// A bobbing text: while enabled it swings between its resting place and 140 units above;
// its runs show "-" and the text in white, fading out.
#include "engine/routines/Routine.h"
#include "presentation/FloatingTextAnim.h"

class UpAndDownText : public FloatingTextAnim {
public:
    engine::Vector2 targetLoc;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine ObjectSwinger(engine::RectTransform* myObject, float actionTime);

protected:
    bool HidesLabelAtCreation() const override { return false; }
};
