#pragma once
// Marks a social button of the settings pop-up.
#include "engine/core/Component.h"

class SocialMediaButton : public engine::Component {};
