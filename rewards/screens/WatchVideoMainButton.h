#pragma once
// The main-menu entry of the video ladder, with the badge "1" while a step is open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"

class WatchVideoMainButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> notificationParentObject;

    void SetNotification(const engine::DateTime& activationDate);

    void Awake() override;
};
