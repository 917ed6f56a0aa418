#pragma once
// An on/off switch: a click flips isOn while interactable; a change raises onValueChanged
// with the new value. In a ToggleGroup, turning one on turns the others off first (their
// events come before this one's), and when the group does not allow switching off, the
// last toggle on stays on (a click on it changes nothing and raises nothing). The optional
// graphic (the check mark) shows while on.
#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    InterfaceEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return groupRef.Get(); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;
    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool on = false;
    Ref<ToggleGroup> groupRef;
};

}  // namespace engine
