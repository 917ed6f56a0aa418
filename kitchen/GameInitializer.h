#pragma once
// An empty initialiser placed in the level scenes.
#include "engine/core/Component.h"

class GameInitializer : public engine::Component {};
