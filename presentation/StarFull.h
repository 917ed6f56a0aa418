#pragma once
// A marker by which code finds one star image of a star widget; its parent is the star's holder.
#include "engine/core/Component.h"

class StarFull : public engine::Component {};
