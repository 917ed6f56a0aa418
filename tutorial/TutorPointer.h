#pragma once
// The pointing hand of the tutorial presenter: a blinking image on a tap target, a still one
// while it strokes from one spot to another.
#include "presentation/SpriteAnimator.h"

class TutorPointer : public SpriteAnimator {};
