#pragma once
// An endless supply of one ingredient: filled at every level start, with a locked copy under
// the takeable piece, and refilled whenever a piece is taken elsewhere.
#include "data/FoodTypeData.h"
#include "engine/routines/Routine.h"
#include "kitchen/DragAndDropCell.h"

class IngredientCell : public DragAndDropCell {
public:
    FoodTypeData foodTypeID;
    bool HasBaseIngredient = true;

    IngredientCell() { cellType = CellType::UnlimitedSource; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Configure(const engine::FieldReader& fields) override;

    // A new piece from the pool arranged on this source; none when the pool gives nothing.
    engine::GameObject* SpawnIngredient();
    void SpawnTheFirstIngredients();
    void RemoveTheFirstIngredients();

private:
    engine::Routine FillRoutine();
};
