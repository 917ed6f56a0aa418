/*
 * Builds the upgrade rows of one tab and keeps list position, click index and toggle index in
 * agreement. Each rebuild runs in a fixed order: release the old rows, create and sort the new
 * ones, wire and enable them by position, then hand them to the toggle group. A coroutine
 * afterwards selects and scrolls to the last enabled row, whose index is kept in
 * lastOpenedUpgradeObjectIndex. Awake must have created the pool before the first rebuild.
 */
#include "menus/UpgradeMenu.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "menus/ChangeUpgradeUITab.h"
#include "menus/InfoBox.h"
#include "menus/ScrollRectController.h"
#include "menus/UpgradeObject.h"
#include "presentation/SoundManagerWwise.h"
#include "presentation/VelmoraToggleGroup.h"

REGISTER_COMPONENT(UpgradeMenu);

namespace {

constexpr const char* kSelectRoutine = "OnValueChangeOnStart";
constexpr const char* kScrollRoutine = "CallScroll";

}  // namespace

void UpgradeMenu::Configure(const engine::FieldReader& fields) {
    if (fields.Has("upgradeObjectButton")) upgradeObjectButton = fields.ReadTemplate("upgradeObjectButton");
}

void UpgradeMenu::Awake() {
    lastOpenedUpgradeObjectIndex = 0;
    toggleButtonsParent = GetComponentInChildren<VelmoraToggleGroup>(true);
    scrollRectController = GetComponentInChildren<ScrollRectController>(true);
    infoBox = GetComponentInChildren<InfoBox>(true);
    upgradeObjects.clear();
    toggleArray.clear();
    if (engine::GameObject* tabs = gameObject().Find("UpgradeWindow/TabGroup"))
        for (engine::Toggle* toggle : tabs->GetComponentsInChildren<engine::Toggle>(true)) toggleArray.emplace_back(toggle);
    // Without a template there is nothing to pool, and without the group the rows have no parent,
    // so no pool is created.
    if (!upgradeObjectButton || !toggleButtonsParent) {
        engine::Log::Error("UpgradeMenu: The upgrade screen needs a row template and a VelmoraToggleGroup below it");
        return;
    }
    engine::ObjectPool::CreatePool(PoolKey(), upgradeObjectButton.Get(), PoolGrowth, PoolMinimum);
}

void UpgradeMenu::Start() { InitializeTheButtons(0); }

std::string UpgradeMenu::PoolKey() const {
    return "UpgradeMenu/" + (upgradeObjectButton ? upgradeObjectButton->name : std::string("Row"));
}

void UpgradeMenu::ChangeTab(int tabID) { InitializeTheButtons(tabID); }

// Reopening goes back to tab 0, so the rows and the tab toggles are both reset.
void UpgradeMenu::OnEnableFromChild() {
    InitializeTheButtons(0);
    ActivateToggle(0);
}

void UpgradeMenu::ActivateToggle(int index) {
    for (const auto& entry : toggleArray) {
        engine::Toggle* toggle = entry.Get();
        if (!toggle) continue;
        // Toggles are matched by their tabID, not by their place in the array; one without a
        // ChangeUpgradeUITab is turned off.
        const auto* tab = toggle->gameObject().GetComponent<ChangeUpgradeUITab>();
        toggle->SetIsOn(tab && tab->tabID == index);
    }
}

// ---------------------------------------------------------------------------------------------
// Rows

void UpgradeMenu::ReleaseRows() {
    // A row the pool does not take back is destroyed, so it cannot stay on screen beside the new
    // ones.
    for (const auto& row : upgradeObjects)
        if (UpgradeObject* object = row.Get(); object && !engine::ObjectPool::Release(&object->gameObject()))
            engine::Destroy(&object->gameObject());
    upgradeObjects.clear();
}

void UpgradeMenu::InitializeTheButtons(int tabID) {
    lastOpenedUpgradeObjectIndex = 0;
    ReleaseRows();
    CreateUpgradeObjectList(tabID);
    const DataManager* data = GamePlayController::RunningData();
    // Level ids are turned into 1-based numbers: with last unlocked id 4 this is 5, so a row that
    // requires 5 is enabled and one that requires 6 is not.
    const int lastOpenedLevel = data ? data->GetLastUnlockedLevelId() + 1 : 0;
    engine::Ref<UpgradeMenu> self(this);
    for (size_t i = 0; i < upgradeObjects.size(); ++i) {
        UpgradeObject* row = upgradeObjects[i].Get();
        if (!row) continue;
        if (auto* button = row->gameObject().GetComponent<engine::Button>()) {
            // Pooled rows can still carry the listener of an earlier build, which would select by
            // an outdated index.
            button->onClick.RemoveAllListeners();
            // The index is the position after sorting, so the wiring has to follow
            // CreateUpgradeObjectList.
            const int index = int(i);
            button->onClick.AddListener([self, index] {
                if (UpgradeMenu* menu = self.Get()) menu->OnValueChanged(index);
            });
        }
        // Moving each row to the end in turn makes the sibling order equal the list order.
        row->gameObject().SetAsLastSibling();
        // The last enabled row wins; if none is enabled the index stays 0.
        if (SetInteractability(int(i), lastOpenedLevel)) lastOpenedUpgradeObjectIndex = int(i);
    }
    FitGroupHeight();
    if (VelmoraToggleGroup* group = toggleButtonsParent.Get()) {
        std::vector<VelmoraToggle*> toggles;
        for (const auto& row : upgradeObjects)
            if (row) toggles.push_back(row.Get());
        group->InitializeTheToggleGroup(toggles);
    }
    // A rebuild while the screen is hidden skips the automatic selection and scroll.
    if (gameObject().activeInHierarchy()) StartCoroutine(kSelectRoutine, OnValueChangeOnStart());
}

void UpgradeMenu::FitGroupHeight() {
    VelmoraToggleGroup* group = toggleButtonsParent.Get();
    auto* templRect = upgradeObjectButton ? upgradeObjectButton->GetComponent<engine::RectTransform>() : nullptr;
    if (!group || !templRect) return;
    engine::RectTransform& rect = engine::RectTransform::Ensure(group->gameObject());
    // Each row takes its own height plus the gap: 6 rows of 100 give (100 + 25) * 6 = 750. The
    // width is kept, and the rows must already be in the list.
    rect.sizeDelta = {rect.sizeDelta.x, (templRect->sizeDelta.y + RowGap) * float(upgradeObjects.size())};
}

UpgradeObject* UpgradeMenu::InstantiateTheButton() {
    engine::GameObject* parent = toggleButtonsParent ? &toggleButtonsParent->gameObject() : nullptr;
    engine::GameObject* made = engine::ObjectPool::Spawn(PoolKey(), parent);
    UpgradeObject* row = made ? made->GetComponent<UpgradeObject>() : nullptr;
    if (!row) {
        engine::Log::Error("UpgradeMenu: The row template gives no UpgradeObject");
        return nullptr;
    }
    // A reused row may come back scaled or disabled, so both states are reset before it joins the
    // list.
    made->transform().localScale = engine::Vector3::one();
    row->ChangeInteractable(true);
    upgradeObjects.emplace_back(row);
    return row;
}

void UpgradeMenu::CreateUpgradeObjectList(int tabID) {
    const DataManager* data = GamePlayController::RunningData();
    if (!data) {
        engine::Log::Error("UpgradeMenu: There is no level controller with the map's data");
        return;
    }
    // Every tab above 0 lists the same interior items, in data order and unsorted; a negative tab
    // gives no rows.
    if (tabID > 0) {
        if (!data->interiorInfoList) return;
        for (const auto& entry : data->interiorInfoList->InteriorInfos) {
            if (!entry) continue;
            UpgradeObject* row = InstantiateTheButton();
            if (!row) return;
            row->interiorItemType = entry->ItemType;
            // The type fields of a reused row may hold its former kind, so the ones that do not
            // apply are set to None before ChangeButtonInfo.
            row->slotObject = SlotType::None;
            row->ChangeButtonInfo();
        }
        return;
    }
    if (tabID < 0) return;
    if (data->itemInfoList) {
        for (const auto& entry : data->itemInfoList->ItemInfos) {
            if (!entry || entry->isNonUgradable) continue;
            UpgradeObject* row = InstantiateTheButton();
            if (!row) return;
            row->interiorItemType = InteriorItemType::None;
            row->slotObject = SlotType::None;
            row->foodObject = entry->ItemFoodType;
            row->ChangeButtonInfo();
        }
    }
    if (data->slotInfoList) {
        for (const auto& entry : data->slotInfoList->SlotInfos) {
            if (!entry) continue;
            UpgradeObject* row = InstantiateTheButton();
            if (!row) return;
            row->interiorItemType = InteriorItemType::None;
            row->slotObject = entry->SlotType;
            row->ChangeButtonInfo();
        }
    }
    // The sort is stable, so rows of equal level keep foods before machines: foods at 3 and 1 with
    // machines at 1 and 2 end as food 1, machine 1, machine 2, food 3.
    std::stable_sort(upgradeObjects.begin(), upgradeObjects.end(), [](const auto& a, const auto& b) {
        return (a ? UnlockLevelOf(*a) : 0) < (b ? UnlockLevelOf(*b) : 0);
    });
}

int UpgradeMenu::UnlockLevelOf(const UpgradeObject& row) {
    const DataManager* data = GamePlayController::RunningData();
    if (!data) return 0;
    // The machine test comes first, so a foodObject left in a reused row is not looked up for a
    // machine.
    if (row.IsMachine()) {
        auto it = data->slotLevelBasedUpgradeMap.find(row.slotObject);
        return it == data->slotLevelBasedUpgradeMap.end() ? 0 : it->second;
    }
    auto it = data->levelBasedUpgradeMap.find(row.foodObject);
    return it == data->levelBasedUpgradeMap.end() || !it->second ? 0 : it->second->itemValue;
}

bool UpgradeMenu::SetInteractability(int index, int lastOpenedLevelIndex) {
    if (index < 0 || index >= int(upgradeObjects.size()) || !upgradeObjects[size_t(index)]) return false;
    UpgradeObject& row = *upgradeObjects[size_t(index)];
    bool enabled = true;
    if (!row.IsInterior()) {
        const int required = UnlockLevelOf(row);
        // A negative unlock level keeps the row disabled whatever has been reached, while 0, also
        // the result for a missing entry, needs no progress.
        enabled = required >= 0 && lastOpenedLevelIndex >= required;
    }
    row.ChangeInteractable(enabled);
    return enabled;
}

// ---------------------------------------------------------------------------------------------
// Selection and scroll

void UpgradeMenu::OnValueChanged(int index) {
    // The automatic selection after a rebuild comes through here too, so it also plays the click
    // sound.
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::ui_button_pressed);
    if (VelmoraToggleGroup* group = toggleButtonsParent.Get()) group->ChangeToggleSetting(index);
    // The index is stored before the range check, so with an empty list it can name a row that
    // does not exist; the info box is then left unchanged.
    selectionIndex = index;
    if (index < 0 || index >= int(upgradeObjects.size())) return;
    if (InfoBox* box = infoBox.Get(); box && upgradeObjects[size_t(index)])
        box->SetInfoBoxDetails(upgradeObjects[size_t(index)].Get());
}

engine::Routine UpgradeMenu::OnValueChangeOnStart() {
    co_await engine::EndOfFrame{};
    // The index is read after the wait, so it reflects the latest rebuild.
    OnValueChanged(lastOpenedUpgradeObjectIndex);
    ChangeScroll();
}

void UpgradeMenu::ChangeScroll() {
    if (gameObject().activeInHierarchy()) StartCoroutine(kScrollRoutine, CallScrollAfterDelay());
}

engine::Routine UpgradeMenu::CallScrollAfterDelay() {
    co_await engine::WaitForSeconds(ScrollDelay);
    CallScroll();
}

void UpgradeMenu::CallScroll() {
    ScrollRectController* scroll = scrollRectController.Get();
    // Checked after the delay, since the screen may have closed or its rows changed in the
    // meantime.
    if (!scroll || !scroll->isActiveAndEnabled() || upgradeObjects.empty()) return;
    // The animation runs on the scroll controller, which is why that component has to be active.
    scroll->StartCoroutine(scroll->SnapToIndexAnim(lastOpenedUpgradeObjectIndex, int(upgradeObjects.size())));
}
