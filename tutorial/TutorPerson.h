#pragma once
// The talking figure of the tutorial presenter; the first text below it carries what it says.
#include "engine/core/Component.h"

class TutorPerson : public engine::Component {};
