#pragma once
// A marker by which code finds a text row of the upgrade information box.
#include "engine/core/Component.h"

class UpgradeInfoText : public engine::Component {};
