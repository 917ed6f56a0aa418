#pragma once
// The drop station of a plate, sharing the plate's root with the plate item: dropped parts go
// into the first free place that accepts their food type, and their prices add to the plate's.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "kitchen/DragAndDropCell.h"

class LocationHolderManager;

class PlateCell : public DragAndDropCell {
public:
    bool ShowItemsOnCustomer = true;
    engine::InterfaceEvent<> OnItemPlaced;
    bool CallOnAllItemsPlacedOnCustomer = false;
    engine::InterfaceEvent<> OnAllItemsPlaced;
    engine::InterfaceEvent<> OnItemReset;
    int additionalPriceOnPlate = 0;
    engine::Ref<::LocationHolderManager> locationHolderManager;
    engine::Ref<DragAndDropItem> item;
    bool isCellDeactiveOnEnable = false;

    ::LocationHolderManager* LocationHolderManager() const { return locationHolderManager.Get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Configure(const engine::FieldReader& fields) override;
    bool PlaceItemForCells(DragAndDropItem* draggedItem) override;
    void OnPointerEnterScaleJobs() override;

    // isDragged: a player's drop; false: a seat filling an order plate.
    virtual bool PlaceTheItem(DragAndDropItem* draggedItem, bool isDragged);

    // The plate item's equality hook: the same contents, place by place.
    virtual bool Equals(DragAndDropItem* other);
    // Every item below the place manager, at any depth.
    std::vector<DragAndDropItem*> GetPlacedItems() const;
    void HidePlacedItems();
    int GetAdditionalItemPrices() const { return additionalPriceOnPlate; }
    void AddItemPriceToPlate(int value) { additionalPriceOnPlate += value; }
    void OnBeforeDrag();
    void OnAfterDrag();

protected:
    static DragAndDropItem* GetMainItem(engine::GameObject* root);
    // Steps 1-12 of a placement; the subclass's log line when no place is free.
    bool PlaceTheItemWithLog(DragAndDropItem* draggedItem, bool isDragged, const char* noSpaceLine);
    void InstallItemHooks();
    void RemoveItemHooks();
    void CheckAllItemsPlaced();

    engine::Ref<DragAndDropItem> hookedItem;
    bool allPlacedListenerAttached = false;
};
