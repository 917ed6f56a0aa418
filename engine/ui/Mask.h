#pragma once
// Clips drawing and hit-tests of everything below its object to its rectangle (nested
// canvases included; hit-tests of its own graphic too). showMaskGraphic false hides the
// mask's own graphic but keeps the clip. Drawing is clipped to the rectangle's screen bounds.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask final : public UIBehaviour {
public:
    Mask() : UIBehaviour(kClipper) {}

    bool showMaskGraphic = true;

    bool HidesOwnGraphic() const override { return !showMaskGraphic; }

    void Configure(const FieldReader& fields) override;
};

}  // namespace engine
