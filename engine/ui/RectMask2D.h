#pragma once
// Clips drawing and hit-tests of everything below its object to its rectangle (nested
// canvases included), with no graphic of its own.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D final : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(kClipper) {}
};

}  // namespace engine
