#pragma once
// What the clips of an Animator set for drawing, beyond the transform: the renderer reads it
// from Animator::animatedProperties(). An empty value leaves the drawn one unchanged.
#include <optional>
#include <string>

namespace engine {

struct AnimatedProperties {
    std::optional<float> alpha;        // replaces the drawn colour's alpha
    std::optional<std::string> sprite;  // replaces the drawn sprite, by catalogue name
};

}  // namespace engine
