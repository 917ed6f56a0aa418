/*
 * Runs an endless three-leg swing about z while the component is enabled. OnEnable passes through
 * StopSpriteAnimation, which writes initialRot, so Awake must have stored the rest angle before
 * that.
 */
#include "presentation/Shaker.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "presentation/VelmoraLerpLikePro.h"

REGISTER_COMPONENT(Shaker);

namespace {
constexpr const char* kLoop = "PickleShakeAnim";
}

void Shaker::Configure(const engine::FieldReader& fields) {
    fields.Read("rotationVal", rotationVal);
    fields.Read("speed", speed);
}

void Shaker::OnEnable() { StartSpriteAnimation(); }

void Shaker::OnDisable() { StopSpriteAnimation(); }

// A higher speed gives shorter legs: 0.1 means 10 s a leg and 30 s a round, 20 means 0.05 s. It is
// evaluated before each leg, so a changed speed counts from the next one; speed must be above 0.
float Shaker::LegTime() const { return 1.0f / speed; }

void Shaker::Awake() { initialRot = Orientation::Euler(0.0f, 0.0f, transform().rotationZ()); }

void Shaker::StartSpriteAnimation() {
    StopSpriteAnimation();
    StartCoroutine(kLoop, PickleShakeAnim());
}

void Shaker::StopSpriteAnimation() {
    StopCoroutine(kLoop);
    transform().SetRotationZ(initialRot.eulerAngles.z);
}

engine::Routine Shaker::PickleShakeAnim() {
    auto apply = [this](Orientation o) { transform().SetRotationZ(o.eulerAngles.z); };
    auto current = [this] { return Orientation::Euler(0.0f, 0.0f, transform().rotationZ()); };
    while (true) {
        co_await VelmoraLerpLikePro::LerpIEnumerator(LegTime(), initialRot, engine::Vector3(0, 0, -rotationVal), apply);
        // Twice the angle crosses the rest position to the other side: from -5 to +5 when
        // rotationVal is 5.
        co_await VelmoraLerpLikePro::LerpIEnumerator(LegTime(), current(), engine::Vector3(0, 0, 2 * rotationVal), apply);
        co_await VelmoraLerpLikePro::LerpIEnumerator(LegTime(), current(), engine::Vector3(0, 0, -rotationVal), apply);
    }
}
