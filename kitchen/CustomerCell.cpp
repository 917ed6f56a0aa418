/*
 * Runs one customer seat as a state machine. CallNewCustomer draws a figure that walks in, sits
 * down, shows its order and waits while waitingTimeLeft runs down; a completed order or spent
 * patience leads to WalkCustomerOutOfTheScene. StartMovementOfCustomer chooses its work by
 * customerState, so the state must be set before StartWaiting is called. The seat's own routines
 * sit in three handles that StopWaiting ends together, while the walk out runs apart from them
 * because the seat's fields are cleared as it begins.
 */
#include "kitchen/CustomerCell.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/LevelBasedInfoItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "engine/util/Random.h"
#include "kitchen/CustomerCreationArea.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GoalReports.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PlateCell.h"
#include "kitchen/TimeBar.h"
#include "kitchen/TipCell.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(CustomerCell);

using engine::GameObject;
using engine::Vector3;

namespace {


// The screen x of a world point as seen by the canvas the object is drawn on.
float ScreenX(const GameObject& context, Vector3 world) {
    // Walking time is reckoned in screen widths, so world points are first brought to the screen
    // through the camera of the figure's canvas.
    return engine::RectTransformUtility::WorldToScreenPoint(engine::RectTransformUtility::EventCameraFor(context), world)
        .x;
}

// The plate station among the direct children of an item's root, or none.
PlateCell* PlateOf(GameObject* root) {
    // Looks one level deep only and passes over children that are switched off or being destroyed.
    if (!root) return nullptr;
    for (const auto& child : root->Children())
        if (child->IsAlive() && child->activeSelf())
            if (PlateCell* plate = child->GetComponent<PlateCell>()) return plate;
    return nullptr;
}

}  // namespace

GamePlayController* CustomerCell::Controller() const { return GamePlayController::Instance.Get(); }

Customer* CustomerCell::Figure() const {
    GameObject* figure = customer.Get();
    return figure ? figure->GetComponent<Customer>() : nullptr;
}

// Leaves out entries whose item no longer exists; the test for a finished order therefore uses
// this list rather than the size of expectedItems.
std::vector<DragAndDropItem*> CustomerCell::GetExpectedItems() const {
    std::vector<DragAndDropItem*> items;
    for (const auto& entry : expectedItems)
        if (DragAndDropItem* item = entry.Get()) items.push_back(item);
    return items;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void CustomerCell::Configure(const engine::FieldReader& fields) {
    DragAndDropCell::Configure(fields);
    fields.Read("baseCustomerWaitingTime", baseCustomerWaitingTime);
    if (GameObject* tip = fields.ReadObject("tipCell")) tipCell = tip->GetComponent<::TipCell>();
}

void CustomerCell::OnEnable() {
    DragAndDropCell::OnEnable();
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &CustomerCell::ResetTheCellDirectly);
    // A negative time means that no customer is waiting here; TakeTheSeat relies on it to start a
    // fresh wait.
    waitingTimeLeft = -1.0f;
    slotType = SlotType::Customer;
}

void CustomerCell::OnDisable() {
    DragAndDropCell::OnDisable();
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &CustomerCell::ResetTheCellDirectly);
}

void CustomerCell::Start() {
    GameObject* root = RootTransform();
    // The parts are found by path below the seat's root. A part that is missing leaves an empty
    // reference, which the methods using it check for.
    GameObject* dropArea = root ? root->Find("OrderBox/DropArea") : nullptr;
    orderBox = dropArea;
    if (!dropArea) engine::Log::Error("CustomerCell: There is no OrderBox/DropArea under the seat " + gameObject().name);
    GameObject* bar = root ? root->Find("OrderBox/OrderTimeImage") : nullptr;
    timeBar = bar ? bar->GetComponent<::TimeBar>() : nullptr;
    expectedItems.clear();
    if (::TipCell* tip = tipCell.Get()) tip->linkedCustomerCell = this;
    else engine::Log::Error("CustomerCell: The seat " + gameObject().name + " has no tip spot");
    // Comes last, as the reset already uses the order box and the list set up above.
    ResetTheCellDirectly();
}

void CustomerCell::UpgradeWaitTimeAndTipAmount(int customerTimeUpg, int tipAmountUpg, int changeOnBaseWaitCustomerTime) {
    // Reckoned from the base value each time, so repeated calls do not add up: a base of 40 with 5
    // and -10 gives 35 however often it is called.
    customerWaitingTime = baseCustomerWaitingTime + customerTimeUpg + changeOnBaseWaitCustomerTime;
    if (::TipCell* tip = tipCell.Get()) tip->UpgradeTipIncValue(tipAmountUpg);
}

// ---------------------------------------------------------------------------------------------
// Calling a customer

void CustomerCell::CallNewCustomer(const CustomerData& customerData) {
    // The order is only stored here; the flag marks it as not yet shown, and TakeTheSeat builds it
    // once the figure has arrived.
    currentCustomerData = customerData;
    isCurrentDataTransferred = true;
    // The state becomes Entrance before a figure exists, because the movement routine started
    // later reads it to choose the walk in.
    ChangeCellAvailability(false);
    CreateNewCustomer();
    if (customer) {
        StartCoroutine(CreateCustomerInCreationArea());
        return;
    }
    engine::Log::Error("CustomerCell: There is a problem with Customer Object Pool");
    // Without a figure nothing would ever free the seat; it gives the customer up.
    ResetBeforeTheWalk();
    ResetAfterTheWalk();
    ChangeCellAvailability(true);
}

// true frees the seat and false takes it for an arriving customer; a free seat does not receive
// pointer hits.
void CustomerCell::ChangeCellAvailability(bool condition) {
    if (condition) {
        customerState = StateOfTheCustomer::ReadyToCreate;
        MakeRaycast(false);
        return;
    }
    customerState = StateOfTheCustomer::Entrance;
    if (GamePlayController* controller = Controller(); controller && controller->IsTutorialActive())
        ReportTutorialEvent(TutorialEvent::NewCustomerEntered, nullptr, nullptr);
    MakeRaycast(true);
}

// Draws a random figure that is not in use at another seat. The list of used indexes belongs to
// the controller and is shared between seats; ResetAfterTheWalk gives the index back.
void CustomerCell::CreateNewCustomer() {
    GamePlayController* controller = Controller();
    if (!controller) return;
    const int count = static_cast<int>(controller->customerPrefabs.size());
    std::vector<int>& used = controller->usedPrefabIndexes;
    auto inUse = [&used](int index) { return std::find(used.begin(), used.end(), index) != used.end(); };
    bool anyFree = false;
    for (int i = 0; i < count && !anyFree; ++i) anyFree = !inUse(i);
    if (!anyFree) {
        // Drawing again would never end: every figure is on screen (or there is none).
        engine::Log::Error(engine::Format("CustomerCell: All {0} customer figures are in use; no figure is drawn", count));
        return;
    }
    int index = engine::Random::Range(0, count);
    // Draws again until a free index comes up: with 4 figures and 0 and 2 in use, it ends at 1 or
    // 3. The check above guarantees that one exists.
    if (!used.empty())
        while (inUse(index)) index = engine::Random::Range(0, count);
    customerPrefabIndex = index;
    used.push_back(index);
    // If the pool yields nothing, the index is already marked as used; CallNewCustomer then sees
    // the empty customer and gives the index back through ResetAfterTheWalk.
    customer = engine::ObjectPool::Spawn(GamePlayController::CustomerPoolKey(index));
}

engine::Routine CustomerCell::CreateCustomerInCreationArea() {
    co_await engine::EndOfFrame{};
    // Fetched after the wait, as a reset during the frame may have emptied the seat.
    GameObject* figure = customer.Get();
    GamePlayController* controller = Controller();
    if (!figure || !controller) co_return;
    const auto& areas = controller->customerCreationAreas;
    const Customer* look = figure->GetComponent<Customer>();
    const int index = GetCustomerEnterIndex(look ? look->direction : Customer::Direction::NONE);
    CustomerCreationArea* area = index >= 0 && index < static_cast<int>(areas.size()) ? areas[size_t(index)].Get() : nullptr;
    if (area) {
        // Remembers the area the figure is parented to during the walk in; TakeTheSeat sets it
        // back to -1 on arrival.
        creationBoxIndex = index;
        ArrangeTransformSettings(figure, &area->gameObject());
        figure->SetAsFirstSibling();
    } else {
        engine::Log::Error("CustomerCell: There is no customer creation area; the customer appears at the seat");
    }
    StartWaiting();
}

// Compares the first two areas by x: WEST gives the smaller x, any other direction the larger.
// With x of -500 and 500, WEST gives 0 and EAST gives 1. Equal x still gives different areas for
// the two directions. With fewer than two areas, or one of the two gone, the answer is 0.
int CustomerCell::GetCustomerIndex(Customer::Direction direction) const {
    GamePlayController* controller = Controller();
    if (!controller || controller->customerCreationAreas.size() < 2) return 0;
    CustomerCreationArea* first = controller->customerCreationAreas[0].Get();
    CustomerCreationArea* second = controller->customerCreationAreas[1].Get();
    if (!first || !second) return 0;
    const float x0 = first->transform().position().x;
    const float x1 = second->transform().position().x;
    if (direction == Customer::Direction::WEST) return x0 < x1 ? 0 : 1;
    return x0 >= x1 ? 0 : 1;
}

// A figure comes in from the side it faces away from, so that it walks forwards: one facing WEST
// starts at the eastern area. Without a direction the area is random, or -1 when there is none,
// which the caller checks.
int CustomerCell::GetCustomerEnterIndex(Customer::Direction direction) const {
    switch (direction) {
        case Customer::Direction::WEST:
            return GetCustomerIndex(Customer::Direction::EAST);
        case Customer::Direction::EAST:
            return GetCustomerIndex(Customer::Direction::WEST);
        default: {
            GamePlayController* controller = Controller();
            const int count = controller ? static_cast<int>(controller->customerCreationAreas.size()) : 0;
            return count > 0 ? engine::Random::Range(0, count) : -1;
        }
    }
}

// A figure walks out towards the side it faces. One without a direction leaves by the area with
// the larger x, since GetCustomerIndex tests only for WEST.
int CustomerCell::GetCustomerExitIndex(Customer::Direction direction) const { return GetCustomerIndex(direction); }

// ---------------------------------------------------------------------------------------------
// Movement

void CustomerCell::StartWaiting() {
    // The old routines end before a new one starts; otherwise two countdowns would take time off
    // the same waitingTimeLeft and patience would run out twice as fast.
    StopWaiting();
    enumInstance = StartCoroutine(StartMovementOfCustomer());
}

void CustomerCell::StopWaiting() {
    // In order: the routine that acts on the state, the walk or countdown it started, and the
    // hopping of the pictures during the walk in.
    for (engine::Coroutine* routine : {&enumInstance, &secondEnumInstance, &customerWalkEnumInstance}) {
        if (*routine) StopCoroutine(*routine);
        *routine = engine::Coroutine();
    }
}

engine::Routine CustomerCell::StartMovementOfCustomer() {
    engine::Ref<GameObject> figureRef = customer;
    GameObject* figure = figureRef.Get();
    if (figure && customerState == StateOfTheCustomer::Entrance) {
        GameObject* root = RootTransform();
        const Vector3 from = figure->transform().position();
        const Vector3 to = root ? root->transform().position() : from;
        // The hopping routine's handle is written to customerWalkEnumInstance, so that StopWaiting
        // can end the hopping together with the walk.
        secondEnumInstance = StartCoroutine(MoveTheCustomer(figureRef, from, to, &customerWalkEnumInstance));
        co_await secondEnumInstance;
        // Read again rather than taken from figure, because the seat may have been emptied during
        // the walk.
        if (GameObject* seated = customer.Get()) TakeTheSeat(*seated);
    } else if (figure && customerState == StateOfTheCustomer::Waiting && waitingTimeLeft > 0.0f) {
        // Reached after part of an order was served: the countdown goes on from the time left, and
        // the order is not built again.
        secondEnumInstance = StartCoroutine(StartWaitingEnum());
    } else if (figure && customerState == StateOfTheCustomer::Leaving) {
        WalkOut(*figure);
    } else if (figure) {
        engine::Log::Error("CustomerCell: Unknown customer state - " + ToString(customerState));
    }
    co_await engine::EndOfFrame{};
}

// The figure has arrived: it sits in the seat and, with its order handed over, starts waiting.
void CustomerCell::TakeTheSeat(GameObject& seated) {
    creationBoxIndex = -1;
    ArrangeTransformSettings(&seated, RootTransform());
    seated.SetAsFirstSibling();
    // The three conditions let the order be built once per customer: the time is negative until
    // the wait begins, and CreateItemsInOrderBox clears the flag.
    if (waitingTimeLeft < 0.0f && isCurrentDataTransferred && currentCustomerData) {
        // Must be set before the items are created, since InstantiateTheItem gives its object back
        // when the state is not Waiting after its frame's wait.
        customerState = StateOfTheCustomer::Waiting;
        waitingTimeLeft = static_cast<float>(customerWaitingTime);
        CreateItemsInOrderBox(*currentCustomerData);
        secondEnumInstance = StartCoroutine(StartWaitingEnum());
    }
}

// The figure walks from the area it came from to the exit its look faces; the seat is free at once.
void CustomerCell::WalkOut(GameObject& figure) {
    GamePlayController* controller = Controller();
    const int count = controller ? static_cast<int>(controller->customerCreationAreas.size()) : 0;
    if (count == 0) {
        engine::Log::Error("CustomerCell: There is no customer creation area; the customer leaves at once");
        // Clears the seat's reference first; the figure is still reachable through the parameter
        // and is released in the next call.
        ResetAfterTheWalk();
        LeaveWalkEnded(&figure);
        return;
    }
    // Taking the seat set the index to -1, so a figure that has sat down gets a random area. It
    // serves only as the parent during the walk; the starting point is the figure's own position.
    if (creationBoxIndex < 0 || creationBoxIndex >= count) creationBoxIndex = engine::Random::Range(0, count);
    const Customer* look = figure.GetComponent<Customer>();
    const int exitIndex = GetCustomerExitIndex(look ? look->direction : Customer::Direction::NONE);
    CustomerCreationArea* parentArea = controller->customerCreationAreas[size_t(creationBoxIndex)].Get();
    CustomerCreationArea* exitArea = exitIndex < count ? controller->customerCreationAreas[size_t(exitIndex)].Get() : nullptr;
    if (parentArea) {
        figure.SetParent(&parentArea->gameObject(), true);
        figure.SetAsFirstSibling();
    }
    const Vector3 from = figure.transform().position();
    const Vector3 to = exitArea ? exitArea->transform().position() : from;
    // The routine holds its own reference to the figure, so the seat can forget it on the next
    // line while it is still walking. The handle is not kept: StopWaiting leaves this walk alone,
    // and only StopAllCoroutines ends it.
    StartCoroutine(MoveTheCustomerThen(engine::Ref<GameObject>(&figure), from, to, &CustomerCell::LeaveWalkEnded));
    ResetAfterTheWalk();
}

engine::Routine CustomerCell::MoveTheCustomer(engine::Ref<GameObject> figureRef, Vector3 from, Vector3 to,
                                              engine::Coroutine* bobbing) {
    GameObject* figure = figureRef.Get();
    if (!figure) co_return;
    const Customer* look = figure->GetComponent<Customer>();
    const float distance = std::fabs(ScreenX(*figure, from) - ScreenX(*figure, to));
    const float width = static_cast<float>(engine::Screen::width());
    // The pace is a fifth of the screen width per second, rounded up to whole seconds, with one
    // hop step per tenth of the width. On a screen 1000 wide, a distance of 750 takes ceil(3.75) =
    // 4 s and 8 steps. With no distance both are 0 and neither loop runs.
    const float walkTime = std::ceil(distance / (width * 0.2f));
    const int bobSteps = static_cast<int>(std::ceil(distance / (width * 0.1f)));
    // Runs beside the walk for the same time and moves only the picture child, so the hops do not
    // disturb the path of the figure itself.
    engine::Coroutine bob = StartCoroutine(StartAnimationOfTheCustomerSprites(
        bobSteps, walkTime, 10.0f, look ? look->customerSpritesTransform : engine::Ref<GameObject>()));
    if (bobbing) *bobbing = bob;
    float elapsed = 0.0f;
    while (elapsed < walkTime) {
        // The figure may disappear between frames, so it is fetched anew each round and the walk
        // ends quietly without it.
        figure = figureRef.Get();
        if (!figure) co_return;
        figure->transform().SetPosition(from + (to - from) * engine::Mathf::Clamp01(elapsed / walkTime));
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
}

engine::Routine CustomerCell::MoveTheCustomerThen(engine::Ref<GameObject> figureRef, Vector3 from, Vector3 to,
                                                  void (CustomerCell::*completion)(GameObject*)) {
    // The completion runs even when the figure vanished on the way. It then receives null, which
    // DeleteTheCustomer accepts, and the seat still gets freed.
    co_await MoveTheCustomer(figureRef, from, to, nullptr);
    (this->*completion)(figureRef.Get());
}

engine::Routine CustomerCell::StartAnimationOfTheCustomerSprites(int stepCount, float time, float jumpAmount,
                                                                 engine::Ref<GameObject> sprites) {
    GameObject* holder = sprites.Get();
    if (!holder) co_return;
    const Vector3 rest = holder->transform().localPosition;
    const Vector3 jump(0.0f, jumpAmount, 0.0f);
    // Each step consists of four phases, and all phases are equally long: 4 s and 8 steps give 4 /
    // 32 = 0.125 s per phase.
    const float interval = time / (4.0f * static_cast<float>(stepCount));
    int n = 0;
    Vector3 start = rest;
    Vector3 end = rest;
    float elapsed = 0.0f;
    while (elapsed < time) {
        holder = sprites.Get();
        if (!holder) co_return;
        // n advances by one phase per frame at most. After a long frame the clamp below holds the
        // pictures at the end of the current phase until n has caught up.
        if (elapsed > interval * static_cast<float>(n + 1)) {
            ++n;
            switch (n % 4) {
                case 1: start = rest + jump, end = rest; break;
                case 2: start = rest, end = rest - jump; break;
                case 3: start = rest - jump, end = rest; break;
                default: start = rest, end = rest + jump; break;
            }
        }
        holder->transform().localPosition =
            start + (end - start) * engine::Mathf::Clamp01((elapsed - interval * static_cast<float>(n)) / interval);
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
}

void CustomerCell::LeaveWalkEnded(GameObject* figure) {
    DeleteTheCustomer(figure);
    CustomerWalkedOut();
}

void CustomerCell::DeleteTheCustomer(GameObject* figure) {
    if (!figure) return;
    if (!engine::ObjectPool::Release(figure)) engine::Destroy(figure);
}

void CustomerCell::CustomerWalkedOut() {
    customerState = StateOfTheCustomer::Left;
    const ::TipCell* tip = tipCell.Get();
    // An active tip keeps the seat in the state Left, so no customer is called to it before
    // ChangeCellAvailabilityFromTip releases it; otherwise the seat is free as soon as the walk
    // ends.
    if (!tip || !tip->isActive) {
        customerState = StateOfTheCustomer::ReadyToCreate;
        MakeRaycast(false);
    }
}

void CustomerCell::ChangeCellAvailabilityFromTip() {
    StopWaiting();
    // While the customer is still walking out the state is Leaving and is left alone;
    // CustomerWalkedOut then settles it at the end of the walk.
    if (customerState != StateOfTheCustomer::Left) return;
    customerState = StateOfTheCustomer::ReadyToCreate;
    MakeRaycast(false);
}

// ---------------------------------------------------------------------------------------------
// The order

void CustomerCell::ShowOrderBox(bool show) {
    // orderBox refers to the drop area, so the object to switch is its parent, which holds the
    // time bar as well.
    GameObject* dropArea = orderBox.Get();
    if (GameObject* box = dropArea ? dropArea->parent() : nullptr) box->SetActive(show);
}

void CustomerCell::CreateItemsInOrderBox(const CustomerData& customerData) {
    ShowOrderBox(true);
    if (GamePlayController* controller = Controller()) controller->ChangeCustomerCount();
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::order_food);
    RemoveCellElements();
    expectedItems.clear();
    // Each item is created by a routine of its own. Entries without types are skipped because that
    // routine reads the first type unchecked.
    for (const ItemData& itemData : customerData.AcceptedItems)
        if (!itemData.NewItemTypesEnum.empty()) StartCoroutine(InstantiateTheItem(itemData, orderBox));
    isCurrentDataTransferred = false;
}

// The item data is taken by value: the routine goes on after a frame, and by then
// ResetBeforeTheWalk may have discarded the order it came from.
engine::Routine CustomerCell::InstantiateTheItem(ItemData itemData, engine::Ref<GameObject> parentTransform) {
    const FoodTypeData type = itemData.NewItemTypesEnum[0];
    GamePlayController* controller = Controller();
    engine::Ref<GameObject> spawned = controller ? controller->SpawnNewItem(type) : nullptr;
    co_await engine::EndOfFrame{};
    // Both the object and the controller are fetched after the wait, as either may have gone in
    // the meantime.
    GameObject* root = spawned.Get();
    controller = Controller();
    if (!root) {
        engine::Log::Error(engine::Format(
            "CustomerCell: Order cannot be created. Created item ( \"{0}\" ) does not have pool. Level: Map{1}_Level{2} ",
            type.ToString(), controller ? controller->mapID : 0, controller ? controller->lastPlayedLevelID : -1));
        co_return;
    }
    DragAndDropItem* item = DragAndDropItem::GetMainItem(root);
    if (!item || customerState != StateOfTheCustomer::Waiting) {
        // No item to show, or the customer has already gone: the object goes back to its pool.
        if (!item) engine::Log::Error("CustomerCell: The order item " + root->name + " has no item component");
        if (!engine::ObjectPool::Release(root)) engine::Destroy(root);
        co_return;
    }
    item->CreatedInCustomerOrderJobs();
    ArrangeTransformSettings(root, parentTransform.Get());
    item->SetScaleToCustomerRatio();
    expectedItems.emplace_back(item);
    // The first type is the item itself; the ones after it are what lies on its plate.
    PlaceInPlateObjects(root->GetComponentInChildren<PlateCell>(), &itemData, itemData.NewItemTypesEnum);
    item->MakeRaycast(false);
}

// Fills an order item's plate with its extras, leaving out those that are not unlocked, have no
// place on the plate or cannot be spawned. An extra that fails is skipped and the others still go
// on.
void CustomerCell::PlaceInPlateObjects(PlateCell* plateCell, const ItemData* itemData,
                                       const std::vector<FoodTypeData>& types) {
    if (!plateCell) return;
    GamePlayController* controller = Controller();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    for (size_t i = 1; i < types.size(); ++i) {
        const FoodTypeData type = types[i];
        int unlockLevel = 0;
        if (data) {
            const auto row = data->levelBasedUpgradeMap.find(type);
            if (row != data->levelBasedUpgradeMap.end() && row->second) {
                // A negative value keeps the extra out of orders altogether; a type without a row
                // has unlock level 0.
                if (row->second->itemValue < 0) continue;
                unlockLevel = row->second->itemValue;
            }
        }
        // With a lastPlayedLevelID of 4, an extra unlocked at 5 is shown and one unlocked at 6 is
        // left out.
        if (controller && unlockLevel > controller->lastPlayedLevelID + 1) continue;
        ::LocationHolderManager* slots = plateCell->LocationHolderManager();
        // Asked before spawning, so no object is taken from the pool for an extra that has no
        // place.
        if (!slots || !slots->GetLocationHolderForFoodType(type, true)) continue;
        GameObject* spawned = controller ? controller->SpawnNewItem(type) : nullptr;
        if (!spawned) {
            engine::Log::Error("CustomerCell: Order created without this type. Created item ( " + type.ToString() +
                               " ) does not have pool");
            continue;
        }
        DragAndDropItem* item = spawned->GetComponentInChildren<DragAndDropItem>();
        if (!item) {
            engine::Log::Error("CustomerCell: The order item " + spawned->name + " has no item component");
            if (!engine::ObjectPool::Release(spawned)) engine::Destroy(spawned);
            continue;
        }
        item->CreatedInCustomerOrderJobs();
        if (!plateCell->PlaceTheItem(item, false)) {
            // Left unplaced it would lie outside the kitchen; it goes back to its pool.
            item->RemoveTheItem();
            continue;
        }
        // An extra may carry a plate of its own, filled from its matching group. That inner call
        // passes no item data, so the nesting stops after one level.
        if (itemData) {
            const int group = itemData->SearchItemInExtas(type);
            if (group >= 0 && group < static_cast<int>(itemData->ExtraItemTypeGroups.size()) &&
                itemData->ExtraItemTypeGroups[size_t(group)])
                PlaceInPlateObjects(spawned->GetComponentInChildren<PlateCell>(), nullptr,
                                    itemData->ExtraItemTypeGroups[size_t(group)]->ItemTypesList);
        }
    }
    if (!plateCell->ShowItemsOnCustomer) plateCell->HidePlacedItems();
    plateCell->MakeRaycast(false);
}

void CustomerCell::RemoveCellElements() {
    // Works on a copy, so that a change to expectedItems during a removal cannot upset the loop.
    // The list itself is not emptied here; the callers clear it afterwards.
    const std::vector<engine::Ref<DragAndDropItem>> items = expectedItems;
    for (const auto& entry : items)
        if (DragAndDropItem* item = entry.Get()) item->RemoveTheItem();
}

// ---------------------------------------------------------------------------------------------
// Patience

void CustomerCell::RefreshTimeBar() {
    if (::TimeBar* bar = timeBar.Get()) bar->SetTime(waitingTimeLeft, static_cast<float>(customerWaitingTime));
}

engine::Routine CustomerCell::StartWaitingEnum() {
    RefreshTimeBar();
    // Patience does not run during the tutorial, which is checked every 0.1 s. Once the countdown
    // below has begun, it is not checked again.
    while (GamePlayController* controller = Controller()) {
        if (!controller->IsTutorialActive()) break;
        co_await engine::WaitForSeconds(0.1f);
    }
    const float full = static_cast<float>(customerWaitingTime);
    // The wait has three stages: with 40 s in all, mood 1 appears at 20 s, mood 2 at 10 s, and the
    // customer leaves at 0. A countdown resumed with 15 s left passes over the first loop and
    // shows mood 1 at once.
    while (waitingTimeLeft > full * 0.5f) {
        co_await engine::WaitForSeconds(0.1f);
        waitingTimeLeft -= 0.1f;
        RefreshTimeBar();
    }
    if (Customer* figure = Figure()) figure->ActivateTheMood(1);
    while (waitingTimeLeft > full * 0.25f) {
        co_await engine::WaitForSeconds(0.1f);
        waitingTimeLeft -= 0.1f;
        RefreshTimeBar();
    }
    if (Customer* figure = Figure()) figure->ActivateTheMood(2);
    while (waitingTimeLeft > 0.0f) {
        co_await engine::WaitForSeconds(0.1f);
        RefreshTimeBar();
        waitingTimeLeft -= 0.1f;
    }
    // This call reaches StopWaiting, which stops the very routine it is made from, so it has to
    // remain the last step.
    WalkCustomerOutOfTheScene();
}

void CustomerCell::IncreaseCustomerWaitingTime() {
    const float full = static_cast<float>(customerWaitingTime);
    // Each served item gives back a quarter of the full time, up to the full time. Of 40 s, 12 s
    // left become 22 s and bring back mood 0; 5 s become 15 s, which is mood 1.
    waitingTimeLeft = std::min(full, waitingTimeLeft + full * 0.25f);
    Customer* figure = Figure();
    if (!figure) return;
    if (waitingTimeLeft > full * 0.5f) figure->ActivateTheMood(0);
    else if (waitingTimeLeft > full * 0.25f) figure->ActivateTheMood(1);
}

// ---------------------------------------------------------------------------------------------
// Serving

DragAndDropItem* CustomerCell::FirstEqualOrderItem(DragAndDropItem* draggedItem) const {
    // The order item does the comparing, so its own kind of equality applies. Of two equal items,
    // the one added first is served first.
    for (const auto& entry : expectedItems)
        if (DragAndDropItem* item = entry.Get(); item && item->Equals(draggedItem)) return item;
    return nullptr;
}

// Serves the dragged item against the order. A return of false means it was refused, with the
// order, the earnings and the waiting time unchanged.
bool CustomerCell::PlaceItemForCells(DragAndDropItem* draggedItem) {
    if (!DragAndDropItem::attachedCell || !draggedItem || GetExpectedItems().empty()) {
        engine::Log::Error("CustomerCell: CellType is unlimitedsource or, Dragged item or customerdata-itemdata is null");
        return false;
    }
    DragAndDropItem* match = FirstEqualOrderItem(draggedItem);
    if (!match) return false;

    match->RemoveTheItem();
    expectedItems.erase(std::find(expectedItems.begin(), expectedItems.end(), match));
    // The price goes to the tip spot before the customer can leave, since
    // WalkCustomerOutOfTheScene gives a tip only when earnings are above zero.
    if (::TipCell* tip = tipCell.Get()) tip->inGameEarnings += draggedItem->GetPriceOfTheItem();
    IncreaseCustomerWaitingTime();
    ReportTutorialEvent(TutorialEvent::ItemDropped, draggedItem->RootTransform(), RootTransform());

    // The types are gathered while the dragged item still exists, as AcceptTheDraggedItem removes
    // it at the end. A main item with two extras on its plate gives three entries, the main one
    // first.
    std::vector<FoodTypeData> served{draggedItem->CurrentTypeID()};
    if (PlateCell* plate = PlateOf(draggedItem->RootTransform()))
        for (DragAndDropItem* placed : plate->GetPlacedItems()) served.push_back(placed->CurrentTypeID());
    GoalReports::OnItemsServed.Invoke(served);

    if (GetExpectedItems().empty()) {
        for (engine::Coroutine* routine : {&enumInstance, &secondEnumInstance}) {
            if (*routine) StopCoroutine(*routine);
            *routine = engine::Coroutine();
        }
        // Counted only when the order is complete; a customer who runs out of patience does not
        // add to it.
        if (GamePlayController* controller = Controller()) controller->customersServed += 1;
        WalkCustomerOutOfTheScene();
    } else {
        // Restarts the countdown from its first stage, so that the moods follow the time just
        // gained instead of the stage the old routine had reached.
        StartWaiting();
    }
    AcceptTheDraggedItem(draggedItem);
    return true;
}

void CustomerCell::AcceptTheDraggedItem(DragAndDropItem* draggedItem) {
    DragAndDropItem::isDropped = true;
    draggedItem->EndDragJob();
    draggedItem->RemoveTheItem();
}

void CustomerCell::OnPointerEnterScaleJobs() {
    // Uses the same match as serving does, so the picture that grows is the one a drop would take
    // off the order.
    DragAndDropItem* match = FirstEqualOrderItem(DragAndDropItem::draggedItem.Get());
    if (!match) return;
    match->MultiplyScale(1.1f);
    scaledItem = match;
}

// ---------------------------------------------------------------------------------------------
// Leaving and the tip

void CustomerCell::WalkCustomerOutOfTheScene() {
    // A customer who leaves with only part of the order served still pays for that part.
    if (const ::TipCell* tip = tipCell.Get(); tip && tip->inGameEarnings > 0) {
        GiveTheTip();
        ShowOrderBox(false);
    }
    // The tip and the sound both depend on waitingTimeLeft, so they come before
    // ResetBeforeTheWalk, which sets it to -1.
    PlayCustomerLeaveSound();
    ResetBeforeTheWalk();
    // The reset has cleared the order but kept the figure, which is needed for the walk out.
    if (customer) {
        customerState = StateOfTheCustomer::Leaving;
        StartWaiting();
    }
}

void CustomerCell::GiveTheTip() {
    ::TipCell* tip = tipCell.Get();
    if (!tip) return;
    const float full = static_cast<float>(customerWaitingTime);
    // With 40 s in all, more than 30 s left gives tier 2, more than 20 s gives tier 1 and the rest
    // tier 0. The quarter gained with the last item counts: 22 s before serving it become 32 s,
    // which is tier 2.
    const int tier = waitingTimeLeft > full * 0.75f ? 2 : waitingTimeLeft > full * 0.5f ? 1 : 0;
    tip->SetPriceAndActivate(tier);
}

void CustomerCell::PlayCustomerLeaveSound() {
    const Customer* figure = Figure();
    SoundManagerWwise* sound = SoundManagerWwise::Instance.Get();
    if (!figure || !sound) return;
    const float full = static_cast<float>(customerWaitingTime);
    sound->SwitchTheGender(ToString(figure->customerType));
    // Uses the same limits as the moods, so the parting sound suits the mood; a customer whose
    // time has run out gets status 2.
    sound->SwitchTheStatus(waitingTimeLeft > full * 0.5f ? 0 : waitingTimeLeft > full * 0.25f ? 1 : 2);
    sound->PlayEvent(SoundManagerWwise::play_human_reaction);
}

// ---------------------------------------------------------------------------------------------
// Resets

void CustomerCell::ResetBeforeTheWalk() {
    ShowOrderBox(false);
    currentCustomerData.reset();
    waitingTimeLeft = -1.0f;
    isCurrentDataTransferred = false;
    // Has to come before the clear, since it finds the items to remove through expectedItems.
    RemoveCellElements();
    expectedItems.clear();
    StopWaiting();
}

void CustomerCell::ResetAfterTheWalk() {
    // A prefab index of -1 means that no figure was drawn, so there is nothing to give back.
    // Calling this twice does no harm, as the first call sets it to -1.
    if (GamePlayController* controller = Controller(); controller && customerPrefabIndex >= 0) {
        std::vector<int>& used = controller->usedPrefabIndexes;
        if (auto it = std::find(used.begin(), used.end(), customerPrefabIndex); it != used.end()) used.erase(it);
    }
    customerPrefabIndex = -1;
    customer = nullptr;
    creationBoxIndex = -1;
}

// Empties the seat at once, without a walk. The figure is not released here: the seat only lets go
// of it, and on a level reset the figure removes itself through its own handler of the same event.
void CustomerCell::ResetTheCellDirectly() {
    ResetBeforeTheWalk();
    ResetAfterTheWalk();
    customerState = StateOfTheCustomer::ReadyToCreate;
    // Also ends routines whose handles are not kept, such as a walk out or the creation of order
    // items.
    StopAllCoroutines();
}

// ---------------------------------------------------------------------------------------------
// Tutorial gating

void CustomerCell::StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) {
    // this-> is needed because the parameter hides the field. Stations of another kind are closed
    // while the step is on and opened again when it is over.
    if (slotType != this->slotType) {
        MakeRaycast(!condition);
        return;
    }
    // A seat takes part when its customer is just coming in, or when a waiting customer's order
    // includes the food in question; in other states it stays closed to the pointer.
    bool target = customerState == StateOfTheCustomer::Entrance;
    if (customerState == StateOfTheCustomer::Waiting)
        for (DragAndDropItem* item : GetExpectedItems()) target = target || item->initialFoodTypeID == foodType;
    MakeRaycast(target);
    if (!target) return;
    if (GamePlayController* controller = Controller())
        if (ITutorialManager* manager = controller->tutorialManager.Get())
            manager->tutorializedObjects.push_back(RootTransform());
}
