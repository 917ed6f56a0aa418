#pragma once
// An endless frame-by-frame picture loop on an image of a preparing machine; it runs on real
// time, so it goes on while the game is paused.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

class LavasAnimator : public engine::Component {
public:
    std::vector<engine::Sprite> rollFrames;
    float frameRate = 0.0f;

    void Configure(const engine::FieldReader& fields) override;

    void StartSpriteAnimation();
    void StopSpriteAnimation();
    // The first frame, shown.
    void SetToInitial();

private:
    engine::Routine AnimateRoll();
    engine::Image* OwnImage() const;
};
