#pragma once
// The base of widgets the player operates (buttons, toggles, sliders, scroll bars,
// dropdowns, input fields). A selectable acts only while interactable and while every canvas
// group over it allows interaction; it still takes the pointer events that reach it (so a
// disabled button swallows a tap instead of passing it to what lies behind). It tints its
// target graphic (by default the graphic on its own object) by state: normal, highlighted
// (pointer over it), pressed, selected, disabled; tints are instant.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
    float colorMultiplier = 1.0f;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactableFlag; }
    void SetInteractable(bool value);
    // interactable, and every canvas group over it allows interaction.
    bool IsInteractable() const;
    State CurrentState() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Configure(const FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The tint follows the canvas groups over it.
    void OnCanvasGroupChanged() override;

protected:
    Selectable() : UIBehaviour(kSelectable) {}
    void ApplyState();
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;

private:
    bool interactableFlag = true;
    State shown = State::Normal;
};

}  // namespace engine
