#pragma once
// A snapshot of the state a layer of an Animator plays.
#include <string>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    // Loops so far plus the fraction of the current one: 0.5 halfway through the first pass,
    // 2.25 a quarter into the third. Keeps growing after a clip that does not loop has ended.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of the state's clip
    float speed = 1.0f;   // the state's authored speed
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(const std::string& stateName) const { return name == stateName; }
};

}  // namespace engine
