#pragma once
// The easing curves of the tween runner.

namespace SimpleTween {

enum class Easing : int {
    EaseLinear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    EaseInBack = 4,
    EaseOutBack = 5,
    EaseKick = 6,
};

}  // namespace SimpleTween
