#pragma once
// A marker by which code finds the content rectangle of a scroll view.
#include "engine/core/Component.h"

class ContentPanel : public engine::Component {};
