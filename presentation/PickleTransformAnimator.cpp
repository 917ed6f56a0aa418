/*
 * Swings an object about z in an endless named routine. Awake records the rest angle, which both
 * the first leg of each round and StopSpriteAnimation return to, so it has to run before either is
 * used.
 */
#include "presentation/PickleTransformAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "presentation/VelmoraLerpLikePro.h"

REGISTER_COMPONENT(PickleTransformAnimator);

namespace {
constexpr const char* kLoop = "PickleShakeAnim";
}

void PickleTransformAnimator::Configure(const engine::FieldReader& fields) { fields.Read("rotationVal", rotationVal); }

void PickleTransformAnimator::Awake() { initialRot = Orientation::Euler(0.0f, 0.0f, transform().rotationZ()); }

void PickleTransformAnimator::StartSpriteAnimation() {
    // Stopping first keeps a repeated call from running two loops at once and starts the shake
    // from the rest angle.
    StopSpriteAnimation();
    StartCoroutine(kLoop, PickleShakeAnim());
}

void PickleTransformAnimator::StopSpriteAnimation() {
    StopCoroutine(kLoop);
    transform().SetRotationZ(initialRot.eulerAngles.z);
}

engine::Routine PickleTransformAnimator::PickleShakeAnim() {
    auto apply = [this](Orientation o) { transform().SetRotationZ(o.eulerAngles.z); };
    auto current = [this] { return Orientation::Euler(0.0f, 0.0f, transform().rotationZ()); };
    while (true) {
        co_await VelmoraLerpLikePro::LerpIEnumerator(0.05f, initialRot, engine::Vector3(0, 0, -rotationVal), apply);
        // With rotationVal 10 the offsets from rest are -10, then +10, then 0.
        co_await VelmoraLerpLikePro::LerpIEnumerator(0.1f, current(), engine::Vector3(0, 0, 2 * rotationVal), apply);
        co_await VelmoraLerpLikePro::LerpIEnumerator(0.05f, current(), engine::Vector3(0, 0, -rotationVal), apply);
    }
}
