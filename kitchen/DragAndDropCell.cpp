/*
 * Implements the station half of a drag: hovering enlarges the main item here, a release tries to
 * place the dragged item, and success is passed back through the shared flag
 * DragAndDropItem::isDropped. OnDrop asks CanDrop, then PlaceItemForCells, which leaves the layout
 * work to ArrangeTransformSettings; derived stations can override these steps. The item must still
 * be set as draggedItem when OnDrop runs. Tutorial steps and level resets arrive through events
 * joined in OnEnable and left in OnDisable.
 */
#include "kitchen/DragAndDropCell.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"

REGISTER_COMPONENT(DragAndDropCell);

void DragAndDropCell::ReportTutorialEvent(TutorialEvent tutorialEvent, engine::GameObject* source,
                                          engine::GameObject* destination) {
    GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller) return;
    if (ITutorialManager* manager = controller->tutorialManager.Get())
        manager->UpdateState(tutorialEvent, source, destination);
}

void DragAndDropCell::Awake() { Cell::Awake(); }

// OnItemDropped always exists here; the start handler has nothing left to make.
void DragAndDropCell::Start() {}

void DragAndDropCell::OnEnable() {
    ITutorialManager::OnTutorialize += engine::Bind(this, &DragAndDropCell::StartOrEndTutorial);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &DragAndDropCell::Flushed);
    raycastLock = false;
}

void DragAndDropCell::OnDisable() {
    ITutorialManager::OnTutorialize -= engine::Bind(this, &DragAndDropCell::StartOrEndTutorial);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &DragAndDropCell::Flushed);
}

void DragAndDropCell::Configure(const engine::FieldReader& fields) {
    Cell::Configure(fields);
    // The names stand in the order of the CellType values 0 to 3; keep both in step.
    engine::UiFields::ReadEnum(fields, "cellType", {"DropOnly", "DragOnly", "UnlimitedSource", "DragAndDrop"},
                               cellType);
    fields.Read("PlaceItemEnabled", PlaceItemEnabled);
    engine::AuthoredCall::Attach(fields, "OnItemDropped", OnItemDropped);
}

bool DragAndDropCell::HasItemOnIt() const {
    engine::GameObject* root = RootTransform();
    return root && root->GetComponentInChildren<DragAndDropItem>() != nullptr;
}

DragAndDropItem* DragAndDropCell::MainItem() const { return DragAndDropItem::GetMainItem(RootTransform()); }

bool DragAndDropCell::CanDrop(DragAndDropItem* draggedItem) {
    (void)draggedItem;
    return AcceptsDrops();
}

bool DragAndDropCell::PlaceItemForCells(DragAndDropItem* draggedItem) {
    if (!draggedItem) return false;
    draggedItem->OnPlaceItemSound();
    // HasItemOnIt searches the whole tree, MainItem just the direct children. An item placed here
    // sits one level deeper, below its own root, so it can make the first true and leave the
    // second null; the new item then goes under the station root as well.
    if (HasItemOnIt()) {
        if (DragAndDropItem* host = MainItem()) {
            ArrangeTransformSettings(draggedItem->RootTransform(), &host->gameObject());
            // Must precede raycastLock, because MakeRaycast does nothing once the lock is set. The
            // item then ignores drag and tutorial switches until ResetVariables clears the lock.
            draggedItem->MakeRaycast(false);
            draggedItem->raycastLock = true;
        } else {
            ArrangeTransformSettings(draggedItem->RootTransform(), RootTransform());
        }
    } else {
        ArrangeTransformSettings(draggedItem->RootTransform(), RootTransform());
    }
    return true;
}

void DragAndDropCell::ArrangeTransformSettings(engine::GameObject* draggedItemTransform,
                                               engine::GameObject* parentTransform) {
    if (!draggedItemTransform || !parentTransform) return;
    // Reported before the move, so the tutorial manager still sees the item under its old parent.
    ReportTutorialEvent(TutorialEvent::ItemDropped, draggedItemTransform, RootTransform());
    draggedItemTransform->SetParent(parentTransform, false);
    engine::Transform& t = draggedItemTransform->transform();
    t.localPosition = engine::Vector3::zero();
    t.localScale = engine::Vector3::one();
    t.SetRotationZ(parentTransform->transform().rotationZ());
    engine::RectTransform* parentRect = engine::RectTransform::Of(*parentTransform);
    engine::RectTransform* rect = engine::RectTransform::Of(*draggedItemTransform);
    if (parentRect && rect) {
        // The item is stretched to the parent's size; BeginDragJob restores its own size when it
        // is picked up again.
        const engine::Rect size = parentRect->rect();
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.width);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.height);
    }
}

void DragAndDropCell::OnPointerEnter() { OnPointerEnterJobs(); }

void DragAndDropCell::OnPointerEnterJobs() {
    if (AcceptsDrops() && DragAndDropItem::draggedItem) OnPointerEnterScaleJobs();
}

void DragAndDropCell::OnPointerEnterScaleJobs() {
    if (DragAndDropItem* main = MainItem()) {
        // Remembered so that the exit shrinks this same item even if another one is the main item
        // by then.
        scaledItem = main;
        main->MultiplyScale(1.1f);
    }
}

void DragAndDropCell::OnPointerExit() { OnPointerExitJobs(); }

void DragAndDropCell::OnPointerExitJobs() {
    if (!isActiveAndEnabled()) return;
    if (DragAndDropItem* scaled = scaledItem.Get()) {
        scaled->MultiplyScale(1.0f);
        scaledItem = nullptr;
    }
}

void DragAndDropCell::OnItemPicked() {}

void DragAndDropCell::Flushed() {}

void DragAndDropCell::OnDrop() {
    DragAndDropItem* dragged = DragAndDropItem::draggedItem.Get();
    if (!dragged || !CanDrop(dragged)) return;
    if (!PlaceItemEnabled) {
        // isDropped is not set here, so the item goes back to its source although the drop is
        // reported.
        ReportTutorialEvent(TutorialEvent::ItemDropped, dragged->RootTransform(), RootTransform());
    } else if (PlaceItemForCells(dragged)) {
        DragAndDropItem::isDropped = true;
    }
    OnItemDropped.Invoke();
}

void DragAndDropCell::StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) {
    (void)foodType;
    if (!isActiveAndEnabled()) return;
    // An item shown on a customer is no target for tutorial steps and keeps its raycast setting.
    if (DragAndDropItem* main = MainItem(); main && main->isOnCustomer) return;
    if (slotType != this->slotType) {
        MakeRaycast(!condition);
        return;
    }
    MakeRaycast(condition);
    if (!condition) return;
    if (GamePlayController* controller = GamePlayController::Instance.Get())
        if (ITutorialManager* manager = controller->tutorialManager.Get())
            manager->tutorializedObjects.push_back(RootTransform());
}
