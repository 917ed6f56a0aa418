#pragma once
// The spoon catapult: the player presses the cube on the spoon, pulls down and to the left and
// lets go. Input is the primary pointer (touch 0 or the left mouse button) mapped into the
// world by the main camera; nothing is read while the mini-game's pause menu is up.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "rewards/screens/MiniGameTypes.h"

namespace engine {
class LineRenderer;
class Image;
}  // namespace engine

class MiniGameManager;
class MiniGamePauseMenu;

class SlingShot : public engine::Component {
public:
    engine::Vector3 slingshotMiddleVector;
    SlingshotState slingshotState = SlingshotState::Idle;
    engine::Ref<engine::GameObject> leftSlingshotOrigin;
    engine::Ref<engine::GameObject> rightSlingshotOrigin;
    float distancePower = 50.0f;
    engine::Ref<engine::GameObject> slingShot;        // the spoon's picture
    engine::Ref<engine::GameObject> slingShotRotate;  // the turning part, z 20 at rest
    std::vector<std::string> slingShotImages;         // rest, touched, past half, nearly full
    float maxRadius = 5.0f;
    engine::Ref<engine::LineRenderer> trajectoryLineRenderer;
    engine::Ref<engine::GameObject> sugarToThrow;
    engine::Ref<engine::GameObject> sugarWaitPosition;
    float throwSpeed = 0.0f;
    float timeSinceThrown = 0.0f;
    engine::Ref<MiniGameManager> gm;
    float distance = 0.0f;
    int segmentCount = 10;
    engine::Ref<MiniGamePauseMenu> pauseMenu;

    // Raised after each throw.
    inline static engine::Event<SlingShot*> SugarThrown;

    static constexpr float RestAngle = 20.0f;

    void InitializeSugar();
    void ThrowSugar(float distance);
    void DisplayTrajectoryLineRenderer2(float distance);
    void SetTrajectoryLineRenderesActive(bool active);

    // The pointer in the world (z = 0), and whether it is below and left of the middle.
    engine::Vector3 PointerInWorld() const;
    bool IsBelowLeft(engine::Vector3 pointer) const;

    // A frame of the held pull, and the release, with the pointer in the world.
    void Pull(engine::Vector3 pointer);
    void Release(engine::Vector3 pointer);

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void Update() override;

private:
    void OnSlingshot();
    // The turning part moves towards the angle by the share rate x frame time; relaxing also
    // keeps the cube on the spoon.
    void Relax(float rate);
    void RelaxAngle(float rate);
    void TurnTowards(float angle, float rate);
    void ShowPicture(int index);
    float Angle() const;
    void SetAngle(float z);
    void KeepSugarWaiting();
    engine::Routine ResetAngle(float overTime);
    engine::Vector3 PullVector() const;

    engine::Vector3 pointerNow;  // the pointer of the pull or release being handled
};
