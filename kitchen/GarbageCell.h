#pragma once
// The garbage bin: takes any item, removes it and takes half its price off the level's coins.
#include "engine/core/Ref.h"
#include "kitchen/DragAndDropCell.h"

class TrashTextAnim;

class GarbageCell : public DragAndDropCell {
public:
    engine::Ref<engine::GameObject> garbageOpenObject;
    engine::Ref<TrashTextAnim> trashTextAnim;

    void Awake() override;
    void Start() override;
    bool PlaceItemForCells(DragAndDropItem* draggedItem) override;
    void OnPointerEnterScaleJobs() override;
    void OnPointerExitJobs() override;

    // ceil(price / 2) off the level's coins (never below 0); the penalty is the answer.
    int GivePunishmentForThrowingGarbage(DragAndDropItem* item);
    void StopTheSounds();
};
