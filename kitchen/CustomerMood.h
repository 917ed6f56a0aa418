#pragma once
// Marks one mood picture of a customer figure; its place among the figure's moods is the
// mood number.
#include "engine/core/Component.h"

class CustomerMood : public engine::Component {};
