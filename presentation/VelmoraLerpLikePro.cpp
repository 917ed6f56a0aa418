/*
 * Turns the elapsed share of overTime into a factor from 0 to 1 and passes the blended value to
 * the action until the time is up. Over ends the loop and Progress gives the factor, both from a
 * start time held in the routine. After the loop the exact end value is handed over. The overloads
 * with a callback await their plain counterpart and then call it. An empty action or callback is
 * skipped while the timing runs on unchanged.
 */
#include "presentation/VelmoraLerpLikePro.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Time.h"
#include "engine/util/Mathf.h"

using engine::NextFrame;
using engine::Routine;
using engine::Time;
using engine::Vector3;

namespace {

// Needs an overTime above 0. The loops test Over first, which is already true in the starting
// frame when overTime is 0, so this division is not reached then.
float Progress(float startTime, float overTime) {
    return engine::Mathf::Clamp01((Time::time() - startTime) / overTime);
}

bool Over(float startTime, float overTime) { return Time::time() >= startTime + overTime; }

Vector3 Blend(Vector3 start, Vector3 end, float s) {
    return Vector3(start.x + (end.x - start.x) * s, start.y + (end.y - start.y) * s, start.z + (end.z - start.z) * s);
}

// A falling channel has a negative difference: 200 to 100 at 0.25 gives 200 - 25 = 175. Going from
// 0 to 255 at 0.5 gives 127, not 128.
uint8_t BlendChannel(uint8_t start, uint8_t end, float s) {
    return static_cast<uint8_t>(float(start) + (float(end) - float(start)) * s);  // truncated
}

}  // namespace

Routine VelmoraLerpLikePro::Delay(float delaySeconds) { co_await engine::WaitForSeconds(delaySeconds); }

Routine VelmoraLerpLikePro::LerpIEnumerator(float overTime, float startValue, float endValue,
                                            std::function<void(float)> action, float delaySeconds) {
    co_await Delay(delaySeconds);
    // Taken after the wait, so the delay does not use up part of overTime.
    const float startTime = Time::time();
    while (!Over(startTime, overTime)) {
        const float s = Progress(startTime, overTime);
        if (action) action(startValue + (endValue - startValue) * s);
        co_await engine::EndOfFrame{};
    }
    // The loop stops short of the end, so it is set here. With overTime 1 and frames at 0, 0.4,
    // 0.8 and 1.2 seconds, the factors are 0, 0.4 and 0.8, and the last frame delivers endValue.
    if (action) action(endValue);
}

Routine VelmoraLerpLikePro::LerpIEnumerator(float overTime, float startValue, float endValue,
                                            std::function<void(float)> action, Callback callback,
                                            float delaySeconds) {
    co_await Delay(delaySeconds);
    // The delay has already been waited out, so 0 is passed on. That inner wait still lasts until
    // the next frame, so this overload starts slightly later than the one without a callback.
    co_await LerpIEnumerator(overTime, startValue, endValue, std::move(action), 0.0f);
    if (callback) callback();
}

Routine VelmoraLerpLikePro::LerpIEnumerator(float overTime, Vector3 startValue, Vector3 endValue,
                                            std::function<void(Vector3)> action) {
    const float startTime = Time::time();
    while (!Over(startTime, overTime)) {
        if (action) action(Blend(startValue, endValue, Progress(startTime, overTime)));
        co_await NextFrame{};
    }
    if (action) action(endValue);
}

Routine VelmoraLerpLikePro::LerpIEnumerator(float overTime, Vector3 startValue, Vector3 endValue,
                                            std::function<void(Vector3)> action, Callback callback) {
    // The callback follows the end value. If the routine is stopped during this wait, neither of
    // them is delivered.
    co_await LerpIEnumerator(overTime, startValue, endValue, std::move(action));
    if (callback) callback();
}

Routine VelmoraLerpLikePro::LerpIEnumerator(float overTime, Color32 startValue, Color32 endValue,
                                            std::function<void(Color32)> action) {
    const float startTime = Time::time();
    while (!Over(startTime, overTime)) {
        const float s = Progress(startTime, overTime);
        if (action)
            action(Color32(BlendChannel(startValue.r, endValue.r, s), BlendChannel(startValue.g, endValue.g, s),
                           BlendChannel(startValue.b, endValue.b, s), BlendChannel(startValue.a, endValue.a, s)));
        co_await NextFrame{};
    }
    if (action) action(endValue);
}

Routine VelmoraLerpLikePro::LerpIEnumerator(float overTime, Color32 startValue, Color32 endValue,
                                            std::function<void(Color32)> action, Callback callback) {
    co_await LerpIEnumerator(overTime, startValue, endValue, std::move(action));
    if (callback) callback();
}

Routine VelmoraLerpLikePro::LerpIEnumerator(float overTime, Orientation sourceOrientation, Vector3 rotationAmount,
                                            std::function<void(Orientation)> action) {
    // The angles pass through Euler first, so the blend starts from the form Euler gives them. It
    // then blends angles, not orientations: from 90 with an amount of 360 it runs to 450 and
    // stands at 270 halfway.
    const Vector3 startAngles = Orientation::Euler(sourceOrientation.eulerAngles).eulerAngles;
    const Vector3 endAngles = startAngles + rotationAmount;  // not wrapped: 360 is a full turn
    const float startTime = Time::time();
    while (!Over(startTime, overTime)) {
        if (action) action(Orientation::Euler(Blend(startAngles, endAngles, Progress(startTime, overTime))));
        co_await NextFrame{};
    }
    if (action) action(Orientation::Euler(endAngles));
}

Routine VelmoraLerpLikePro::LerpIEnumerator(float overTime, Orientation sourceOrientation, Vector3 rotationAmount,
                                            std::function<void(Orientation)> action, Callback callback) {
    co_await LerpIEnumerator(overTime, sourceOrientation, rotationAmount, std::move(action));
    if (callback) callback();
}
