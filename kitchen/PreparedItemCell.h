#pragma once
// The base of the cooking stations: a locking holder that takes one preparable item, counts
// its preparation down in 0.1 s steps of game time, marks every preparable item of the placed
// hierarchy as prepared and unlocks it.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/routines/Routine.h"
#include "kitchen/LockCell.h"

class DelayedPreparationCell;
class PlateCell;
class PreparedItem;

class PreparedItemCell : public LockCell {
public:
    // What the plate carried by a dropped item must hold before the station takes it.
    enum class RequirementForPreparations : int32_t {
        OldSystem = 0,
        RequireNone = 1,
        RequireAtLeastOneLocation = 2,
        RequireAllLocations = 3
    };
    // Phase of the station's own animation.
    enum class CellAnimState : int32_t { StartDeactive = 0, StartActive = 1, EndActive = 2, EndDeactive = 3 };

    RequirementForPreparations requirementForPreparations = RequirementForPreparations::OldSystem;
    engine::Ref<DelayedPreparationCell> delayedPreparation;
    engine::Ref<PlateCell> plateCellOfMainPreparedItem;
    bool RequireFullIngredient = false;
    engine::InterfaceEvent<> OnInitialized;
    engine::InterfaceEvent<> OnPrepare;
    engine::InterfaceEvent<> OnEndOfPrepared;
    // Seconds; written by the station's machine group from the slot data.
    int preparationTime = 0;
    bool oppositeOfOrdinaryFoodReadySound = false;
    float waitingTimeLeft = -1.0f;
    std::vector<engine::Ref<PreparedItem>> preparedItems;
    engine::Ref<PreparedItem> mainPreparedItem;
    engine::Coroutine preparationEnumInstance;
    CellAnimState cellAnimState = CellAnimState::StartDeactive;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool PlaceItemForCells(DragAndDropItem* draggedItem) override;
    void ArrangeTransformSettings(engine::GameObject* draggedItemTransform, engine::GameObject* parentTransform) override;
    void Flushed() override;

    // Starts with the time rule (4 s in a tutorial), or goes on with the time left.
    virtual void InvokeStartPreperation();
    // (Re)starts the countdown from waitingTimeLeft.
    virtual void StartPreparation();
    virtual void StopPreparation();
    // Raises OnInitialized.
    virtual void StopPreparationOnReset();
    // The countdown of the station's kind.
    virtual engine::Routine StartPreparationEnum();
    // Forgets the placed item and the countdowns.
    virtual void ResetVariables();
    // The station's own animation at the start (true) and end (false) of a preparation.
    virtual void CellAnimationForPreparedItem(bool isStart) { (void)isStart; }

    void DeactivateCell();
    void SetPreperationTimeIndex(int itemPreparationTime) { preparationTime = itemPreparationTime; }
    // Removes the listeners this station added to the plate whose completion it waits for.
    void UnsubscribingFromEvent();

    // The preparation countdown itself (steps 1 to 8).
    engine::Routine PreparationCountdown();

protected:
    static bool IsTutorialActive();
    // The plate requirement for an item that carries plate.
    bool PlateMeetsRequirement(PlateCell& plate) const;
    // Delayed preparation: waits for the plate of the placed item to be complete.
    void WaitForThePlate();

    // The sound rule as the scene data gives it; burnable stations invert it when enabled.
    bool authoredFoodReadySound = false;

private:
    void JoinLevelEvents();
    void LeaveLevelEvents();
    // preparedItems from the placed item's hierarchy.
    void RefreshPreparedItems();

    engine::Ref<engine::GameObject> placedRoot;
    engine::Ref<PlateCell> lockedPlate;
    std::vector<int> plateListenerIds;
    engine::Ref<PlateCell> listenedPlate;
};
