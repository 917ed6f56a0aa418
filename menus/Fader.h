#pragma once
// A scene's opening fade: the colour overlay on its own object clears over 1 s from the
// scene's second frame, then the overlay hides itself.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
}

class Fader : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.0f;

    engine::Ref<engine::Image> faderImage;
    engine::Color fadeColor;

    void Start() override;

private:
    engine::Routine FadeIn();
};
