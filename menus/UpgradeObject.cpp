/*
 * Fills in the label and the stars of one upgrade row from the running map's data.
 * ChangeButtonInfo sets the localization term and then calls SetStarNumber, which looks up the
 * saved level under the key from GetUpgradeName. The key and the term test the kinds in the same
 * order, so both speak of the same item.
 */
#include "menus/UpgradeObject.h"

#include "data/DataManager.h"
#include "data/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localize.h"
#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/UpgradeValues.h"

REGISTER_COMPONENT(UpgradeObject);

std::string UpgradeObject::GetUpgradeName() const {
    if (IsInterior()) return ToString(interiorItemType);
    if (slotObject != SlotType::None) return ToString(slotObject);
    return foodObject.ToString();
}

void UpgradeObject::ChangeButtonInfo() {
    const DataManager* data = GamePlayController::RunningData();
    if (engine::Localize* localize = GetComponentInChildren<engine::Localize>(true); localize && data) {
        if (IsInterior()) localize->SetTerm(data->GetInteriorItemTypeString(interiorItemType));
        else if (slotObject != SlotType::None) localize->SetTerm(data->GetSlotTypeString(slotObject));
        else localize->SetTerm(data->GetFoodTypeString(foodObject));
    }
    SetStarNumber();
}

void UpgradeObject::SetStarNumber() {
    const DataManager* data = GamePlayController::RunningData();
    currentUpgradeLevel = data ? UpgradeValues::SavedLevel(*data, GetUpgradeName()) : 0;
    engine::GameObject* starGroup = gameObject().Find("StarGroup");
    if (!starGroup) return;
    int i = 0;
    for (const auto& star : starGroup->Children()) {
        if (!star->IsAlive()) continue;
        // Level 3 lights stars 0 and 1. Level 0, taken when no data is running, lights none.
        if (engine::GameObject* lit = star->Find("StarActive")) lit->SetActive(i < currentUpgradeLevel - 1);
        ++i;
    }
}
