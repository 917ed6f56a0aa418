#pragma once
// The family of short texts that rise from their resting place and vanish: the label is the
// first text at or below the object. StartCloseCallEffect shows it, moves the object up over
// 1 s (ease-out) while the label's colour goes to its end over 1.2 s (ease-in), then puts
// everything back. Members say how the label starts, how far it rises and whether it fades.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class FloatingTextAnim : public engine::Component {
public:
    engine::Ref<engine::Text> activeText;
    engine::Ref<engine::RectTransform> activeRectTransform;
    engine::Color tempColor;
    engine::Vector2 tempVector;
    engine::Vector2 initialLoc;

    engine::Text* ActiveText() const { return activeText.Get(); }
    void SetActiveText(engine::Text* text) { activeText = text; }
    engine::RectTransform* ActiveRectTransform() const { return activeRectTransform.Get(); }
    void SetActiveRectTransform(engine::RectTransform* rect) { activeRectTransform = rect; }

    void Awake() override;
    void StartCloseCallEffect(const std::string& text);

protected:
    virtual std::string LabelText(const std::string& text) const { return "-" + text; }
    virtual engine::Color StartColor() const { return engine::Color::white(); }
    virtual float Rise() const { return 120.0f; }
    virtual bool FadesOut() const { return true; }
    virtual bool HidesLabelAtCreation() const { return true; }
};
