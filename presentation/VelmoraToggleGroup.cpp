/*
 * Keeps a list of toggles in step with one selected index. Initializing fills the list, takes the
 * object's name as the save key and then runs the saved value through ChangeToggleSetting, so
 * listeners hear the restored selection too. They must therefore be attached beforehand to receive
 * it.
 */
#include "presentation/VelmoraToggleGroup.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

REGISTER_COMPONENT(VelmoraToggleGroup);

void VelmoraToggleGroup::Configure(const engine::FieldReader& fields) {
    fields.Read("isImageOnMeansOn", isImageOnMeansOn);
    fields.Read("isStartFromTheLastClicked", isStartFromTheLastClicked);
}

void VelmoraToggleGroup::InitializeTheToggleGroup() {
    InitializeTheToggleGroup(GetComponentsInChildren<VelmoraToggle>(true));
}

void VelmoraToggleGroup::InitializeTheToggleGroup(const std::vector<VelmoraToggle*>& toggles) {
    toggleList.assign(toggles.begin(), toggles.end());
    toggleName = gameObject().name;
    const int saved = SaveManager::GetToggleSetting(toggleName);
    if (toggleList.size() != 1) {
        ChangeToggleSetting(saved);
        return;
    }
    const bool on = saved != 0;
    // With isImageOnMeansOn false, the toggle is first set to the opposite state because the call
    // below flips it: a saved 1 shows off here, then on, and announces 1.
    if (toggleList[0]) toggleList[0]->SwitchToggleOn(isImageOnMeansOn != !on);
    ChangeToggleSetting(0);
}

void VelmoraToggleGroup::ChangeToggleSetting(int index) {
    if (toggleList.size() == 1) {
        currentToggleIndex = 0;
        VelmoraToggle* toggle = toggleList[0].Get();
        if (!toggle) return;
        const bool shown = toggle->isToggleOn();
        toggle->SwitchToggleOn(isImageOnMeansOn != !shown);
        const int value = toggle->isToggleOn() ? 1 : 0;
        if (isStartFromTheLastClicked) SaveManager::SetToggleSetting(toggleName, value);
        OnToggleOnOff.Invoke(value);
        return;
    }
    // An index that matches no living toggle leaves all entries unselected and saves and announces
    // nothing.
    for (size_t i = 0; i < toggleList.size(); ++i) {
        VelmoraToggle* toggle = toggleList[i].Get();
        if (!toggle) continue;
        if (int(i) == index) {
            currentToggleIndex = index;
            toggle->SwitchToggleOn(!isImageOnMeansOn);
            if (isStartFromTheLastClicked) SaveManager::SetToggleSetting(toggleName, index);
            // Listeners run inside the loop, before the entries after this one have been switched.
            OnToggleOnOff.Invoke(index);
        } else {
            toggle->SwitchToggleOn(isImageOnMeansOn);
        }
    }
}
