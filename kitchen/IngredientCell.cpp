/*
 * Fills a source cell from the pool when the game-start event fires and empties it when the
 * mechanics are reset. Start asks the controller for a pool of the cell's food type;
 * SpawnIngredient later draws pieces from it and arranges them on the cell's root. Both event
 * handlers are attached in OnEnable and detached in OnDisable, so the two methods must keep naming
 * the same pairs.
 */
#include "kitchen/IngredientCell.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/KitchenFields.h"
#include "kitchen/PlateCell.h"

REGISTER_COMPONENT(IngredientCell);

void IngredientCell::Configure(const engine::FieldReader& fields) {
    DragAndDropCell::Configure(fields);
    KitchenFields::ReadFoodType(fields, "foodTypeID", foodTypeID);
    fields.Read("HasBaseIngredient", HasBaseIngredient);
}

void IngredientCell::Start() {
    if (GamePlayController* controller = GamePlayController::Instance.Get()) controller->SpawnNewPool(foodTypeID);
}

void IngredientCell::OnEnable() {
    DragAndDropCell::OnEnable();
    GamePlayController::OnGameStart += engine::Bind(this, &IngredientCell::SpawnTheFirstIngredients);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &IngredientCell::RemoveTheFirstIngredients);
}

void IngredientCell::OnDisable() {
    GamePlayController::OnGameStart -= engine::Bind(this, &IngredientCell::SpawnTheFirstIngredients);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &IngredientCell::RemoveTheFirstIngredients);
    DragAndDropCell::OnDisable();
}

void IngredientCell::SpawnTheFirstIngredients() {
    if (isActiveAndEnabled()) StartCoroutine(FillRoutine());
}

engine::Routine IngredientCell::FillRoutine() {
    SpawnIngredient();
    co_await engine::EndOfFrame{};
    // Without a base ingredient the cell ends up with a single piece. Otherwise a second one is
    // drawn after the frame has ended, and its hit test is switched off and locked, both on the
    // item and on a plate below it.
    if (!HasBaseIngredient) co_return;
    engine::GameObject* base = SpawnIngredient();
    if (!base) co_return;
    if (DragAndDropItem* main = DragAndDropItem::GetMainItem(base)) {
        main->MakeRaycast(false);
        main->raycastLock = true;
    }
    if (PlateCell* plate = base->GetComponentInChildren<PlateCell>()) {
        plate->MakeRaycast(false);
        plate->raycastLock = true;
    }
}

engine::GameObject* IngredientCell::SpawnIngredient() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    engine::GameObject* piece = controller ? controller->SpawnNewItem(foodTypeID) : nullptr;
    if (!piece) return nullptr;
    ArrangeTransformSettings(piece, RootTransform());
    return piece;
}

void IngredientCell::RemoveTheFirstIngredients() {
    engine::GameObject* root = RootTransform();
    if (!root) return;
    // The pieces are gathered before the first removal, so that removing one does not disturb the
    // walk. Each Ref is resolved again just before use, and a piece that is gone or inactive by
    // then is skipped.
    std::vector<engine::Ref<DragAndDropItem>> pieces;
    for (DragAndDropItem* item : root->GetComponentsInChildren<DragAndDropItem>()) pieces.emplace_back(item);
    for (const auto& entry : pieces)
        if (DragAndDropItem* item = entry.Get(); item && item->isActiveAndEnabled()) item->RemoveTheItem();
}
