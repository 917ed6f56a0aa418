#pragma once
// Marks one tip picture under a tip station; its place among its siblings is the tip tier.
#include "engine/core/Component.h"

class Tip : public engine::Component {};
