/*
 * A coroutine places the object each frame between a source point and endPoint, in proportion to
 * the game time elapsed. Awake works out the points once from the sizes at that moment, so later
 * layout changes are not followed. On arrival the coroutine changes source, duration and start
 * time, and the next pass begins.
 */
#include "presentation/ObjectSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"

REGISTER_COMPONENT(ObjectSlider);

using engine::Vector3;

namespace {
constexpr const char* kLoop = "MoveObject";
constexpr float kFirstPass = 10.0f;
constexpr float kLaterPass = 20.0f;
constexpr float kBeyondTheEdge = 320.0f;

float SquaredDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void ObjectSlider::Configure(const engine::FieldReader& fields) {
    if (engine::GameObject* go = fields.ReadObject("slidingObject")) slidingObject = engine::RectTransform::Of(*go);
}

void ObjectSlider::Awake() {
    initialStartPoint = Vector3::zero();
    if (!slidingObject) {
        engine::Log::Error("ObjectSlider: " + gameObject().name + " has no sliding object");
        return;
    }
    const float ownWidth = engine::RectTransform::Ensure(gameObject()).rect().width;
    const float slidingZ = slidingObject->transform().position().z;
    secondStartPoint = Vector3(transform().position().x + ownWidth, 0.0f, slidingZ);
    // With anchorMin.x 0 and a width of 400 the end lies at x = 0 - (400 + 320) = -720.
    endPoint = Vector3(slidingObject->anchorMin.x - (slidingObject->rect().width + kBeyondTheEdge), 0.0f, slidingZ);
}

void ObjectSlider::OnEnable() {
    if (slidingObject) StartCoroutine(kLoop, MoveObject());
}

void ObjectSlider::OnDisable() {
    StopCoroutine(kLoop);
    if (slidingObject) slidingObject->transform().localPosition = initialStartPoint;
    // Goes with the position reset above: the next enabling begins again with the first pass.
    firstRound = true;
}

engine::Routine ObjectSlider::MoveObject() {
    Vector3 source = initialStartPoint;
    float time = kFirstPass;
    float startTime = engine::Time::time();
    while (slidingObject) {
        engine::WatchedVector3& position = slidingObject->transform().localPosition;
        // Both sides are squared, so a distance below 0.00001 counts as arrival.
        if (SquaredDistance(position, endPoint) >= 1e-10f) {
            // Clamped so that a late frame does not overshoot: 10.3 s into a 10 s pass still gives
            // s = 1.
            const float s = engine::Mathf::Clamp01((engine::Time::time() - startTime) / time);
            position = source + (endPoint - source) * s;
        } else if (firstRound) {
            // This arrival only drops the flag. The object still stands at endPoint, so the next
            // frame takes the last branch, which moves it and starts the 20 s pass.
            firstRound = false;
            source = initialStartPoint;
        } else {
            source = secondStartPoint;
            position = secondStartPoint;
            time = kLaterPass;
            // Without a fresh start time s would begin well above 0 and the object would jump
            // ahead.
            startTime = engine::Time::time();
        }
        co_await engine::NextFrame{};
    }
}
