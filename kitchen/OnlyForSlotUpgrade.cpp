/*
 * Enlists itself with the controller as an upgradable and answers from one SlotUpgrader: the name
 * is the group's slot type, the sprite is chosen once at start, and an upgrade has the group
 * rearrange its machines.
 */
#include "kitchen/OnlyForSlotUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/SlotUpgrader.h"
#include "presentation/UpgradableImage.h"

REGISTER_COMPONENT(OnlyForSlotUpgrade);

void OnlyForSlotUpgrade::Configure(const engine::FieldReader& fields) {
    targetSlotParent = fields.ReadComponent<SlotUpgrader>("targetSlotParent");
    fields.Read("noMultiplerInUpgradeMenu", noMultiplerInUpgradeMenu);
}

void OnlyForSlotUpgrade::Start() {
    if (GamePlayController* controller = GamePlayController::Instance.Get()) controller->upgradables.emplace_back(this);
    const UpgradableImage* marker = GetComponentInChildren<UpgradableImage>();
    const engine::Image* image = marker ? marker->gameObject().GetComponent<engine::Image>() : nullptr;
    // A marked image below this object takes precedence over the group's slotSprite. With neither,
    // the sprite stays as it was.
    if (image) spriteOfTheCell = image->sprite;
    else if (SlotUpgrader* group = targetSlotParent.Get(); group && group->slotSprite) spriteOfTheCell = group->slotSprite;
}

std::string OnlyForSlotUpgrade::GetPrefabName() {
    SlotUpgrader* group = targetSlotParent.Get();
    // Without a group the name is empty, so callers must be ready for that.
    return group ? ToString(group->slotType) : std::string();
}

void OnlyForSlotUpgrade::Upgrade() {
    if (SlotUpgrader* group = targetSlotParent.Get()) group->ArrangeMachineActivations();
}
