#pragma once
// Marks a cooking station that waits until the plate carried by its item is complete before
// it starts preparing.
#include "engine/core/Component.h"

class DelayedPreparationCell : public engine::Component {};
