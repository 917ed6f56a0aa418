#pragma once
// A marker for interface objects that a tutorial points at; it has no behaviour.
#include "engine/core/Component.h"

class TutorializedUIObject : public engine::Component {};
