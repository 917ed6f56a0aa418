#pragma once
// A cooking station whose prepared item burns when it is left too long: after the preparation
// a burn countdown runs until the player takes the item away or it becomes garbage.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "kitchen/PreparedItemCell.h"

class BurnableItem;

class BurnableItemCell : public PreparedItemCell {
public:
    engine::Ref<BurnableItem> mainBurnableItem;
    std::vector<engine::Ref<BurnableItem>> burnableItems;
    engine::Coroutine burnEnumInstance;
    float itemBurnTime = 10.0f;
    float burnLeftTime = -1.0f;

    void Configure(const engine::FieldReader& fields) override;
    void OnEnable() override;
    void OnItemPicked() override;
    void InvokeStartPreperation() override;
    void StartPreparation() override;
    void StopPreparation() override;
    engine::Routine StartPreparationEnum() override;
    void ResetVariables() override;

    // Stops the countdowns and starts the burn countdown from burnLeftTime.
    void StartBurnWait();
    engine::Routine StartBurnEnum();

private:
    // burnableItems and mainBurnableItem from preparedItems; false when there is none.
    bool FindBurnableItems();
};
