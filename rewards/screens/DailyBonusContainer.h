#pragma once
// Marks the parent of the daily bonus tiles.
#include "engine/core/Component.h"

class DailyBonusContainer : public engine::Component {};
