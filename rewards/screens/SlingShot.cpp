/*
 * Turns mouse input into a pull on a spoon and a throw of the waiting sugar cube. Update runs a
 * state machine: a cube in sugarToThrow is set up in Idle, grabbed in OnSlingshot, dragged in
 * UserPulling and, after a long enough pull, thrown into SugarFlying. Pull stores distance and
 * pointerNow; the preview, Release and ThrowSugar build on them, so a frame of Pull has to come
 * before a release. Start must run first, as it supplies the middle point and the throw speed.
 */
#include "rewards/screens/SlingShot.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/LineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/util/Mathf.h"
#include "presentation/VelmoraLerpLikePro.h"
#include "rewards/screens/MiniGameManager.h"
#include "rewards/screens/MiniGameMove.h"
#include "rewards/screens/MiniGamePauseMenu.h"
#include "rewards/screens/MiniGameSound.h"
#include "rewards/screens/Sugar.h"

REGISTER_COMPONENT(SlingShot);

using engine::Vector3;

namespace {
constexpr float kTorque = 6.0f;
}

void SlingShot::Configure(const engine::FieldReader& fields) {
    leftSlingshotOrigin = fields.ReadObject("leftSlingshotOrigin");
    rightSlingshotOrigin = fields.ReadObject("rightSlingshotOrigin");
    fields.Read("distancePower", distancePower);
    slingShot = fields.ReadObject("slingShot");
    slingShotRotate = fields.ReadObject("slingShotRotate");
    fields.Read("slingShotImages", slingShotImages);
    fields.Read("maxRadius", maxRadius);
    trajectoryLineRenderer = fields.ReadComponent<engine::LineRenderer>("trajectoryLineRenderer");
    sugarWaitPosition = fields.ReadObject("sugarWaitPosition");
    pauseMenu = fields.ReadComponent<MiniGamePauseMenu>("pauseMenu");
}

void SlingShot::Start() {
    ShowPicture(0);
    gm = GetComponentInParent<MiniGameManager>();
    // The manager gives the speed in thousandths: 2500 there is a factor of 2.5 here.
    if (MiniGameManager* manager = gm.Get()) throwSpeed = manager->throwSpeed / 1000.0f;
    if (engine::LineRenderer* line = trajectoryLineRenderer.Get()) line->sortingLayerName = "Foreground";
    Vector3 left = leftSlingshotOrigin ? leftSlingshotOrigin->transform().position() : Vector3{};
    Vector3 right = rightSlingshotOrigin ? rightSlingshotOrigin->transform().position() : Vector3{};
    // Midpoint of the two origins, such as (1, 2) for (-1, 2) and (3, 2). Its z is 0 like that of
    // PointerInWorld, so distances are measured in the plane.
    slingshotMiddleVector = {(left.x + right.x) / 2.0f, (left.y + right.y) / 2.0f, 0.0f};
}

// ---- the frame

void SlingShot::Update() {
    if (MiniGamePauseMenu* menu = pauseMenu.Get(); menu && menu->isPaused) return;
    switch (slingshotState) {
        case SlingshotState::Idle:
            if (sugarToThrow) {
                // InitializeSugar sets the state to Idle itself, so OnSlingshot has to be assigned
                // after it.
                InitializeSugar();
                slingshotState = SlingshotState::OnSlingshot;
            }
            break;
        case SlingshotState::OnSlingshot: OnSlingshot(); break;
        case SlingshotState::UserPulling:
            if (engine::Input::GetMouseButton(0)) Pull(PointerInWorld());
            else if (engine::Input::GetMouseButtonUp(0)) Release(PointerInWorld());
            break;
        case SlingshotState::SugarFlying: RelaxAngle(10.0f); break;
    }
}

void SlingShot::OnSlingshot() {
    engine::GameObject* sugar = sugarToThrow.Get();
    if (!engine::Input::GetMouseButtonDown(0) || !sugar) return;
    ShowPicture(1);
    Vector3 pointer = PointerInWorld();
    engine::Collider2D* top = engine::Physics2D::OverlapPoint({pointer.x, pointer.y});
    auto* collider = sugar->GetComponent<engine::CircleCollider2D>();
    // The test for top also covers a cube without a collider: with no hit either, both pointers
    // would be null and equal, and the next line would use a null collider.
    if (top && top == collider) {
        collider->SetRadius(Constants::sugarColliderRadiusNormal);
        slingshotState = SlingshotState::UserPulling;
    }
}

void SlingShot::Pull(Vector3 pointer) {
    pointerNow = pointer;
    ShowPicture(1);
    if (!IsBelowLeft(pointer)) {
        Relax(10.0f);
        SetTrajectoryLineRenderesActive(false);
        return;
    }
    Vector3 toPointer = pointer - slingshotMiddleVector;
    // A pointer beyond maxRadius pulls in its own direction but no further than maxRadius: with 2,
    // one at distance 5 gives a pull of 2.
    Vector3 pull = toPointer.magnitude() <= maxRadius ? pointer
                                                       : slingshotMiddleVector + toPointer.normalized() * maxRadius;
    distance = Vector3::Distance(pull, slingshotMiddleVector);
    TurnTowards(distance * 25.0f, 2.2f);
    KeepSugarWaiting();
    // With maxRadius 2.6, picture 3 shows from a pull of 2.0 and picture 2 above 1.3; below that,
    // picture 1 from the start of the method stays.
    if (distance >= maxRadius / 1.3f) ShowPicture(3);
    else if (distance > maxRadius * 0.5f) ShowPicture(2);
    DisplayTrajectoryLineRenderer2(distance);
}

void SlingShot::Release(Vector3 pointer) {
    pointerNow = pointer;
    ShowPicture(0);
    SetTrajectoryLineRenderesActive(false);
    if (!IsBelowLeft(pointer)) {
        StartCoroutine(ResetAngle(0.1f));
        return;
    }
    timeSinceThrown = engine::Time::time();
    const float half = maxRadius * 0.5f;
    // With maxRadius 2, a pull above 1 throws, one under 0.2 snaps the spoon to rest, and one in
    // between eases it back and moves the cube to its wait position, after which InitializeSugar
    // returns the state to Idle.
    if (distance > half) {
        MiniGameSound::Play(SoundManagerWwise::minigame_spoon_release);
        // Set before the throw, so a SugarThrown listener that changes the state is not
        // overwritten. The cube is looked up again afterwards because a listener may have replaced
        // it.
        slingshotState = SlingshotState::SugarFlying;
        ThrowSugar(distance * distancePower);
        if (engine::GameObject* sugar = sugarToThrow.Get())
            if (auto* body = sugar->GetComponent<engine::Rigidbody2D>()) body->AddTorque(kTorque);
    } else if (distance < maxRadius / 10.0f) {
        SetAngle(RestAngle);
        KeepSugarWaiting();
    } else if (distance < half) {
        StartCoroutine(ResetAngle(0.1f));
        engine::GameObject* sugar = sugarToThrow.Get();
        if (!sugar || !sugarWaitPosition) return;
        engine::Ref<SlingShot> self(this);
        auto tween = MiniGameMove::To(*sugar, sugarWaitPosition->transform().position(), distance / 150.0f);
        if (tween) tween->OnCompleted([self] {
            if (self) self->InitializeSugar();
        });
    }
    // Exactly half: nothing.
}

// ---- the cube and the spoon

void SlingShot::InitializeSugar() {
    if (engine::GameObject* sugar = sugarToThrow.Get()) {
        if (auto* collider = sugar->GetComponent<engine::CircleCollider2D>()) {
            collider->SetOffset({0.0f, 0.0f});
            collider->SetRadius(Constants::sugarColliderRadiusBig);
        }
        if (sugarWaitPosition) sugar->transform().SetPosition(sugarWaitPosition->transform().position());
    }
    slingshotState = SlingshotState::Idle;
}

void SlingShot::ThrowSugar(float d) {
    if (MiniGameManager* manager = gm.Get()) manager->DestroyTrail();
    Vector3 w = PullVector();
    Vector3 unit = w.normalized();
    if (unit.x <= 0.0f || unit.y <= 0.0f) return;
    engine::GameObject* sugar = sugarToThrow.Get();
    if (!sugar) return;
    if (sugar->childCount() > 0) sugar->Children().front()->SetActive(true);
    if (Sugar* cube = sugar->GetComponent<Sugar>()) cube->OnThrow();
    // The factor itself contains the pull, so the speed grows with the square of the pull: with
    // throwSpeed 2 and distancePower 3, a pull of 1 gives 6 and a pull of 2 gives 24.
    if (auto* body = sugar->GetComponent<engine::Rigidbody2D>())
        body->SetVelocity(engine::Vector2{w.x, w.y} * (throwSpeed * d));
    SugarThrown.Invoke(this);
}

// Draws a preview from the same starting velocity as ThrowSugar gives, so the two formulas have to
// be changed together.
void SlingShot::DisplayTrajectoryLineRenderer2(float pull) {
    engine::LineRenderer* line = trajectoryLineRenderer.Get();
    engine::GameObject* sugar = sugarToThrow.Get();
    if (!line || !sugar) return;
    SetTrajectoryLineRenderesActive(true);
    // Ten points per unit of pull, held between 5 and 30: 0.4 gives 5, 2 gives 20 and 4 gives 30.
    segmentCount = int(std::clamp(pull * 10.0f, 5.0f, 30.0f));
    Vector3 w = PullVector();
    engine::Vector2 g{w.x, w.y};
    Vector3 start = sugar->transform().position();
    engine::Vector2 gravity = engine::Physics2D::gravity;
    line->SetPositionCount(segmentCount);
    line->SetPosition(0, {start.x, start.y, 0.0f});
    for (int i = 1; i < segmentCount; ++i) {
        float t = engine::Time::fixedDeltaTime * float(i) / 1.5f;
        engine::Vector2 p = engine::Vector2{start.x, start.y} + g * (throwSpeed * pull * distancePower * t) +
                            gravity * (0.75f * t * t);
        line->SetPosition(i, {p.x, p.y, 0.0f});
    }
}

void SlingShot::SetTrajectoryLineRenderesActive(bool active) {
    if (engine::LineRenderer* line = trajectoryLineRenderer.Get()) line->gameObject().SetActive(active);
}

// ---- helpers

Vector3 SlingShot::PointerInWorld() const {
    Vector3 screen = engine::Input::mousePosition();
    engine::Camera* camera = engine::Camera::main();
    Vector3 world = camera ? camera->ScreenToWorldPoint(screen) : screen;
    world.z = 0.0f;
    return world;
}

bool SlingShot::IsBelowLeft(Vector3 pointer) const {
    Vector3 n = (slingshotMiddleVector - pointer).normalized();
    return n.x > 0.0f && n.y > 0.0f;
}

Vector3 SlingShot::PullVector() const {
    // Points from the pointer to the middle, against the pull, which is why pulling down and left
    // throws up and right. With maxRadius 2.5, a pointer at (-3, -4) from the middle gives (1.5,
    // 2).
    Vector3 w = slingshotMiddleVector - pointerNow;
    if (w.magnitude() > maxRadius) w = w.normalized() * maxRadius;
    return w;
}

void SlingShot::Relax(float rate) {
    RelaxAngle(rate);
    KeepSugarWaiting();
}

void SlingShot::RelaxAngle(float rate) { TurnTowards(RestAngle, rate); }

void SlingShot::TurnTowards(float angle, float rate) {
    // At rate 10 a frame of 0.02 seconds covers a fifth of the remaining angle; from 0.1 seconds
    // on the factor is held at 1, so a slow frame lands on the target instead of passing it.
    float k = engine::Mathf::Clamp01(engine::Time::deltaTime() * rate);
    SetAngle(Angle() + (angle - Angle()) * k);
}

engine::Routine SlingShot::ResetAngle(float overTime) {
    engine::Ref<SlingShot> self(this);
    // Made outside the co_await: GCC 12 releases a lambda's captures twice inside one.
    auto step = [self](Vector3 v) {
        if (!self) return;
        self->SetAngle(v.z);
        self->KeepSugarWaiting();
    };
    // The lerp works on Vector3, so the angle travels in z and the step reads it from there.
    co_await VelmoraLerpLikePro::LerpIEnumerator(overTime, Vector3{0.0f, 0.0f, Angle()}, Vector3{0.0f, 0.0f, RestAngle},
                                                 step);
}

void SlingShot::KeepSugarWaiting() {
    if (sugarToThrow && sugarWaitPosition) sugarToThrow->transform().SetPosition(sugarWaitPosition->transform().position());
}

void SlingShot::ShowPicture(int index) {
    if (!slingShot || index < 0 || index >= int(slingShotImages.size())) return;
    if (auto* image = slingShot->GetComponent<engine::Image>()) image->sprite = engine::Sprite(slingShotImages[size_t(index)]);
}

// Without a spoon object the angle reads as RestAngle, so easing back to rest has nothing to
// change.
float SlingShot::Angle() const { return slingShotRotate ? slingShotRotate->transform().localRotationZ.get() : RestAngle; }

void SlingShot::SetAngle(float z) {
    if (slingShotRotate) slingShotRotate->transform().localRotationZ = z;
}
