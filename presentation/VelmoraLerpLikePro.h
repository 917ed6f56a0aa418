#pragma once
// Resumable routines that move a value linearly from a start to an end over a time of the
// game clock and hand each new value to the caller's action, once per frame. The caller
// runs them on one of its own components, so they stop with that component's object.
#include <functional>

#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "presentation/Color32.h"
#include "presentation/Orientation.h"

class VelmoraLerpLikePro {
public:
    using Callback = std::function<void()>;

    // Floats wait delaySeconds first and step at the end of each frame.
    static engine::Routine LerpIEnumerator(float overTime, float startValue, float endValue,
                                           std::function<void(float)> action, Callback callback,
                                           float delaySeconds);
    static engine::Routine LerpIEnumerator(float overTime, float startValue, float endValue,
                                           std::function<void(float)> action, float delaySeconds);

    // Vectors, colours and rotations step every frame from the frame they start in.
    static engine::Routine LerpIEnumerator(float overTime, engine::Vector3 startValue, engine::Vector3 endValue,
                                           std::function<void(engine::Vector3)> action, Callback callback);
    static engine::Routine LerpIEnumerator(float overTime, engine::Vector3 startValue, engine::Vector3 endValue,
                                           std::function<void(engine::Vector3)> action);
    static engine::Routine LerpIEnumerator(float overTime, Color32 startValue, Color32 endValue,
                                           std::function<void(Color32)> action, Callback callback);
    static engine::Routine LerpIEnumerator(float overTime, Color32 startValue, Color32 endValue,
                                           std::function<void(Color32)> action);
    // Turns from sourceOrientation by rotationAmount degrees per axis (360 is a full turn).
    static engine::Routine LerpIEnumerator(float overTime, Orientation sourceOrientation,
                                           engine::Vector3 rotationAmount, std::function<void(Orientation)> action,
                                           Callback callback);
    static engine::Routine LerpIEnumerator(float overTime, Orientation sourceOrientation,
                                           engine::Vector3 rotationAmount, std::function<void(Orientation)> action);

    // One wait of delaySeconds on the game clock (0 lasts until the next frame).
    static engine::Routine Delay(float delaySeconds);
};
