/*
 * Keeps a tap station's picture in step with its saved slot level. Start and Upgrade both run the
 * OneTapCell step first and then load the look prefab for the level, copying its sprite onto the
 * cell's visual image. Upgrade also places the sparkle.
 */
#include "kitchen/SlotUpgradableOneTapCell.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/StarShine.h"

REGISTER_COMPONENT(SlotUpgradableOneTapCell);

void SlotUpgradableOneTapCell::Start() {
    OneTapCell::Start();
    UpgradeImageOfTheSlot(true);
}

void SlotUpgradableOneTapCell::Upgrade() {
    OneTapCell::Upgrade();
    UpgradeImageOfTheSlot(false);
}

void SlotUpgradableOneTapCell::UpgradeImageOfTheSlot(bool onStart) {
    GamePlayController* controller = GamePlayController::Instance.Get();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    const int level = SavedLevel(ToString(slotType));
    const std::string name = data ? data->GetSlotTypeString(slotType) : std::string();
    const engine::GameObject* look = nullptr;
    if (level <= 0) engine::Log::Info("SlotUpgradableOneTapCell: There is a problem with prefabName in UpgradeInfo");
    else look = engine::Resources::Load<engine::GameObject>(engine::Format("Prefabs/Map{0:D2}/{1} {2}", MapID(), name, level));

    engine::Image* own = imageOfTheCell.Get();
    if (!own) {
        engine::Log::Error("SlotUpgradableOneTapCell: Image of the cell is missing: " + gameObject().name);
        return;
    }
    // A level of 0 or less also ends up here, since nothing was loaded for it; the station then
    // keeps the picture it had and gets no sparkle.
    if (!look) {
        SlotUpgrader* group = targetSlotParent.Get();
        engine::Log::Error("SlotUpgradableOneTapCell: Image prefab is missing: " +
                           engine::Format("Prefabs/Map{0:D2}/{1} {2} and SlotType: {3}", MapID(), name, level,
                                          group ? ToString(group->slotType) : ToString(SlotType::None)));
        return;
    }
    if (engine::Image* visual = imageVisualOfTheCell.Get())
        if (const engine::Image* picture = look->GetComponentInChildren<engine::Image>(true)) visual->sprite = picture->sprite;
    if (!onStart) StarShine::Park(own->transform().position());
}
