#pragma once
// An off-screen point where customers appear and to which they walk when leaving. The areas
// register with the level controller in the order they are started.
#include "engine/core/Component.h"

class CustomerCreationArea : public engine::Component {
public:
    // Every active figure on and below the area goes back to its pool.
    void DeleteCustomers();

    void Start() override;
    void OnDestroy() override;
};
