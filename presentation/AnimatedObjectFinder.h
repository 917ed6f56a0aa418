#pragma once
// A marker by which code finds the object a pouring station animates.
#include "engine/core/Component.h"

class AnimatedObjectFinder : public engine::Component {};
