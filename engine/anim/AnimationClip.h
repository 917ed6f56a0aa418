#pragma once
// A clip of an AnimatorController: its length, whether it loops, its events and a few keyed
// properties of the animated object (local position, scale, z rotation, alpha, sprite).
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Vector3.h"

namespace engine {

struct AnimationClip {
    template <class T>
    struct Key {
        float time = 0.0f;
        T value{};
    };

    // The properties a clip gives at one moment; those it does not animate stay empty.
    struct Pose {
        std::optional<Vector3> position;
        std::optional<Vector3> scale;
        std::optional<float> rotation;
        std::optional<float> alpha;
        std::optional<std::string> sprite;
    };

    std::string name;
    float length = 1.0f;  // seconds, above 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time
    // Keys by time. Numbers are blended linearly between keys; a sprite holds until the next key.
    std::vector<Key<Vector3>> position;
    std::vector<Key<Vector3>> scale;
    std::vector<Key<float>> rotation;
    std::vector<Key<float>> alpha;
    std::vector<Key<std::string>> sprite;

    bool HasKeys() const;
    // The pose at a time of the clip (held at the first and last keys outside them).
    Pose Sample(float time) const;
};

}  // namespace engine
