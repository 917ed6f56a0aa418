#pragma once
// The fortune wheel's multiplier: the text in the label's own colour, rising 120 units,
// fully opaque until it vanishes.
#include "presentation/FloatingTextAnim.h"

class MultiplierTextAnim : public FloatingTextAnim {
public:
    void Awake() override;

protected:
    std::string LabelText(const std::string& text) const override { return text; }
    engine::Color StartColor() const override { return tempColor; }
    bool FadesOut() const override { return false; }
};
