#pragma once
// A marker by which code finds the canvas for dragged items.
#include "engine/core/Component.h"

class CanvasFinder : public engine::Component {};
