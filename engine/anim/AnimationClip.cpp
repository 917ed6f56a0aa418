/*
 * Samples the keyed tracks of a clip at a moment: numeric tracks are blended between neighbouring
 * keys, sprite names are stepped. A track without keys yields an empty value.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

namespace {

template <class T>
std::optional<T> Blend(const std::vector<AnimationClip::Key<T>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (time < b.time) {
            // Here a.time <= time < b.time, so the divisor is above 0 even with two keys at one
            // time. Keys 10 at 1 s and 20 at 3 s give 12.5 at 1.5 s (u = 0.25).
            float u = (time - a.time) / (b.time - a.time);
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

std::optional<std::string> Step(const std::vector<AnimationClip::Key<std::string>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    // Before the first key's time its sprite already shows.
    const std::string* shown = &keys.front().value;
    for (const auto& k : keys) {
        if (k.time > time) break;
        shown = &k.value;
    }
    return *shown;
}

}  // namespace

bool AnimationClip::HasKeys() const {
    return !position.empty() || !scale.empty() || !rotation.empty() || !alpha.empty() || !sprite.empty();
}

AnimationClip::Pose AnimationClip::Sample(float time) const {
    Pose pose;
    pose.position = Blend(position, time);
    pose.scale = Blend(scale, time);
    pose.rotation = Blend(rotation, time);
    pose.alpha = Blend(alpha, time);
    pose.sprite = Step(sprite, time);
    return pose;
}

}  // namespace engine
