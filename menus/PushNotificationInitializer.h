#pragma once
// Stands on the boot scene where the push notifications start; they have no part in this
// game, so it does nothing.
#include "engine/core/Component.h"

class PushNotificationInitializer : public engine::Component {};
