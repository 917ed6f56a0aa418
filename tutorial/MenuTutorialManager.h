#pragma once
// A marker for scene objects of the menus' tutorial; it has no behaviour.
#include "engine/core/Component.h"

class MenuTutorialManager : public engine::Component {};
