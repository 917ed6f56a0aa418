#pragma once
// The garbage can's penalty: "-" and the amount, in white, rising 120 units and fading out.
#include "presentation/FloatingTextAnim.h"

class TrashTextAnim : public FloatingTextAnim {};
