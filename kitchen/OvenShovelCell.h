#pragma once
// An oven shovel: its root slides into the oven while the item cooks and out again when the
// item is done.
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "kitchen/BurnableItemCell.h"

class OvenShovelCell : public BurnableItemCell {
public:
    int amountToMoveXAxis = 170;
    engine::Vector3 initialPos;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ArrangeTransformSettings(engine::GameObject* draggedItemTransform, engine::GameObject* parentTransform) override;
    void Flushed() override;
    void CellAnimationForPreparedItem(bool isStart) override;

    // The root back to its place at once.
    void ResetToBaseTransform();

private:
    void Slide(engine::Vector3 from, engine::Vector3 to, CellAnimState whenDone);

    engine::Coroutine slideRoutine;
};
