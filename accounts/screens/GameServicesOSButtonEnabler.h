#pragma once
// The login menu's choice of OS game-services button: the game-services group is shown and the
// other platform's group hidden when the component wakes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameServicesOSButtonEnabler : public engine::Component {
public:
    engine::Ref<engine::GameObject> GooglePlayServicesParent;
    engine::Ref<engine::GameObject> GameCenterParent;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
};
