#pragma once
// A marker by which code finds a header row of the upgrade information box.
#include "engine/core/Component.h"

class UpgradeInfoHeader : public engine::Component {};
