#pragma once
// The upgrade screen "UpgradeMenu" between two levels of a map: tab 0 lists the map's foods and
// machines sorted by the level that unlocks them, any other tab its interior items. Rows come
// from an object pool and are rebuilt at every tab change; rows beyond the last unlocked level
// are disabled. Selecting a row fills the info box; after a rebuild the last enabled row is
// selected and scrolled to.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Toggle;
}
class InfoBox;
class ScrollRectController;
class UpgradeObject;
class VelmoraToggleGroup;

class UpgradeMenu : public engine::Component {
public:
    static constexpr int PoolGrowth = 4;
    static constexpr int PoolMinimum = 6;
    static constexpr float RowGap = 25.0f;
    static constexpr float ScrollDelay = 0.3f;

    engine::Ref<engine::GameObject> upgradeObjectButton;  // the row template
    engine::Ref<VelmoraToggleGroup> toggleButtonsParent;
    std::vector<engine::Ref<UpgradeObject>> upgradeObjects;  // display order
    engine::Ref<InfoBox> infoBox;
    int selectionIndex = 0;
    int lastOpenedUpgradeObjectIndex = 0;
    engine::Ref<ScrollRectController> scrollRectController;
    std::vector<engine::Ref<engine::Toggle>> toggleArray;

    // Rebuilds the rows of a tab.
    virtual void InitializeTheButtons(int tabID);
    // Turns on the tab toggle of that index and the others off.
    virtual void ActivateToggle(int index);
    void ChangeTab(int tabID);
    void OnEnableFromChild();
    void CreateUpgradeObjectList(int tabID);
    // Enables the row when its unlock level is reached; lastOpenedLevelIndex is the 1-based
    // number of the last unlocked level. Interior rows are always enabled.
    bool SetInteractability(int index, int lastOpenedLevelIndex);
    UpgradeObject* InstantiateTheButton();
    void OnValueChanged(int index);
    void ChangeScroll();
    void CallScroll();

    // The level from which a food or machine row is available; 0 when the map names none.
    static int UnlockLevelOf(const UpgradeObject& row);
    // The pool key of the row template.
    std::string PoolKey() const;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

private:
    engine::Routine OnValueChangeOnStart();
    engine::Routine CallScrollAfterDelay();
    void ReleaseRows();
    void FitGroupHeight();
};
