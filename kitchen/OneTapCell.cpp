/*
 * Turns a short press into a new item on one of a machine group's cells. Start sets up the pool
 * that later taps draw from and enlists the cell with the controller as upgradable. A press then
 * closes tapLock and starts a coroutine, which after a short wait calls OnTap, and OnTap picks a
 * cell and fills it. The lock opens again when the coroutine ends or when the level is reset.
 * Tutorial events switch the hit test, so during a tutorial step a cell may get no presses at all.
 */
#include "kitchen/OneTapCell.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/KitchenFields.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/UpgradeValues.h"
#include "presentation/UpgradableImage.h"

REGISTER_COMPONENT(OneTapCell);

void OneTapCell::Configure(const engine::FieldReader& fields) {
    Cell::Configure(fields);
    KitchenFields::ReadFoodType(fields, "foodTypeID", foodTypeID);
    fields.Read("noMultiplerInUpgradeMenu", noMultiplerInUpgradeMenu);
    // Both groups are optional in the scene data. A field that is absent leaves its Ref empty, and
    // each later use checks for that.
    if (fields.Has("targetSlotParent")) targetSlotParent = fields.ReadComponent<SlotUpgrader>("targetSlotParent");
    if (fields.Has("targetSlotToFill")) targetSlotToFill = fields.ReadComponent<SlotUpgrader>("targetSlotToFill");
    fields.Read("isSlotUpgradesDifferently", isSlotUpgradesDifferently);
}

int OneTapCell::SavedLevel(const std::string& name) {
    GamePlayController* controller = GamePlayController::Instance.Get();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    // A missing controller or data manager also gives 0, so callers can't tell it from an item
    // that was never upgraded.
    return data ? UpgradeValues::SavedLevel(*data, name) : 0;
}

int OneTapCell::MapID() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    return controller ? controller->mapID : 0;
}

void OneTapCell::Start() {
    const UpgradableImage* marker = GetComponentInChildren<UpgradableImage>();
    engine::Image* visual = marker ? marker->Image() : nullptr;
    // The image marked as upgradable wins; without one the cell's ordinary image stands in, and
    // GetSprite then reports that one.
    imageVisualOfTheCell = visual ? visual : imageOfTheCell.Get();
    if (GamePlayController* controller = GamePlayController::Instance.Get()) {
        // The pool has to exist before the first tap, because a tap that gets no item from it
        // gives up.
        controller->SpawnNewPool(foodTypeID);
        controller->upgradables.emplace_back(this);
    }
    // GetPrefabName returns slotType as text, so taking the group's type makes the cell answer
    // under the group's name. A cell that upgrades differently keeps its own type.
    if (!isSlotUpgradesDifferently)
        if (SlotUpgrader* group = targetSlotParent.Get()) slotType = group->slotType;
}

void OneTapCell::OnEnable() {
    // OnDisable removes these same two bindings, so a disabled cell hears neither event and
    // enabling it again doesn't subscribe it twice.
    ITutorialManager::OnTutorialize += engine::Bind(this, &OneTapCell::StartOrEndTutorial);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &OneTapCell::ResetObjectAtTheEnd);
}

void OneTapCell::OnDisable() {
    ITutorialManager::OnTutorialize -= engine::Bind(this, &OneTapCell::StartOrEndTutorial);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &OneTapCell::ResetObjectAtTheEnd);
}

void OneTapCell::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    // A press during the wait is dropped, not queued: presses at 0.00 s and 0.05 s give one tap,
    // at 0.10 s.
    if (tapLock) return;
    tapLock = true;
    pressRoutine = StartCoroutine(PressRoutine());
}

engine::Routine OneTapCell::PressRoutine() {
    co_await engine::WaitForSeconds(0.1f);
    // The handle is cleared before the tap, so a reset reached from within OnTap finds no waiting
    // press and doesn't stop the coroutine it is running in.
    pressRoutine = engine::Coroutine();
    // The wait gives the press time to become a drag. If it did, nothing is made, but the lock
    // still opens.
    if (!DragAndDropItem::draggedItem) OnTap();
    tapLock = false;
}

void OneTapCell::OnTap() { CreateTheItemInSuitableCell(false); }

std::vector<engine::GameObject*> OneTapCell::CreateTheItemInSuitableCell(bool fillAllCells) {
    std::vector<engine::GameObject*> made;
    SlotUpgrader* group = targetSlotParent.Get();
    std::vector<engine::Ref<DragAndDropCell>> candidates;
    if (group) candidates = group->CellList();
    // Here the first child with a SlotUpgrader in it supplies the cells in place of the group's
    // own. If no child has one, the group's list stays.
    if (group && isSlotUpgradesDifferently) {
        for (const auto& child : group->gameObject().Children()) {
            if (SlotUpgrader* nested = child->GetComponentInChildren<SlotUpgrader>()) {
                candidates = nested->CellList();
                break;
            }
        }
    }
    // Assigned last, so an explicit group to fill overrides both lists above, even when its own
    // list is empty.
    if (SlotUpgrader* other = targetSlotToFill.Get()) candidates = other->CellList();

    GamePlayController* controller = GamePlayController::Instance.Get();
    // Of four cells 0 to 3 with 3 occupied, a single tap fills 2. With fillAllCells it goes on to
    // 1 and 0.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        DragAndDropCell* cell = it->Get();
        // The cell held in attachedCell is passed over even if it has no item on it. These tests
        // come before the spawn, so a full group takes nothing from the pool.
        if (!cell || cell == DragAndDropItem::attachedCell.Get() || !cell->isActiveAndEnabled() || cell->HasItemOnIt())
            continue;
        engine::GameObject* item = controller ? controller->SpawnNewItem(foodTypeID) : nullptr;
        if (!item) break;  // no pool for the food: the pool's own log names it
        made.push_back(item);
        engine::GameObject* root = cell->RootTransform();
        DragAndDropItem* main = DragAndDropItem::GetMainItem(item);
        ItemHolderCell* holder = root ? root->GetComponentInChildren<ItemHolderCell>() : nullptr;
        // A holder places the item by its own rules. Without a holder or a main item, the object
        // is only arranged under the cell's root.
        if (main && holder) holder->PlaceItemForCells(main);
        else cell->ArrangeTransformSettings(item, root);
        DragAndDropCell::ReportTutorialEvent(TutorialEvent::CellTapped, &gameObject(), nullptr);
        if (!fillAllCells) break;
    }
    return made;
}

std::string OneTapCell::GetPrefabName() { return ToString(slotType); }

engine::Sprite OneTapCell::GetSprite() {
    engine::Image* visual = imageVisualOfTheCell.Get();
    return visual ? visual->sprite : engine::Sprite();
}

void OneTapCell::Upgrade() {
    if (isSlotUpgradesDifferently) return;
    if (SlotUpgrader* group = targetSlotParent.Get()) group->ArrangeMachineActivations();
}

void OneTapCell::StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) {
    if (!isActiveAndEnabled()) return;
    if (slotType == SlotType::OneTapCell && foodType == foodTypeID) {
        // The cell the step is about follows condition: it can be pressed while the step runs, and
        // it also joins the manager's list of tutorialized objects.
        MakeRaycast(condition);
        if (!condition) return;
        if (GamePlayController* controller = GamePlayController::Instance.Get())
            if (ITutorialManager* manager = controller->tutorialManager.Get())
                manager->tutorializedObjects.emplace_back(&gameObject());
        return;
    }
    // Other cells do the opposite. They are blocked when a step starts (condition true) and freed
    // when it ends.
    MakeRaycast(!condition);
}

// A press still waiting for its tap belongs to the level that ended: it makes nothing.
void OneTapCell::ResetObjectAtTheEnd() {
    if (pressRoutine) StopCoroutine(pressRoutine);
    pressRoutine = engine::Coroutine();
    // A tutorial step may have left the hit test off, and a stopped coroutine never reaches its
    // own unlocking, so both are restored here.
    MakeRaycast(true);
    tapLock = false;
}
