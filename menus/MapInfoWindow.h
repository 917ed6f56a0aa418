#pragma once
// A marker on each window of the map panel ("InfoPopup", "BuyPopup", "ConstructionPopup").
#include "engine/core/Component.h"

class MapInfoWindow : public engine::Component {};
