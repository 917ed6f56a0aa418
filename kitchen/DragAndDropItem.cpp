/*
 * Moves food items between stations with the pointer. OnPointerDown finds the source station and
 * starts the drag, OnDrag follows the pointer and tells stations about hovering, and OnPointerUp
 * offers the item to the hovered station before EndDragJob settles it: a placed item leaves its
 * source, which may need a refill, and a refused one goes back. draggedItem, attachedCell and
 * isDropped belong to the class, so one drag runs at a time. Items can return to a pool, so
 * OnEnable restores their state. What moves is the root, the parent of the object carrying this
 * component.
 */
#include "kitchen/DragAndDropItem.h"

#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/ItemInfo.h"
#include "data/ItemInfoList.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/host/DeviceInfo.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/util/Log.h"
#include "kitchen/CanvasInfo.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/ItemClickArea.h"
#include "kitchen/KitchenFields.h"
#include "presentation/SoundEffectHolder.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(DragAndDropItem);

namespace {

// The sign of one scale axis; an axis of 0 counts as 1.
float AxisSign(float value) { return value < 0.0f ? -1.0f : 1.0f; }

// The item's own emitter wins; without one, the general event of that name is played, or nothing
// when no sound manager exists.
void PostSound(engine::SoundEmitter* emitter, const std::string& fallbackEvent, engine::GameObject* on) {
    if (emitter) {
        emitter->Post(on);
        return;
    }
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(fallbackEvent, on);
}

}  // namespace

bool DragAndDropItem::isDesktopEnvironment = engine::DeviceInfo::Current().IsAuthoringDesktop();

// ---------------------------------------------------------------------------------------------
// Class level

DragAndDropItem* DragAndDropItem::GetMainItem(engine::GameObject* source) {
    if (!source) return nullptr;
    for (const auto& child : source->Children()) {
        // A child already destroyed can still be listed, and must not be taken for the station's
        // item.
        if (!child->IsAlive()) continue;
        if (DragAndDropItem* item = child->GetComponent<DragAndDropItem>()) return item;
    }
    return nullptr;
}

void DragAndDropItem::ResetVariablesAtTheEndOfDrag() {
    draggedItem = nullptr;
    attachedCell = nullptr;
    isDropped = false;
}

// ---------------------------------------------------------------------------------------------
// Identity, price and scale

int DragAndDropItem::GetPriceOfTheItem() {
    // The additional price is asked for on each call and not stored: a base of 5 with an addition
    // of 2 gives 7, and the base stays 5.
    int price = priceOfTheItem;
    if (OnAdditionalPrice.IsSet()) price += OnAdditionalPrice.Invoke();
    return price;
}

void DragAndDropItem::SetInitialScale(float ratio) { SetInitialScale(engine::Vector3(ratio, ratio, ratio)); }

// The scale given here becomes the base that MultiplyScale works from, besides being applied at
// once.
void DragAndDropItem::SetInitialScale(engine::Vector3 scale) {
    initialScaleOfTheItem = scale;
    if (engine::GameObject* root = RootTransform()) root->transform().localScale = scale;
}

void DragAndDropItem::MultiplyScale(float ratio) {
    // Multiplies the stored base and not the current scale, so calls do not pile up: with a base
    // of 1, a ratio of 1.1 twice still gives 1.1, and a ratio of 1.0 restores the base.
    if (engine::GameObject* root = RootTransform()) root->transform().localScale = initialScaleOfTheItem * ratio;
}

void DragAndDropItem::OnTakeItemSound() {
    Velmora::Brisola::SoundEffectHolder* holder = soundEffectHolder.Get();
    PostSound(holder ? holder->itemTaken.Get() : nullptr, SoundManagerWwise::ingredient_taken, &gameObject());
}

void DragAndDropItem::OnPlaceItemSound() {
    Velmora::Brisola::SoundEffectHolder* holder = soundEffectHolder.Get();
    PostSound(holder ? holder->itemPlaced.Get() : nullptr, SoundManagerWwise::ingredient_put, &gameObject());
}

engine::Image* DragAndDropItem::ItemImage() const { return GetComponent<engine::Image>(); }

engine::Image* DragAndDropItem::TargetImage() const {
    // A separate click area, when the item has one, takes the touches in place of the item's own
    // image.
    if (ItemClickArea* area = itemClickArea.Get()) return area->ClickImage();
    return ItemImage();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void DragAndDropItem::Configure(const engine::FieldReader& fields) {
    fields.Read("inOrderScale", inOrderScale);
    fields.Read("onHandScale", onHandScale);
    fields.Read("holdingPointPercentage", holdingPointPercentage);
    KitchenFields::ReadFoodType(fields, "initialFoodTypeID", initialFoodTypeID);
}

void DragAndDropItem::Awake() {
    // The root is taken once, from the parent at this moment, so the item object must already hang
    // below its root when it awakes.
    rootTransform = gameObject().parent();
    if (engine::GameObject* root = RootTransform()) {
        const std::string& name = root->name;
        // The digit after the first blank of the root's name is the upgrade level, stored from 0:
        // a name ending in " 3" gives 2. A name without a blank leaves the level as it is.
        const size_t blank = name.find(' ');
        if (blank != std::string::npos) {
            const char first = blank + 1 < name.size() ? name[blank + 1] : ' ';
            if (first >= '0' && first <= '9') upgradeLevelOfTheItem = (first - '0') - 1;
            else engine::Log::Warning("DragAndDropItem: No upgrade level in the name " + name);
        }
    }
    SetInitialScale(1.0f);
    if (engine::GameObject* root = RootTransform()) {
        if (engine::RectTransform* rect = engine::RectTransform::Of(*root)) {
            // Size and rotation are noted before a station changes them, because
            // ArrangeTransformSettings fits the item to its parent and BeginDragJob needs the
            // originals back.
            const engine::Rect r = rect->rect();
            initialSize = {r.width, r.height};
        }
        initialRotation = root->transform().rotationZ();
    }
    currentTypeID = initialFoodTypeID;
    soundEffectHolder = GetComponent<Velmora::Brisola::SoundEffectHolder>();
    if (engine::GameObject* root = RootTransform()) itemClickArea = root->GetComponentInChildren<ItemClickArea>();
}

void DragAndDropItem::Start() { SetPriceOfTheItemFromData(); }

void DragAndDropItem::SetPriceOfTheItemFromData() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    std::shared_ptr<ItemInfoList> list =
        controller && controller->dataManager ? controller->dataManager->itemInfoList : nullptr;
    if (!list) {
        engine::Log::Error("DragAndDropItem: There is no item info list for " + initialFoodTypeID.ToString());
        return;
    }
    for (const auto& row : list->ItemInfos) {
        if (!row || !(row->ItemFoodType == initialFoodTypeID)) continue;
        // The level indexes FirstDetail from 0, so level 2 needs at least three entries. The lower
        // bound matters too: a root name with the digit 0 gives -1.
        if (upgradeLevelOfTheItem < 0 || upgradeLevelOfTheItem >= int(row->FirstDetail.size())) {
            engine::Log::Error("DragAndDropItem: No price of " + initialFoodTypeID.ToString() + " at level " +
                               std::to_string(upgradeLevelOfTheItem + 1));
            return;
        }
        priceOfTheItem = row->FirstDetail[size_t(upgradeLevelOfTheItem)];
        break;
    }
    // Turned into 0 so that -1 does not enter a sum: an additional price of 5 then gives 5 and not
    // 4.
    if (priceOfTheItem == -1) priceOfTheItem = 0;
}

void DragAndDropItem::OnEnable() {
    JoinDragAndLevelEvents();
    // Runs on each enabling and not just in Awake, because a pooled item comes back with the locks
    // and scale of its last use.
    ResetVariables();
}

void DragAndDropItem::OnDisable() {
    // Cleared on the way out, so that an item reused from the pool does not still count as part of
    // a customer's order.
    isOnCustomer = false;
    LeaveDragAndLevelEvents();
}

void DragAndDropItem::JoinDragAndLevelEvents() {
    // The drag event feeds MakeRaycast directly: false when a drag begins, true when it ends.
    // Whatever is joined here has to be left in LeaveDragAndLevelEvents.
    OnItemDragStartOrEndEvent += engine::Bind(this, &DragAndDropItem::MakeRaycast);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &DragAndDropItem::OnRestart);
    ITutorialManager::OnTutorialize += engine::Bind(this, &DragAndDropItem::StartOrEndTutorial);
}

void DragAndDropItem::LeaveDragAndLevelEvents() {
    OnItemDragStartOrEndEvent -= engine::Bind(this, &DragAndDropItem::MakeRaycast);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &DragAndDropItem::OnRestart);
    ITutorialManager::OnTutorialize -= engine::Bind(this, &DragAndDropItem::StartOrEndTutorial);
}

void DragAndDropItem::ResetVariables() {
    // Both locks must be open before MakeRaycast(true) below, which would otherwise return without
    // effect.
    raycastLock = false;
    tutorialLock = false;
    isDropped = false;
    SetInitialScale(1.0f);
    // An item that had become garbage gets its original food type back; other changes of type are
    // kept.
    if (currentTypeID.foodTypePart1 == FoodType_Part1::Garbage) currentTypeID = initialFoodTypeID;
    MakeRaycast(true);
}

void DragAndDropItem::OnRestart() { RemoveTheItem(); }

void DragAndDropItem::RemoveTheItem() {
    // Raised while the item is still whole and in place, so listeners can still read it.
    OnBeforeRemove.Invoke();
    engine::GameObject* root = RootTransform();
    if (!root) root = &gameObject();
    // The root goes as a whole, back to its pool if the pool takes it, and is destroyed otherwise.
    if (!engine::ObjectPool::Release(root)) engine::Runtime::Get().Destroy(root);
}

void DragAndDropItem::MakeRaycast(bool condition) {
    // A lock blocks both directions, so code that sets one has to switch the raycast first.
    if (raycastLock || tutorialLock) return;
    if (engine::Image* target = TargetImage()) target->raycastTarget = condition;
}

bool DragAndDropItem::Equals(DragAndDropItem* other) {
    // The food type decides first; OnEquals can only narrow the match, not make different foods
    // equal.
    if (!other || !(other->initialFoodTypeID == initialFoodTypeID)) return false;
    if (OnEquals.IsSet()) return OnEquals.Invoke(other);
    return true;
}

void DragAndDropItem::StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) {
    (void)slotType;
    if (!isActiveAndEnabled()) return;
    const bool matches = foodType == initialFoodTypeID;
    // An item locked onto another one keeps its setting. For the rest the old tutorial lock is
    // lifted first, or MakeRaycast would ignore the change. An item of another food is switched
    // off and then locked, so that the true sent at the end of a drag does not open it during the
    // step.
    if (!raycastLock) {
        tutorialLock = false;
        if (!matches) {
            MakeRaycast(!condition);
            if (condition) tutorialLock = true;
        } else {
            MakeRaycast(condition);
        }
    }
    // Checked apart from the lock: a matching item stacked on another is still listed for the
    // tutorial, while one in a customer's order is not.
    if (matches && condition && !isOnCustomer) {
        if (GamePlayController* controller = GamePlayController::Instance.Get())
            if (ITutorialManager* manager = controller->tutorialManager.Get())
                manager->tutorializedObjects.push_back(RootTransform());
    }
}

void DragAndDropItem::CreatedInCustomerOrderJobs() { isOnCustomer = true; }

void DragAndDropItem::SetScaleToCustomerRatio() {
    if (inOrderScale != 1.0f && RootTransform()) SetInitialScale(inOrderScale);
}

// ---------------------------------------------------------------------------------------------
// Dragging

void DragAndDropItem::OnPointerDown(engine::PointerEventData& eventData) {
    // A second press during a drag is ignored, since the drag state is shared.
    if (draggedItem) return;
    engine::GameObject* root = RootTransform();
    engine::GameObject* holder = root ? root->parent() : nullptr;
    // The station is sought from the object holding the item's root. Without one, or on a DropOnly
    // station, no drag starts, and the cleared attachedCell records that.
    DragAndDropCell* cell = holder ? holder->GetComponentInChildren<DragAndDropCell>() : nullptr;
    if (cell && cell->cellType != DragAndDropCell::CellType::DropOnly) {
        attachedCell = cell;
        OnBeforeDrag.Invoke();
        BeginDragJob(eventData);
        return;
    }
    attachedCell = nullptr;
}

void DragAndDropItem::BeginDragJob(engine::PointerEventData& eventData) {
    // Set before anything else, because RepositionOnFinger ignores an item that is not the dragged
    // one.
    draggedItem = this;
    engine::GameObject* root = RootTransform();
    if (root) {
        const engine::Vector3 s = root->transform().localScale;
        // Keeps only the direction of each axis, so a mirrored item stays mirrored: a scale of
        // (-0.8, 0.8, 1) becomes (-1, 1, 1), and an onHandScale of 1.2 makes it (-1.2, 1.2, 1.2).
        SetInitialScale(engine::Vector3(AxisSign(s.x), AxisSign(s.y), AxisSign(s.z)));
        MultiplyScale(onHandScale);
        if (engine::RectTransform* rect = engine::RectTransform::Of(*root)) {
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, initialSize.x);
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, initialSize.y);
        }
        root->transform().SetRotationZ(initialRotation);
    }
    isDropped = false;
    engine::Canvas* dragCanvas = CanvasInfo::canvasForDraggedObject.Get();
    if (!dragCanvas) dragCanvas = CanvasInfo::canvas.Get();
    if (root && dragCanvas) {
        // Moved to the drag canvas with its world position kept, and placed last among its
        // siblings so that it is drawn over them.
        root->SetParent(&dragCanvas->gameObject(), true);
        root->SetAsLastSibling();
    }
    RepositionOnFinger(eventData.position);
    OnItemDragStartOrEndEvent.Invoke(false);
    OnTakeItemSound();
    if (DragAndDropCell* cell = attachedCell.Get()) cell->OnItemPicked();
}

void DragAndDropItem::RepositionOnFinger(engine::Vector2 screenPoint) {
    if (draggedItem.Get() != this) return;
    engine::Canvas* canvas = CanvasInfo::canvas.Get();
    engine::GameObject* root = RootTransform();
    if (!canvas || !root) return;
    engine::RectTransform& canvasRect = engine::RectTransform::Ensure(canvas->gameObject());
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screenPoint, canvas->eventCamera(),
                                                                     local);
    const bool lift = !isDesktopEnvironment ||
                      Cheater::IsOn(&Cheater::CheaterValues::DisableComputerHoldingPointChange);
    if (lift) {
        engine::RectTransform* ownRect = engine::RectTransform::Of(gameObject());
        const float height = ownRect ? ownRect->rect().height : 0.0f;
        // Shifts the item so that the finger does not cover it. A height of 100, an onHandScale of
        // 1.2 and a holding point of 0.25 give 100 * 1.2 * 0.25 = 30 units up; 0.5 gives no shift,
        // and a larger value moves it down.
        local.y += height * onHandScale * (0.5f - holdingPointPercentage);
    }
    // Goes through world space because the root may hang on another canvas than the one the point
    // was computed in.
    root->transform().SetPosition(canvas->transform().TransformPoint(engine::Vector3(local.x, local.y, 0.0f)));
}

void DragAndDropItem::OnDrag(engine::PointerEventData& eventData) {
    if (draggedItem.Get() != this || !CanvasInfo::canvas) return;
    RepositionOnFinger(eventData.position);
    UpdateHoveredCell(GetCellDraggedOn());
}

DragAndDropCell* DragAndDropItem::GetCellDraggedOn() {
    engine::Canvas* canvas = CanvasInfo::canvas.Get();
    engine::GameObject* root = RootTransform();
    if (!canvas || !root) return nullptr;
    // The ray starts from the item's own position and not the finger, so a lifted item hits what
    // lies under it. The first hit that carries a station itself wins; other hits are passed over.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), root->transform().position());
    for (const engine::RaycastResult& hit : engine::EventSystem::Get().RaycastAll(screen)) {
        engine::GameObject* hitObject = hit.gameObject();
        if (!hitObject) continue;
        if (DragAndDropCell* cell = hitObject->GetComponent<DragAndDropCell>()) return cell;
    }
    return nullptr;
}

void DragAndDropItem::UpdateHoveredCell(DragAndDropCell* cell) {
    DragAndDropCell* hovered = hoveredCell.Get();
    // Nothing happens while the item stays over one station. On a change the old station is left
    // before the new one is entered, so its enlarged item shrinks first.
    if (cell == hovered) return;
    if (hovered) hovered->OnPointerExit();
    hoveredCell = cell;
    if (cell) cell->OnPointerEnter();
}

void DragAndDropItem::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    if (draggedItem.Get() != this) return;
    if (DragAndDropCell* hovered = hoveredCell.Get()) {
        // The drop comes before EndDragJob, which reads the isDropped flag it may set, and while
        // draggedItem still points here.
        hovered->OnDrop();
        hovered->OnPointerExit();
        hoveredCell = nullptr;
    }
    // Tested again because the drop may have ended the drag and cleared the source station.
    if (attachedCell) EndDragJob();
}

void DragAndDropItem::EndDragJob() {
    if (!isActiveAndEnabled()) return;
    DragAndDropCell* source = attachedCell.Get();
    // Read once, before the refill: a spawned item that gets enabled clears this shared flag in
    // ResetVariables.
    if (isDropped) {
        if (source && source->cellType == DragAndDropCell::CellType::UnlimitedSource) CloneTheDraggedItem();
        if (source) source->Flushed();
    } else if (source) {
        DragAndDropItem* dragged = draggedItem.Get();
        // A refused item is laid out on its source again, which undoes the size, scale and parent
        // given at the start of the drag.
        source->ArrangeTransformSettings(dragged ? dragged->RootTransform() : RootTransform(), source->RootTransform());
    }
    OnAfterDrag.Invoke();
    // Cleared after OnAfterDrag, whose listeners can still see the drag, and before the end event,
    // whose listeners find it over.
    draggedItem = nullptr;
    attachedCell = nullptr;
    isDropped = false;
    OnItemDragStartOrEndEvent.Invoke(true);
}

// The refill is a new item of this item's food type from its pool: a copy of the item object
// alone would lie on the station without a root of its own.
void DragAndDropItem::CloneTheDraggedItem() {
    // Needs attachedCell, so it has to run before EndDragJob clears it.
    DragAndDropCell* source = attachedCell.Get();
    if (!source) return;
    GamePlayController* controller = GamePlayController::Instance.Get();
    // Uses the initial food type and not the current one, so an item whose type has changed still
    // refills its source with the original food.
    engine::GameObject* copy = controller ? controller->SpawnNewItem(initialFoodTypeID) : nullptr;
    if (!copy) {
        engine::Log::Error("DragAndDropItem: No copy of " + initialFoodTypeID.ToString() + " for its source");
        return;
    }
    source->ArrangeTransformSettings(copy, source->RootTransform());
}
