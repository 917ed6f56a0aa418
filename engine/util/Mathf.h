#pragma once
// Small float helpers shared by the runtime and the game.

namespace engine::Mathf {

// The value held to 0..1; a value that is not a number gives 0.
inline float Clamp01(float value) {
    if (!(value > 0.0f)) return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

}  // namespace engine::Mathf
