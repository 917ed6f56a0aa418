#pragma once
// The support screen's copy confirmation: the text in currentColor, rising moveUpValue units
// and fading out.
#include "presentation/FloatingTextAnim.h"

class CopyTextAnim : public FloatingTextAnim {
public:
    engine::Color currentColor;
    int moveUpValue = 0;

    void Configure(const engine::FieldReader& fields) override;

protected:
    std::string LabelText(const std::string& text) const override { return text; }
    engine::Color StartColor() const override { return currentColor; }
    float Rise() const override { return float(moveUpValue); }
};
