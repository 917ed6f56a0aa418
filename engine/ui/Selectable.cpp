/*
 * Derives one visual state from the interactable flag, the canvas groups and three flags for
 * pointer and selection, and tints the target graphic to match. The event handlers only change a
 * flag and call ApplyState, which works the state out afresh, so the order of events does not
 * matter to the result. The shown state is remembered so that a canvas group change recolours only
 * when it alters the state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactableFlag == value) return;
    interactableFlag = value;
    // An object that can no longer be used gives up the selection, so it does not stay the current
    // one.
    if (!value && EventSystem::Get().currentSelectedGameObject() == &gameObject())
        EventSystem::Get().SetSelectedGameObject(nullptr);
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactableFlag && CanvasGroup::AllowsInteraction(gameObject());
}

// The first match wins: a selected object under the pointer shows Selected, not Highlighted, and a
// disabled one shows Disabled even while pressed.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPointerDown) return State::Pressed;
    if (hasSelection) return State::Selected;
    if (isPointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    // Stored before the early returns, so the state is up to date even when nothing is tinted.
    shown = CurrentState();
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (shown) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Selected: c = colors.selectedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha as well as the colours; the zero duration asks for the tint
    // without a fade.
    float m = colors.colorMultiplier;
    g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, 0.0f, true, true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) EventSystem::Get().SetSelectedGameObject(&gameObject());
    // Set even when not interactable: Disabled hides it, but the object shows Pressed if it
    // becomes interactable while the button is still held.
    isPointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // Leaving does not clear isPointerDown, so a held object stays Pressed until the button is
    // released.
    isPointerInside = false;
    ApplyState();
}

void Selectable::OnSelect() {
    hasSelection = true;
    ApplyState();
}

void Selectable::OnDeselect() {
    hasSelection = false;
    ApplyState();
}

void Selectable::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    bool on = interactableFlag;
    if (f.Read("interactable", on)) interactableFlag = on;
    UiFields::ReadEnum(f, "transition", {"None", "ColorTint"}, transition);
    if (f.Has("targetGraphic")) targetGraphic = f.ReadComponent<Graphic>("targetGraphic");
    f.Read("normalColor", colors.normalColor);
    f.Read("highlightedColor", colors.highlightedColor);
    f.Read("pressedColor", colors.pressedColor);
    f.Read("selectedColor", colors.selectedColor);
    f.Read("disabledColor", colors.disabledColor);
    f.Read("colorMultiplier", colors.colorMultiplier);
}

void Selectable::Awake() {
    // An assigned graphic is kept; otherwise the one on this object is used.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // The flags are cleared so that an object enabled again does not show an old press or hover.
    isPointerInside = isPointerDown = hasSelection = false;
    // While the event system is already changing the selection, no second change is started from
    // inside it.
    if (EventSystem::Get().currentSelectedGameObject() == &gameObject() && !EventSystem::Get().alreadySelecting())
        EventSystem::Get().SetSelectedGameObject(nullptr);
    ApplyState();
}

void Selectable::OnCanvasGroupChanged() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    if (CurrentState() != shown) ApplyState();
}

}  // namespace engine
