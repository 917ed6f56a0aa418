/*
 * Holds an on/off state and settles each change with the toggle's group before announcing it.
 * Clicks and setters meet in Set, which may call the group, which in turn calls Set on the other
 * members. The toggle joins its group's list on enabling and leaves it on disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

REGISTER_COMPONENT(Toggle);

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = groupRef.Get()) old->UnregisterToggle(*this);
    groupRef = Ref<ToggleGroup>(newGroup);
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (newGroup && IsActive()) {
        newGroup->RegisterToggle(*this);
        if (on) newGroup->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    bool before = on;
    // Stored before the group is asked, because AnyTogglesOn reads this toggle too. Clicking off
    // the only one on finds none on, so it is set back and no event follows. When B replaces A, A
    // finds B already on, goes off and raises its event first.
    on = value;
    ToggleGroup* g = groupRef.Get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        if (on || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            on = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify && on != before) onValueChanged.Invoke(on);  // a group that kept it on: no change
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(on ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!on);
}

void Toggle::Configure(const FieldReader& f) {
    Selectable::Configure(f);
    // Written directly, without events; OnEnable settles it with the group.
    f.Read("isOn", on);
    if (f.Has("graphic")) graphic = f.ReadComponent<Graphic>("graphic");
    if (f.Has("group")) groupRef = f.ReadComponent<ToggleGroup>("group");
    AuthoredCall::Attach(f, "onValueChanged", onValueChanged);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = groupRef.Get(); g && IsActive()) {
        g->RegisterToggle(*this);
        if (on) g->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    // The state itself is kept, so a toggle disabled while on turns the others off when it is
    // enabled again.
    if (ToggleGroup* g = groupRef.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

}  // namespace engine
