#pragma once
// The base of every station that takes dropped items, and the station side of the drop
// protocol: the dragged item calls OnPointerEnter/OnPointerExit while it moves, OnDrop on
// release, OnItemPicked when a drag starts here and Flushed once the item was taken elsewhere.
#include <cstdint>

#include "data/FoodTypeData.h"
#include "engine/events/InterfaceEvent.h"
#include "kitchen/Cell.h"
#include "kitchen/ITutorialize.h"
#include "kitchen/TutorialEvent.h"

class DragAndDropItem;

class DragAndDropCell : public Cell, public ITutorialize {
public:
    enum class CellType : int32_t { DropOnly = 0, DragOnly = 1, UnlimitedSource = 2, DragAndDrop = 3 };

    CellType cellType = CellType::DropOnly;
    bool PlaceItemEnabled = true;
    // Raised after every accepted drop attempt, placed or not.
    engine::InterfaceEvent<> OnItemDropped;
    engine::Ref<DragAndDropItem> scaledItem;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Configure(const engine::FieldReader& fields) override;

    // May this item be dropped here now.
    virtual bool CanDrop(DragAndDropItem* draggedItem);
    // Take the item: true when it now lies here (or was consumed), false when refused.
    virtual bool PlaceItemForCells(DragAndDropItem* draggedItem);
    // Puts an item's root under parentTransform in this station's layout; reports ItemDropped.
    virtual void ArrangeTransformSettings(engine::GameObject* draggedItemTransform, engine::GameObject* parentTransform);
    virtual void OnPointerEnterScaleJobs();
    virtual void OnPointerExitJobs();
    virtual void OnItemPicked();
    virtual void Flushed();
    void StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) override;

    void OnDrop();
    void OnPointerEnter();
    void OnPointerEnterJobs();
    void OnPointerExit();

    // Whether drops and hover feedback apply to this cell type.
    bool AcceptsDrops() const { return cellType == CellType::DropOnly || cellType == CellType::DragAndDrop; }
    // An item lies on this station: an active item's root below the station root.
    bool HasItemOnIt() const;
    // The first direct child of the root that carries an item (plates: the plate's own item).
    DragAndDropItem* MainItem() const;

    // Reports a gameplay event to the tutorial manager of the running level, when there is one.
    static void ReportTutorialEvent(TutorialEvent tutorialEvent, engine::GameObject* source,
                                    engine::GameObject* destination);
};
