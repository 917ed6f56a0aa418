/*
 * Fills the places of a plate and keeps the extra price of what lies on it. A placement asks the
 * place manager for a free place, lowers its count, adds the price, attaches and locks the part,
 * and then raises OnItemPlaced. The plate's own listener to that event raises OnAllItemsPlaced
 * once the manager reports every place filled. The plate item sends its drag, equality, removal
 * and price callbacks here through hooks set in Awake and taken off in OnDestroy. Each enabling
 * starts the plate afresh, so one plate object can be used again and again.
 */
#include "kitchen/PlateCell.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/LocationHolder.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/SpriteChangableItem.h"

REGISTER_COMPONENT(PlateCell);

void PlateCell::Configure(const engine::FieldReader& fields) {
    DragAndDropCell::Configure(fields);
    fields.Read("ShowItemsOnCustomer", ShowItemsOnCustomer);
    fields.Read("CallOnAllItemsPlacedOnCustomer", CallOnAllItemsPlacedOnCustomer);
    fields.Read("isCellDeactiveOnEnable", isCellDeactiveOnEnable);
}

void PlateCell::Awake() {
    DragAndDropCell::Awake();
    engine::GameObject* root = RootTransform();
    item = GetMainItem(root);
    locationHolderManager = root ? root->GetComponentInChildren<::LocationHolderManager>() : nullptr;
    if (!locationHolderManager)
        engine::Log::Error("PlateCell: There must be location holder manager under the plate!");
    // Comes last because the hooks need both the item and the manager found above.
    InstallItemHooks();
}

DragAndDropItem* PlateCell::GetMainItem(engine::GameObject* root) { return DragAndDropItem::GetMainItem(root); }

void PlateCell::InstallItemHooks() {
    DragAndDropItem* plateItem = item.Get();
    if (!plateItem) return;
    // RemoveItemHooks works on this remembered item, so the hooks come off the right object even
    // if the public item field is changed later.
    hookedItem = plateItem;
    plateItem->OnBeforeDrag += engine::Bind(this, &PlateCell::OnBeforeDrag);
    plateItem->OnAfterDrag += engine::Bind(this, &PlateCell::OnAfterDrag);
    plateItem->OnEquals += engine::Bind(this, &PlateCell::Equals);
    // Removal goes straight to the manager, which clears the parts on the plate before the plate
    // item itself goes.
    if (::LocationHolderManager* manager = locationHolderManager.Get())
        plateItem->OnBeforeRemove += engine::Bind(manager, &::LocationHolderManager::RemoveTheItems);
    plateItem->OnAdditionalPrice += engine::Bind(this, &PlateCell::GetAdditionalItemPrices);
}

void PlateCell::RemoveItemHooks() {
    DragAndDropItem* plateItem = hookedItem.Get();
    if (!plateItem) return;
    plateItem->OnBeforeDrag -= engine::Bind(this, &PlateCell::OnBeforeDrag);
    plateItem->OnAfterDrag -= engine::Bind(this, &PlateCell::OnAfterDrag);
    plateItem->OnEquals -= engine::Bind(this, &PlateCell::Equals);
    if (::LocationHolderManager* manager = locationHolderManager.Get())
        plateItem->OnBeforeRemove -= engine::Bind(manager, &::LocationHolderManager::RemoveTheItems);
    plateItem->OnAdditionalPrice -= engine::Bind(this, &PlateCell::GetAdditionalItemPrices);
    hookedItem = nullptr;
}

void PlateCell::OnDestroy() { RemoveItemHooks(); }

// The enable handler has already reset the places; a plate filled in its first frame keeps
// its count.
void PlateCell::Start() {
    DragAndDropCell::Start();
    if (::LocationHolderManager* manager = locationHolderManager.Get(); manager && GetPlacedItems().empty())
        manager->ResetTheValues();
}

void PlateCell::OnEnable() {
    DragAndDropCell::OnEnable();
    if (::LocationHolderManager* manager = locationHolderManager.Get()) manager->ResetTheValues();
    if (isCellDeactiveOnEnable) {
        MakeRaycast(false);
        raycastLock = true;
    } else {
        MakeRaycast(true);
    }
    OnItemReset.Invoke();
    additionalPriceOnPlate = 0;
    // OnEnable runs on every reuse, but the listener stays attached between uses. Without the
    // flag, a plate enabled three times would raise OnAllItemsPlaced three times for one filling.
    if (!allPlacedListenerAttached) {
        OnItemPlaced.AddListener([this] { CheckAllItemsPlaced(); });
        allPlacedListenerAttached = true;
    }
}

void PlateCell::OnDisable() { DragAndDropCell::OnDisable(); }

void PlateCell::CheckAllItemsPlaced() {
    ::LocationHolderManager* manager = locationHolderManager.Get();
    if (!manager || !manager->IsAllLocationsFilled()) return;
    DragAndDropItem* plateItem = item.Get();
    // A full plate on a customer stays silent unless CallOnAllItemsPlacedOnCustomer is set. A
    // plate without an item counts as not on a customer.
    if (CallOnAllItemsPlacedOnCustomer || !plateItem || !plateItem->isOnCustomer) OnAllItemsPlaced.Invoke();
}

bool PlateCell::PlaceItemForCells(DragAndDropItem* draggedItem) { return PlaceTheItem(draggedItem, true); }

bool PlateCell::PlaceTheItem(DragAndDropItem* draggedItem, bool isDragged) {
    return PlaceTheItemWithLog(draggedItem, isDragged, "PlateCell: There is no space for the dragged Item in Here");
}

bool PlateCell::PlaceTheItemWithLog(DragAndDropItem* draggedItem, bool isDragged, const char* noSpaceLine) {
    if (!draggedItem || !draggedItem->RootTransform()) return false;
    const bool onCustomer = !isDragged;
    ::LocationHolderManager* manager = locationHolderManager.Get();
    // Refusals up to the slot check below come before any change, so a false result leaves plate
    // and part as they were.
    if (!manager || !manager->CanItemBeAccepted(draggedItem, onCustomer)) return false;
    LocationHolder* slot = manager->GetLocationHolderForFoodType(draggedItem->currentTypeID, onCustomer);
    if (!slot) {
        engine::Log::Info(noSpaceLine);
        return false;
    }
    // Lowered before OnItemPlaced is raised, because a PlateLockCell listening to it reads this
    // count to decide whether to unlock.
    manager->DecreaseRemainingLocationItemCount();
    OnPointerExitJobs();
    // When the part is itself a plate, its own cell is closed, so further drops go to the outer
    // plate and not into the nested one.
    if (PlateCell* nested = draggedItem->RootTransform()->GetComponentInChildren<PlateCell>()) {
        nested->MakeRaycast(false);
        nested->raycastLock = true;
    }
    const int price = draggedItem->GetPriceOfTheItem();
    // Parts priced 3, 0 and 5 bring the sum to 8. A zero or negative price leaves it unchanged.
    if (price > 0) additionalPriceOnPlate += price;
    ArrangeTransformSettings(draggedItem->RootTransform(), &slot->gameObject());
    // Only items with changeable sprites get the look the manager holds for their food type on
    // this plate.
    if (auto* sprites = dynamic_cast<SpriteChangableItem*>(draggedItem)) {
        sprites->SetSpriteIndex(manager->GetOnPlateSpriteIndex(draggedItem->currentTypeID));
        sprites->ChangeSpriteOnEndDrag(true);
    }
    // Only a player's drop has a drag to finish. A seat filling an order plate makes no placing
    // sound and leaves the shared isDropped flag alone.
    if (isDragged) {
        draggedItem->OnPlaceItemSound();
        DragAndDropItem::isDropped = true;
    }
    // A placed part can no longer be picked up by itself; it moves with the plate.
    draggedItem->MakeRaycast(false);
    draggedItem->raycastLock = true;
    // Raised last, so listeners find the part attached, the count lowered and the price added.
    OnItemPlaced.Invoke();
    return true;
}

void PlateCell::OnPointerEnterScaleJobs() {
    ::LocationHolderManager* manager = locationHolderManager.Get();
    // The hover effect uses the same acceptance test as a player's drop, so it doesn't show for an
    // item the plate would refuse.
    if (manager && manager->CanItemBeAccepted(DragAndDropItem::draggedItem.Get(), false))
        DragAndDropCell::OnPointerEnterScaleJobs();
}

bool PlateCell::Equals(DragAndDropItem* other) {
    engine::GameObject* otherRoot = other ? other->RootTransform() : nullptr;
    engine::GameObject* ownRoot = RootTransform();
    if (!otherRoot || !ownRoot) return false;
    PlateCell* otherPlate = nullptr;
    PlateCell* ownPlate = nullptr;
    // Looks for the plate cell among the direct children of both roots and stops at the first one
    // in the other root. Both must sit at the same index: one at child 1 and the other at child 2
    // compare as different.
    for (int i = 0; i < otherRoot->childCount(); ++i) {
        otherPlate = otherRoot->GetChild(i)->GetComponent<PlateCell>();
        ownPlate = i < ownRoot->childCount() ? ownRoot->GetChild(i)->GetComponent<PlateCell>() : nullptr;
        if (otherPlate) break;
    }
    if (!otherPlate || !ownPlate) return false;
    // Stands in for a missing manager, so two plates without managers compare as equal, both
    // having no places.
    static const std::vector<engine::Ref<LocationHolder>> kNoPlaces;
    ::LocationHolderManager* otherManager = otherPlate->LocationHolderManager();
    ::LocationHolderManager* ownManager = ownPlate->LocationHolderManager();
    const auto& otherPlaces = otherManager ? otherManager->GetLocationHolders() : kNoPlaces;
    const auto& ownPlaces = ownManager ? ownManager->GetLocationHolders() : kNoPlaces;
    if (otherPlaces.size() != ownPlaces.size()) return false;
    for (size_t i = 0; i < otherPlaces.size(); ++i) {
        DragAndDropItem* p = otherPlaces[i] ? otherPlaces[i]->PlacedItem() : nullptr;
        DragAndDropItem* q = ownPlaces[i] ? ownPlaces[i]->PlacedItem() : nullptr;
        // Places are compared by position, so the same two parts in swapped places are not equal.
        // If only the other plate's place is filled, q is null and p->Equals decides.
        if (p) {
            if (!p->Equals(q)) return false;
        } else if (q) {
            return false;
        }
    }
    return true;
}

std::vector<DragAndDropItem*> PlateCell::GetPlacedItems() const {
    ::LocationHolderManager* manager = locationHolderManager.Get();
    if (!manager) return {};
    return manager->GetComponentsInChildren<DragAndDropItem>();
}

void PlateCell::HidePlacedItems() {
    // The parts are collected as Refs before the first removal, since removing a part changes the
    // hierarchy the list came from.
    std::vector<engine::Ref<DragAndDropItem>> placed;
    for (DragAndDropItem* part : GetPlacedItems()) placed.emplace_back(part);
    for (const auto& entry : placed) {
        DragAndDropItem* part = entry.Get();
        // A nested plate takes its own parts with it; those are gone by their turn.
        if (!part || !part->isActiveAndEnabled()) continue;
        // A part still in the player's hand has its drag ended as a completed drop first, so the
        // drag doesn't go on with a removed item.
        if (DragAndDropItem::draggedItem.Get() == part) {
            DragAndDropItem::isDropped = true;
            part->EndDragJob();
        }
        part->RemoveTheItem();
    }
}

// While the plate is dragged its own cell is not hit, so it can't be the target of its own drop.
void PlateCell::OnBeforeDrag() { MakeRaycast(false); }

void PlateCell::OnAfterDrag() { MakeRaycast(true); }
