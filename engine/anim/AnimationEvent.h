#pragma once
// A named call at a moment of a clip, with its authored arguments; delivered to the
// components of the animated object (IAnimationEventReceiver).
#include <string>

namespace engine {

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

}  // namespace engine
