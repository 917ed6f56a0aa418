#pragma once
// Marks one machine place of a slot group; its direct children are the machine's "Lock" and
// unlocked looks.
#include "engine/core/Component.h"

class Slot : public engine::Component {};
