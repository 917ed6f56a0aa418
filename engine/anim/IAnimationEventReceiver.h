#pragma once
// Implemented by components that react to the animation events of the Animator on their own
// object. Every such component, enabled or not, receives every event and picks by
// event.functionName; an event with no receiver on the object is logged.
#include "engine/anim/AnimationEvent.h"

namespace engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
