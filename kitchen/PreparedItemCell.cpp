#include "kitchen/PreparedItemCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/UiFields.h"
#include "engine/util/Log.h"
#include "kitchen/BurnableItemCell.h"
#include "kitchen/DelayedPreparationCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PlateCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/Slot.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(PreparedItemCell);

namespace {
const bool kActions =
    engine::ActionRegistry::Register<PreparedItemCell>("PreparedItemCell", "DeactivateCell",
                                                       [](PreparedItemCell& c, const std::string&) { c.DeactivateCell(); }) &&
    engine::ActionRegistry::Register<PreparedItemCell>(
        "PreparedItemCell", "SetPreperationTimeIndex",
        [](PreparedItemCell& c, const std::string& arg) { c.SetPreperationTimeIndex(std::atoi(arg.c_str())); });
}  // namespace

void PreparedItemCell::Configure(const engine::FieldReader& fields) {
    ItemHolderCell::Configure(fields);
    engine::UiFields::ReadEnum(fields, "requirementForPreparations",
                               {"OldSystem", "RequireNone", "RequireAtLeastOneLocation", "RequireAllLocations"},
                               requirementForPreparations);
    fields.Read("RequireFullIngredient", RequireFullIngredient);
    fields.Read("preparationTime", preparationTime);
    fields.Read("oppositeOfOrdinaryFoodReadySound", oppositeOfOrdinaryFoodReadySound);
    engine::AuthoredCall::Attach(fields, "OnInitialized", OnInitialized);
    engine::AuthoredCall::Attach(fields, "OnPrepare", OnPrepare);
    engine::AuthoredCall::Attach(fields, "OnEndOfPrepared", OnEndOfPrepared);
}

void PreparedItemCell::Awake() {
    LockCell::Awake();
    authoredFoodReadySound = oppositeOfOrdinaryFoodReadySound;
}

void PreparedItemCell::OnEnable() {
    delayedPreparation = GetComponent<DelayedPreparationCell>();
    ItemHolderCell::OnEnable();
    JoinLevelEvents();
    Flushed();
}

void PreparedItemCell::OnDisable() {
    DragAndDropCell::OnDisable();
    LeaveLevelEvents();
}

void PreparedItemCell::JoinLevelEvents() {
    GamePlayController::OnGamePause += engine::Bind(this, &PreparedItemCell::StopPreparation);
    GamePlayController::OnGameResume += engine::Bind(this, &PreparedItemCell::StartPreparation);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &PreparedItemCell::StopPreparationOnReset);
}

void PreparedItemCell::LeaveLevelEvents() {
    GamePlayController::OnGamePause -= engine::Bind(this, &PreparedItemCell::StopPreparation);
    GamePlayController::OnGameResume -= engine::Bind(this, &PreparedItemCell::StartPreparation);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &PreparedItemCell::StopPreparationOnReset);
}

bool PreparedItemCell::IsTutorialActive() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    return controller && controller->IsTutorialActive();
}

bool PreparedItemCell::PlateMeetsRequirement(PlateCell& plate) const {
    const bool placed = !plate.GetPlacedItems().empty();
    const LocationHolderManager* places = plate.LocationHolderManager();
    const bool full = places && places->RemainingLocationItemCount == 0;
    switch (requirementForPreparations) {
        case RequirementForPreparations::OldSystem: return RequireFullIngredient ? full : placed;
        case RequirementForPreparations::RequireNone: return !placed;
        case RequirementForPreparations::RequireAtLeastOneLocation: return placed;
        case RequirementForPreparations::RequireAllLocations: return full;
    }
    return false;
}

bool PreparedItemCell::PlaceItemForCells(DragAndDropItem* draggedItem) {
    if (!draggedItem) return false;
    PreparedItem* prepared = draggedItem->gameObject().GetComponent<PreparedItem>();
    if (!prepared || !prepared->CheckPreparationAvailability() || HasItemOnIt()) return false;
    if (engine::GameObject* root = draggedItem->RootTransform())
        if (PlateCell* plate = root->GetComponentInChildren<PlateCell>(); plate && !PlateMeetsRequirement(*plate))
            return false;
    if (!ItemHolderCell::PlaceItemForCells(draggedItem)) return false;
    // An item prepared at once (a station without a preparation time) is not held.
    if (prepared->CheckPreparationAvailability()) LockItem(draggedItem);
    MakeRaycast(false);
    return true;
}

void PreparedItemCell::ArrangeTransformSettings(engine::GameObject* draggedItemTransform,
                                                engine::GameObject* parentTransform) {
    ItemHolderCell::ArrangeTransformSettings(draggedItemTransform, parentTransform);
    MakeRaycast(false);
    placedRoot = draggedItemTransform;
    RefreshPreparedItems();
    mainPreparedItem = dynamic_cast<PreparedItem*>(DragAndDropItem::GetMainItem(draggedItemTransform));
    if (!delayedPreparation) InvokeStartPreperation();
    else WaitForThePlate();
}

void PreparedItemCell::RefreshPreparedItems() {
    preparedItems.clear();
    if (engine::GameObject* root = placedRoot.Get())
        for (PreparedItem* item : root->GetComponentsInChildren<PreparedItem>()) preparedItems.emplace_back(item);
}

void PreparedItemCell::WaitForThePlate() {
    PreparedItem* main = mainPreparedItem.Get();
    if (!main) return;
    PreparedItemCell* station = nullptr;
    if (Slot* place = main->gameObject().GetComponentInParent<Slot>()) station = place->GetComponentInChildren<BurnableItemCell>();
    if (!station) {
        engine::Log::Error("PreparedItemCell: " + gameObject().name +
                           " waits for its plate but its machine place holds no burnable station; it prepares the item itself");
        station = this;
    }
    if (!main->CheckPreparationAvailability()) {
        station->StartPreparation();
        return;
    }
    engine::GameObject* root = main->RootTransform();
    PlateCell* plate = root ? root->GetComponentInChildren<PlateCell>() : nullptr;
    plateCellOfMainPreparedItem = plate;
    const LocationHolderManager* places = plate ? plate->LocationHolderManager() : nullptr;
    if (!plate || (places && places->RemainingLocationItemCount <= 0)) {
        // No plate to wait for, or one that is complete already: its completion will not come.
        station->InvokeStartPreperation();
        return;
    }
    UnsubscribingFromEvent();
    engine::Ref<PreparedItemCell> self(this);
    engine::Ref<PreparedItemCell> target(station);
    listenedPlate = plate;
    plateListenerIds.push_back(plate->OnAllItemsPlaced.AddListener([self] {
        if (PreparedItemCell* cell = self.Get()) cell->RefreshPreparedItems();
    }));
    plateListenerIds.push_back(plate->OnAllItemsPlaced.AddListener([target] {
        if (PreparedItemCell* cell = target.Get()) cell->InvokeStartPreperation();
    }));
}

void PreparedItemCell::UnsubscribingFromEvent() {
    if (PlateCell* plate = listenedPlate.Get())
        for (int id : plateListenerIds) plate->OnAllItemsPlaced.RemoveListener(id);
    plateListenerIds.clear();
    listenedPlate = nullptr;
}

void PreparedItemCell::InvokeStartPreperation() {
    if (waitingTimeLeft <= 0.0f) {
        waitingTimeLeft = IsTutorialActive() ? 4.0f : static_cast<float>(preparationTime);
        PreparedItem* main = mainPreparedItem.Get();
        if (waitingTimeLeft <= 0.0f && main && main->CheckPreparationAvailability()) {
            // A station without a preparation time would hold its item locked for good.
            engine::Log::Error("PreparedItemCell: " + gameObject().name + " has no preparation time; its item is prepared at once");
            waitingTimeLeft = 0.0f;
            StopPreparation();
            if (gameObject().activeInHierarchy()) {
                preparationEnumInstance = StartCoroutine(StartPreparationEnum());
                OnPrepare.Invoke();
            }
            return;
        }
    }
    StartPreparation();
}

void PreparedItemCell::StartPreparation() {
    StopPreparation();
    PreparedItem* main = mainPreparedItem.Get();
    if (!main || !main->CheckPreparationAvailability() || !(waitingTimeLeft > 0.0f)) return;
    if (!gameObject().activeInHierarchy()) return;
    preparationEnumInstance = StartCoroutine(StartPreparationEnum());
    OnPrepare.Invoke();
}

void PreparedItemCell::StopPreparation() {
    if (preparationEnumInstance) StopCoroutine(preparationEnumInstance);
}

void PreparedItemCell::StopPreparationOnReset() { OnInitialized.Invoke(); }

engine::Routine PreparedItemCell::StartPreparationEnum() { return PreparationCountdown(); }

engine::Routine PreparedItemCell::PreparationCountdown() {
    for (const auto& item : preparedItems)
        if (PreparedItem* prepared = item.Get()) prepared->BeforePreparationJobs();
    engine::GameObject* root = RootTransform();
    PlateCell* plate = root ? root->GetComponentInChildren<PlateCell>() : nullptr;
    lockedPlate = plate;
    if (plate) {
        // Off before the lock, so that a cooking plate is never touchable.
        plate->MakeRaycast(false);
        plate->raycastLock = true;
    }

    while (waitingTimeLeft > 0.0f) {
        co_await engine::WaitForSeconds(0.1f);
        waitingTimeLeft -= 0.1f;
        if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get())
            sound->ChangeTimePassedValue(static_cast<float>(preparationTime) - waitingTimeLeft);
    }

    for (const auto& item : preparedItems)
        if (PreparedItem* prepared = item.Get()) prepared->SetItemAsPrepared();
    if (oppositeOfOrdinaryFoodReadySound)
        if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get())
            sound->PlayEvent(SoundManagerWwise::food_ready, &gameObject());
    PreparedItem* main = mainPreparedItem.Get();
    if (main && main->RootTransform())
        if (PlateCell* mainPlate = main->RootTransform()->GetComponentInChildren<PlateCell>())
            if (LocationHolderManager* places = mainPlate->LocationHolderManager())
                places->SetLocationHoldersPrepareCondition(true);
    if (main) UnlockItem(main);
    if (PlateCell* locked = lockedPlate.Get()) {
        locked->raycastLock = false;
        locked->MakeRaycast(true);
    }
    lockedPlate = nullptr;
    preparationEnumInstance = engine::Coroutine();
    OnEndOfPrepared.Invoke();
}

void PreparedItemCell::ResetVariables() {
    preparedItems.clear();
    mainPreparedItem = nullptr;
    placedRoot = nullptr;
    preparationEnumInstance = engine::Coroutine();
    waitingTimeLeft = -1.0f;
}

void PreparedItemCell::Flushed() {
    ItemHolderCell::Flushed();
    MakeRaycast(cellType == CellType::DragAndDrop);
    cellAnimState = CellAnimState::StartDeactive;
    StopPreparation();
    ResetVariables();
    UnsubscribingFromEvent();
}

void PreparedItemCell::DeactivateCell() {
    if (cellType == CellType::DragAndDrop) MakeRaycast(true);
    cellAnimState = CellAnimState::StartDeactive;
}
