#pragma once
// A marker by which code finds one bar of a star histogram.
#include "engine/core/Component.h"

class StarBar : public engine::Component {};
