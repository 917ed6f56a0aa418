#pragma once
// A seat at the counter, a drop station for one customer at a time: it takes a figure from
// the figure pool and walks it in, shows the order and the patience bar, counts patience down
// in 0.1 s steps, accepts items that match the order, and walks the customer out when the
// order is complete or patience has run out, leaving a tip on its tip spot. The seat is free
// again once the figure has gone and its tip has been taken.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/CustomerData.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "kitchen/Customer.h"
#include "kitchen/DragAndDropCell.h"

namespace engine {
class GameObject;
}
class GamePlayController;
class PlateCell;
class TimeBar;
class TipCell;

class CustomerCell : public DragAndDropCell {
public:
    enum class StateOfTheCustomer : int32_t { ReadyToCreate = 0, Entrance = 1, Waiting = 2, Leaving = 3, Left = 4 };

    int baseCustomerWaitingTime = 24;
    int customerWaitingTime = 24;
    // Index in the level controller's figure templates of the figure now at this seat.
    int customerPrefabIndex = -1;
    int creationBoxIndex = -1;
    engine::Ref<::TipCell> tipCell;
    std::vector<engine::Ref<DragAndDropItem>> expectedItems;
    float waitingTimeLeft = -1.0f;
    engine::Coroutine enumInstance;
    engine::Coroutine secondEnumInstance;
    engine::Coroutine customerWalkEnumInstance;
    engine::Ref<engine::GameObject> customer;
    engine::Ref<engine::GameObject> orderBox;
    engine::Ref<::TimeBar> timeBar;
    std::optional<CustomerData> currentCustomerData;
    StateOfTheCustomer customerState = StateOfTheCustomer::ReadyToCreate;
    bool isCurrentDataTransferred = false;

    ::TipCell* TipCell() const { return tipCell.Get(); }
    void SetTipCell(::TipCell* value) { tipCell = value; }
    const CustomerData* CurrentCustomerData() const { return currentCustomerData ? &*currentCustomerData : nullptr; }
    std::vector<DragAndDropItem*> GetExpectedItems() const;

    // By the level controller on the free seat it chose.
    void CallNewCustomer(const CustomerData& customerData);
    bool IsCellAvailable() const { return customerState == StateOfTheCustomer::ReadyToCreate; }
    void WalkCustomerOutOfTheScene();
    void UpgradeWaitTimeAndTipAmount(int customerTimeUpg, int tipAmountUpg, int changeOnBaseWaitCustomerTime);
    // By the tip spot once its tip was taken.
    void ChangeCellAvailabilityFromTip();

    bool PlaceItemForCells(DragAndDropItem* draggedItem) override;
    void OnPointerEnterScaleJobs() override;
    void StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) override;

    void Configure(const engine::FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Makes the patience routine.
    virtual engine::Routine StartWaitingEnum();

    // Internal steps, public for the level's tests.
    void ResetTheCellDirectly();
    void ResetBeforeTheWalk();
    void ResetAfterTheWalk();
    void RemoveCellElements();
    void StopWaiting();
    void ChangeCellAvailability(bool condition);
    void CreateNewCustomer();
    void StartWaiting();
    int GetCustomerIndex(Customer::Direction direction) const;
    int GetCustomerEnterIndex(Customer::Direction direction) const;
    int GetCustomerExitIndex(Customer::Direction direction) const;
    void CustomerWalkedOut();
    void DeleteTheCustomer(engine::GameObject* figure);
    void GiveTheTip();
    void PlayCustomerLeaveSound();
    void CreateItemsInOrderBox(const CustomerData& customerData);
    void PlaceInPlateObjects(PlateCell* plateCell, const ItemData* itemData, const std::vector<FoodTypeData>& types);
    void IncreaseCustomerWaitingTime();
    void AcceptTheDraggedItem(DragAndDropItem* draggedItem);

private:
    engine::Routine CreateCustomerInCreationArea();
    engine::Routine StartMovementOfCustomer();
    void TakeTheSeat(engine::GameObject& seated);
    void WalkOut(engine::GameObject& figure);
    engine::Routine InstantiateTheItem(ItemData itemData, engine::Ref<engine::GameObject> parentTransform);
    // The walk; the bobbing routine it starts is stored in *bobbing when given.
    engine::Routine MoveTheCustomer(engine::Ref<engine::GameObject> figure, engine::Vector3 from, engine::Vector3 to,
                                    engine::Coroutine* bobbing);
    engine::Routine MoveTheCustomerThen(engine::Ref<engine::GameObject> figure, engine::Vector3 from,
                                        engine::Vector3 to, void (CustomerCell::*completion)(engine::GameObject*));
    engine::Routine StartAnimationOfTheCustomerSprites(int stepCount, float time, float jumpAmount,
                                                       engine::Ref<engine::GameObject> sprites);
    void LeaveWalkEnded(engine::GameObject* figure);
    DragAndDropItem* FirstEqualOrderItem(DragAndDropItem* draggedItem) const;
    void RefreshTimeBar();
    void ShowOrderBox(bool show);
    Customer* Figure() const;
    GamePlayController* Controller() const;
};

template <>
struct EnumNames<CustomerCell::StateOfTheCustomer> {
    using E = CustomerCell::StateOfTheCustomer;
    static constexpr std::array<std::pair<E, std::string_view>, 5> entries{{
        {E::ReadyToCreate, "ReadyToCreate"},
        {E::Entrance, "Entrance"},
        {E::Waiting, "Waiting"},
        {E::Leaving, "Leaving"},
        {E::Left, "Left"},
    }};
};
