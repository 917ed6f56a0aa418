/*
 * Keeps a list of registered toggles and turns the others off when one goes on. Toggles register
 * themselves and report through NotifyToggleOn, which calls back into their setters.
 * EnsureValidState settles the authored states at start.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Toggle.h"

namespace engine {

REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // SetGroup and OnEnable may both register the same toggle, so a repeat is ignored.
    for (auto& t : toggles)
        if (t.Get() == &toggle) return;
    toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Empty references are dropped in the same pass.
    toggles.erase(std::remove_if(toggles.begin(), toggles.end(),
                                 [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                  toggles.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& t : toggles)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> list;
    for (auto& t : toggles)
        if (t && t->isOn()) list.push_back(t.Get());
    return list;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto list = ActiveToggles();
    // First in order of registration, not the first to have been turned on.
    return list.empty() ? nullptr : list.front();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A copy is walked because listeners may register or unregister toggles meanwhile. The given
    // toggle must already be on, or the last member turned off would find none on and switch
    // itself back.
    std::vector<Ref<Toggle>> members = toggles;
    for (auto& t : members) {
        if (!t || t.Get() == &toggle) continue;
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool saved = allowSwitchOff;
    // Lifted for the loop, or the last toggle on would refuse to go off.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> members = toggles;
    for (auto& t : members) {
        if (!t) continue;
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
    toggles.erase(std::remove_if(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return !t; }),
                  toggles.end());
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        NotifyToggleOn(*toggles.front());
    }
    // Several may have been authored on. With A off and B and C on, B stays and C is turned off,
    // even where switching off is allowed.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

void ToggleGroup::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    f.Read("allowSwitchOff", allowSwitchOff);
}

}  // namespace engine
