/*
 * Lists each started area with the level controller and sends the figures below it away when the
 * game ends or is quit. Both events are static and are joined even without a controller, so
 * OnDestroy must undo exactly what Start joined.
 */
#include "kitchen/CustomerCreationArea.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/Customer.h"
#include "kitchen/GamePlayController.h"

REGISTER_COMPONENT(CustomerCreationArea);

void CustomerCreationArea::Start() {
    // Without a controller the area is simply not listed.
    if (GamePlayController* controller = GamePlayController::Instance.Get())
        controller->customerCreationAreas.emplace_back(this);
    GamePlayController::OnEndOfGame += engine::Bind(this, &CustomerCreationArea::DeleteCustomers);
    GamePlayController::OnGameQuit += engine::Bind(this, &CustomerCreationArea::DeleteCustomers);
}

void CustomerCreationArea::OnDestroy() {
    GamePlayController::OnEndOfGame -= engine::Bind(this, &CustomerCreationArea::DeleteCustomers);
    GamePlayController::OnGameQuit -= engine::Bind(this, &CustomerCreationArea::DeleteCustomers);
}

void CustomerCreationArea::DeleteCustomers() {
    for (Customer* customer : GetComponentsInChildren<Customer>()) customer->RemoveTheItem();
}
