#pragma once
// A graphic that draws nothing and only catches hit-tests (a full-screen touch blocker, an
// invisible tap area).
#include "engine/ui/Graphic.h"

namespace engine {

class RaycastBlocker final : public Graphic {
public:
    DrawKind drawKind() const override { return DrawKind::None; }
};

}  // namespace engine
