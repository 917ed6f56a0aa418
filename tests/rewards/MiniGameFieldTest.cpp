// The playfield: the spoon's pull and release rules, cubes, the fly, scoring and the round.
#include <ostream>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/SaveManager.h"
#include "engine/anim/LineRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "rewards/fixtures/MiniGameFixture.h"
#include "rewards/screens/Fly.h"
#include "rewards/screens/FlyController.h"
#include "rewards/screens/MiniGameManager.h"
#include "rewards/screens/SlingShot.h"
#include "rewards/screens/Sugar.h"

namespace {

using engine::Vector3;

// Opens the mini-game, enters a round and drives the catapult either by pointer through ui or by
// calling its methods directly. HoldPulled and the hand-set slingshotState skip the gesture, so a
// test can start from an exact pull or a cube already in flight. A throw then passes through the
// sling's state, the cube's own SugarState and the game's state, which brings the next cube to the
// spoon or ends the round. Tests that follow one cube keep a pointer to it first, because Cube
// gives whichever cube is on the spoon at that moment.
class MiniGameFieldTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        Open(5000);
        EnterRound();
    }
    engine::GameObject* Cube() const { return Sling()->sugarToThrow.Get(); }
    Vector3 WaitPosition() const { return Sling()->sugarWaitPosition->transform().position(); }
    // A pointer below and left of the middle at this distance, at 45 degrees.
    Vector3 PullPoint(float distance) const {
        Vector3 m = Sling()->slingshotMiddleVector;
        // Equal steps on both axes make a diagonal of the wanted length: for a distance of 4 each
        // step is about 2.83, and 2.83 squared twice is 16.
        float d = distance / std::sqrt(2.0f);
        return {m.x - d, m.y - d, 0.0f};
    }
    // Puts the catapult in the pulled state with this pull, as a press on the cube does.
    void HoldPulled(float distance) {
        Sling()->slingshotState = SlingshotState::UserPulling;
        Sling()->Pull(PullPoint(distance));
        // Written after Pull so that the release judges exactly the pull asked for, free of the
        // rounding in the pointer's position. The case at exactly half depends on this.
        Sling()->distance = distance;
    }
    float Angle() const { return Sling()->slingShotRotate->transform().localRotationZ; }
    std::string Spoon() const {
        return Sling()->slingShot->GetComponent<engine::Image>()->sprite.name;
    }
};

// The first cube of the list is the one on the spoon. The others exist from the start with their
// images off, so the list holds five while a single cube is seen.
TEST_F(MiniGameFieldTest, TheRoundStartsWithFiveHiddenCubesAndOneOnTheSpoon) {
    MiniGameManager* game = Game();
    EXPECT_EQ(game->SugarsList.size(), 5u);
    EXPECT_EQ(TextOf(std::string(kGame) + "/SugarsLeft/Count"), "x5");
    EXPECT_EQ(game->goalSugarNumber, 5);
    ASSERT_NE(Cube(), nullptr);
    EXPECT_EQ(Cube(), game->SugarsList[0].Get());
    EXPECT_FALSE(game->SugarsList[1]->GetComponent<engine::Image>()->enabled());
    EXPECT_FLOAT_EQ(Cube()->transform().position().x, WaitPosition().x);
    // While it waits the cube has the big collider, which gives the press a larger target. The
    // pull then switches to the normal radius, as the next test shows.
    EXPECT_FLOAT_EQ(Cube()->GetComponent<engine::CircleCollider2D>()->radius(), Constants::sugarColliderRadiusBig);
    ASSERT_TRUE(game->fly);
    EXPECT_NE(game->fly->GetComponentInChildren<Fly>(), nullptr);
}

TEST_F(MiniGameFieldTest, PressingTheCubeStartsThePullWithTheSmallCollider) {
    ui.Press(ScreenOf(Cube()->transform().position()));
    EXPECT_EQ(Sling()->slingshotState, SlingshotState::UserPulling);
    EXPECT_FLOAT_EQ(Cube()->GetComponent<engine::CircleCollider2D>()->radius(), Constants::sugarColliderRadiusNormal);
    EXPECT_EQ(Spoon(), "MiniGame_SpoonTouched");
    ui.Release(ScreenOf(Cube()->transform().position()));
}

// Three units right and up is outside even the big waiting collider, so the sling must stay in its
// resting state.
TEST_F(MiniGameFieldTest, APressAwayFromTheCubeDoesNotStartAPull) {
    ui.Press(ScreenOf(Cube()->transform().position() + Vector3{3.0f, 3.0f, 0.0f}));
    EXPECT_EQ(Sling()->slingshotState, SlingshotState::OnSlingshot);
    ui.Release(ScreenOf(Cube()->transform().position() + Vector3{3.0f, 3.0f, 0.0f}));
}

// A case gives the pull, the sling state to expect and whether the cube flies. The last flag is
// there for the pull of exactly half, which leaves the spoon where it was held.
struct ReleaseCase {
    std::string name;
    float pullOfMax;  // the pull as a share of maxRadius
    SlingshotState after;
    bool thrown;
    bool spoonAtRest = true;  // back at 20 degrees after the release
    friend void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }
};

class MiniGameReleaseTest : public MiniGameFieldTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MiniGameReleaseTest, TheReleaseThrowsOnlyAboveHalfThePull) {
    const ReleaseCase& c = GetParam();
    const float pull = Sling()->maxRadius * c.pullOfMax;
    HoldPulled(pull);
    Sling()->Release(PullPoint(pull));
    Settle(0.5f);
    // After half a second a thrown cube may still be flying or may already have been replaced by
    // the next one on its way, so either state counts as a throw.
    EXPECT_EQ(Sling()->slingshotState == SlingshotState::SugarFlying ||
                  Game()->CurrentGameState == MiniGameState::SugarMovingToSlingshot,
              c.thrown);
    // The cube checks are for pulls that throw nothing. After a throw Cube may no longer be the
    // one that was released.
    if (!c.thrown) {
        EXPECT_EQ(Sling()->slingshotState, c.after);
        EXPECT_EQ(Cube()->GetComponent<Sugar>()->State(), SugarState::BeforeThrown);
        EXPECT_NEAR(Cube()->transform().position().x, WaitPosition().x, 1e-4f);
        if (c.spoonAtRest) EXPECT_NEAR(Angle(), SlingShot::RestAngle, 1e-3f);
    }
}

// The outcome changes at a tenth and at half. A twentieth brings the spoon back but stays in
// UserPulling, a tenth up to just below half returns to OnSlingshot, exactly half changes nothing,
// and anything above half throws.
INSTANTIATE_TEST_SUITE_P(Pulls, MiniGameReleaseTest,
                         ::testing::Values(ReleaseCase{"ATwentieth", 0.05f, SlingshotState::UserPulling, false},
                                           ReleaseCase{"ATenth", 0.1f, SlingshotState::OnSlingshot, false},
                                           ReleaseCase{"JustBelowHalf", 0.49f, SlingshotState::OnSlingshot, false},
                                           ReleaseCase{"ExactlyHalf", 0.5f, SlingshotState::UserPulling, false, false},
                                           ReleaseCase{"JustAboveHalf", 0.51f, SlingshotState::SugarFlying, true},
                                           ReleaseCase{"Full", 1.0f, SlingshotState::SugarFlying, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MiniGameFieldTest, ExactlyHalfThePullLeavesEverythingAsItWas) {
    // Multiplying by 0.5 is exact in floating point, so the pull lands precisely on the limit and
    // not a rounding step to one side.
    const float half = Sling()->maxRadius * 0.5f;
    HoldPulled(half);
    const float angle = Angle();
    Sling()->Release(PullPoint(half));
    EXPECT_EQ(Sling()->slingshotState, SlingshotState::UserPulling);
    EXPECT_FLOAT_EQ(Angle(), angle);
    EXPECT_EQ(Cube()->GetComponent<Sugar>()->State(), SugarState::BeforeThrown);
}

TEST_F(MiniGameFieldTest, AThrowSetsTheVelocityFromThePullTheForceConstantsAndTheThrowSpeed) {
    const float pull = 4.0f;
    HoldPulled(pull);
    // Taken before the release, since the spoon's cube can change once the throw is under way.
    engine::GameObject* cube = Cube();
    Sling()->Release(PullPoint(pull));
    auto* body = cube->GetComponent<engine::Rigidbody2D>();
    // w is the pull itself (4 units at 45 degrees), times throwSpeed / 1000 times pull x 50.
    const float speed = (16.0f / 1000.0f) * (pull * 50.0f);
    // With a pull of 4 the speed is 0.016 x 200 = 3.2 and w is about 2.83, so each component comes
    // to about 9.05. Both are positive because a pull down and to the left throws up and to the
    // right. They are read before a frame runs, so gravity has not yet bent them.
    const float w = pull / std::sqrt(2.0f);
    EXPECT_NEAR(body->velocity().x, w * speed, 1e-3f);
    EXPECT_NEAR(body->velocity().y, w * speed, 1e-3f);
    EXPECT_FLOAT_EQ(body->gravityScale(), Sugar::ThrownGravityScale);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(cube->GetComponent<Sugar>()->State(), SugarState::Thrown);
    EXPECT_TRUE(cube->Children().front()->activeSelf());  // the trail
    // Torque turns into angular velocity in a physics step, so a frame is needed before the spin
    // can be read.
    Frame(kFrame);
    EXPECT_GT(body->angularVelocity(), 0.0f);  // the torque of 6 turns it anticlockwise
}

TEST_F(MiniGameFieldTest, APullUpOrRightRelaxesTheSpoonAndItsReleaseThrowsNothing) {
    HoldPulled(4.0f);
    // The spoon eases back over several frames, so the pull is repeated, and the angle is allowed
    // to be one degree short of rest. A pointer right of the middle is enough for this, even
    // though it is also below it.
    for (int i = 0; i < 30; ++i) {
        Sling()->Pull(Sling()->slingshotMiddleVector + Vector3{1.0f, -2.0f, 0.0f});
        Frame(kFrame);
    }
    EXPECT_NEAR(Angle(), SlingShot::RestAngle, 1.0f);
    EXPECT_FALSE(Sling()->trajectoryLineRenderer->gameObject().activeSelf());
    Sling()->Release(Sling()->slingshotMiddleVector + Vector3{1.0f, -2.0f, 0.0f});
    Settle(0.3f);
    EXPECT_EQ(Sling()->slingshotState, SlingshotState::UserPulling);
    EXPECT_EQ(Cube()->GetComponent<Sugar>()->State(), SugarState::BeforeThrown);
}

TEST_F(MiniGameFieldTest, APullBeyondTheLongestCountsAsTheLongestAndAimsAt125Degrees) {
    ui.Press(ScreenOf(Cube()->transform().position()));
    Vector3 far = PullPoint(9.0f);
    // The pointer alternates by one pixel so that each move differs from the one before. The many
    // moves give the spoon time to turn all the way to its limit.
    for (int i = 0; i < 240; ++i) ui.Move(ScreenOf(far) + engine::Vector2{float(i % 2), 0.0f});
    EXPECT_NEAR(Sling()->distance, Sling()->maxRadius, 0.01f);
    // Together with the check above, this lets the pull come just short of the longest but never
    // beyond it.
    EXPECT_LE(Sling()->distance, Sling()->maxRadius);
    EXPECT_NEAR(Angle(), 125.0f, 0.5f);
    EXPECT_EQ(Spoon(), "MiniGame_SpoonFull");
    EXPECT_EQ(Sling()->trajectoryLineRenderer->positionCount(), 30);
    ui.Release(ScreenOf(far));
    EXPECT_EQ(Sling()->slingshotState, SlingshotState::SugarFlying);
}

struct PathCase {
    std::string name;
    float pull;
    int points;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class MiniGamePathTest : public MiniGameFieldTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MiniGamePathTest, ThePredictedPathHasBetweenFiveAndThirtyPoints) {
    HoldPulled(GetParam().pull);
    // Called directly with the pull, so the point count does not depend on how far the spoon has
    // turned.
    Sling()->DisplayTrajectoryLineRenderer2(GetParam().pull);
    EXPECT_EQ(Sling()->trajectoryLineRenderer->positionCount(), GetParam().points);
    EXPECT_TRUE(Sling()->trajectoryLineRenderer->gameObject().activeSelf());
    Vector3 first = Sling()->trajectoryLineRenderer->GetPosition(0);
    EXPECT_FLOAT_EQ(first.x, Cube()->transform().position().x);
}

// The count is ten points per unit of pull, held between 5 and 30: 0.3 would give 3 and is raised
// to 5, 1.2 gives 12, 3 gives 30, and 5 would give 50 and is cut to 30.
INSTANTIATE_TEST_SUITE_P(Pulls, MiniGamePathTest,
                         ::testing::Values(PathCase{"Short", 0.3f, 5}, PathCase{"Middle", 1.2f, 12},
                                           PathCase{"Three", 3.0f, 30}, PathCase{"Full", 5.0f, 30}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MiniGameFieldTest, ACubeAtRestDisappearsASecondLaterAndLeavesItsTrail) {
    engine::GameObject* cube = Cube();
    // The Ref turns false once the object is destroyed. The plain pointer cannot tell, so it must
    // not be used after that.
    engine::Ref<engine::GameObject> held(cube);
    auto* body = cube->GetComponent<engine::Rigidbody2D>();
    cube->GetComponent<Sugar>()->OnThrow();
    Sling()->slingshotState = SlingshotState::SugarFlying;
    // Without this, gravity would speed the cube up during the frame and it might no longer count
    // as at rest.
    body->SetGravityScale(0.0f);
    body->SetVelocity({1.0f, 1.0f});  // squared speed 2: at rest
    Frame(kFrame);
    EXPECT_TRUE(cube->GetComponent<Sugar>()->sugarDestroyed);
    // The trail has moved to a parent of its own, which lets it outlive the cube. The count is
    // still 1 after the cube has gone.
    EXPECT_EQ(Game()->SugarTrailParent->childCount(), 1);
    // The two pauses stand on either side of the one-second delay: the cube is there at about 0.9
    // s and gone at about 1.1 s.
    Settle(0.9f);
    EXPECT_TRUE(held);
    Settle(0.2f);
    EXPECT_FALSE(held);
    EXPECT_EQ(Game()->SugarTrailParent->childCount(), 1);
}

TEST_F(MiniGameFieldTest, ACubeLandingInTheTeaScoresOnceAndIsSavedAtOnce) {
    engine::GameObject* cube = Cube();
    engine::Ref<engine::GameObject> held(cube);
    cube->GetComponent<Sugar>()->OnThrow();
    Sling()->slingshotState = SlingshotState::SugarFlying;
    // Despite its name, the field holds the moment of the throw and not the time elapsed. Setting
    // it to now makes this an early score.
    Sling()->timeSinceThrown = engine::Time::time();
    cube->transform().SetPosition(WorldOf(std::string(kGame) + "/Bardak/ScoreZone"));
    Frame(kFrame);
    EXPECT_EQ(SaveManager::GetSugarCount(), 1);
    EXPECT_EQ(Game()->sugarScore, 1);
    EXPECT_EQ(Game()->goalSugarNumber, 4);
    EXPECT_TRUE(Game()->inScoreZone);
    // The cube loses its tag when it scores, and the saved count is still 1 after it has stayed in
    // the zone, so one cube cannot score twice. The negative gravity makes it drift upwards in the
    // tea.
    EXPECT_EQ(cube->tag, "Untagged");
    EXPECT_LT(cube->GetComponent<engine::Rigidbody2D>()->gravityScale(), 0.0f);
    EXPECT_TRUE(Shown(std::string(kGame) + "/Bardak/Praise"));
    Settle(0.6f);
    EXPECT_FALSE(held);  // taken away 0.5 s after scoring: the throw ends then
    EXPECT_EQ(SaveManager::GetSugarCount(), 1);
    // Scoring lowers goalSugarNumber at once, but the cubes left are counted down when the throw
    // ends.
    EXPECT_EQ(Game()->sugarNumber, 4);
    EXPECT_EQ(TextOf(std::string(kGame) + "/SugarsLeft/Count"), "x4");
}

TEST_F(MiniGameFieldTest, ACubeScoringLateEndsTheThrowAtOnce) {
    engine::GameObject* cube = Cube();
    cube->GetComponent<Sugar>()->OnThrow();
    Sling()->slingshotState = SlingshotState::SugarFlying;
    // The throw is dated 2.5 s back, so the score counts as late. Two frames are then enough to
    // reach the next cube, far less than the half second an early score waits.
    Sling()->timeSinceThrown = engine::Time::time() - 2.5f;
    cube->transform().SetPosition(WorldOf(std::string(kGame) + "/Bardak/ScoreZone"));
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(Game()->CurrentGameState, MiniGameState::SugarMovingToSlingshot);
    EXPECT_EQ(Game()->sugarNumber, 4);
}

TEST_F(MiniGameFieldTest, FourCubesInTheTeaLoseTheRoundButKeepTheSugarAndTheGoodHeadline) {
    for (int throwIndex = 0; throwIndex < 5; ++throwIndex) {
        // The next cube needs time to reach the spoon. Cube is read after this wait because each
        // throw uses a different one.
        WaitForPlaying();
        engine::GameObject* cube = Cube();
        ASSERT_NE(cube, nullptr);
        cube->GetComponent<Sugar>()->OnThrow();
        Sling()->slingshotState = SlingshotState::SugarFlying;
        Sling()->timeSinceThrown = engine::Time::time();
        // Four cubes go into the tea and the fifth falls out at the bottom, one short of the goal
        // of five.
        if (throwIndex < 4) cube->transform().SetPosition(WorldOf(std::string(kGame) + "/Bardak/ScoreZone"));
        else cube->transform().SetPosition(WorldOf(std::string(kGame) + "/BottomDestroyer"));
        Settle(1.7f);
    }
    Settle(1.0f);
    // The state and the headline follow different rules: four of five is a lost round, yet the end
    // screen shows the successful headline, and the four sugars stay saved.
    EXPECT_EQ(Game()->CurrentGameState, MiniGameState::Lost);
    EXPECT_EQ(SaveManager::GetSugarCount(), 4);
    EXPECT_TRUE(Shown(std::string(kGame) + "/EndScreen"));
    EXPECT_EQ(TextOf(std::string(kGame) + "/EndScreen/Window/Score"), "4");
    EXPECT_TRUE(Shown(std::string(kGame) + "/EndScreen/Window/Successful"));
    EXPECT_FALSE(Shown(std::string(kGame) + "/EndScreen/Window/Unsuccessful"));
}

// The fly on its own path, outside the round.
class FlyTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        Open(5000);
        EnterRound();
    }
    // The controller that moves along the path sits on the fly's root object, while the Fly with
    // its mood and speed is found among the children.
    FlyController* Controller() const { return Game()->fly->GetComponent<FlyController>(); }
    Fly* TheFly() const { return Game()->fly->GetComponentInChildren<Fly>(); }
};

TEST_F(FlyTest, TheFlyGoesBackAndForthAlongItsWaypointsAtItsSpeed) {
    FlyController* path = Controller();
    ASSERT_GE(path->gidilecekNoktalar.size(), 3u);
    // One unit above the first waypoint, the fly is far enough away that the first step is a full
    // one and not cut short by arriving. The counter and the direction flag are set so that it
    // heads for waypoint 0 and then forwards.
    path->transform().SetPosition(path->gidilecekNoktalar[0]->transform().position() + Vector3{0.0f, 1.0f, 0.0f});
    path->aradakiMesafeSayaci = 0;
    path->aradakiMesafeyiBirkereAl = true;
    Vector3 before = path->transform().position();
    path->FlySpeed = 1.0f;
    path->noktalaraGit();
    // At speed 1 a single call covers one unit times the fixed time step.
    EXPECT_NEAR(Vector3::Distance(before, path->transform().position()), engine::Time::fixedDeltaTime, 1e-5f);
    std::vector<int> visited;
    // The path is stepped without frames, and the target index is noted whenever it changes. Six
    // notes are enough for paths of up to four waypoints, since the check below asks for twice the
    // last index. The call limit ends the loop if the fly gets stuck.
    for (int i = 0; i < 20000 && visited.size() < 6; ++i) {
        int at = path->aradakiMesafeSayaci;
        path->noktalaraGit();
        if (path->aradakiMesafeSayaci != at) visited.push_back(path->aradakiMesafeSayaci);
    }
    const int last = int(path->gidilecekNoktalar.size()) - 1;
    ASSERT_GE(visited.size(), size_t(2 * last));
    // With three waypoints the last index is 2, so the notes begin 1, 2 and then go back to 1.
    for (int i = 0; i < last; ++i) EXPECT_EQ(visited[size_t(i)], i + 1);
    EXPECT_EQ(visited[size_t(last)], last - 1);  // turned back at the last waypoint
}

TEST_F(FlyTest, AHitFlyIsAngryForSevenSecondsAndTheFirstPeriodToEndCalmsIt) {
    Fly* fly = TheFly();
    // The coroutine runs up to its first wait when it is started, so the angry speed can be read
    // without a frame.
    fly->StartCoroutine(fly->HitFly());
    EXPECT_FLOAT_EQ(fly->flySpeed, Fly::AngrySpeed);
    EXPECT_TRUE(fly->angryFly->activeSelf());
    Settle(3.0f);
    fly->StartCoroutine(fly->HitFly());  // a second hit within the period
    // This is 6.9 s after the first hit and 3.9 s after the second. The fly is still angry here
    // but calm 0.2 s later, so the second hit does not extend the first period.
    Settle(3.9f);
    EXPECT_FLOAT_EQ(fly->flySpeed, Fly::AngrySpeed);
    Settle(0.2f);  // 7.1 s after the first hit
    EXPECT_FLOAT_EQ(fly->flySpeed, Fly::CalmSpeed);
    EXPECT_FALSE(fly->angryFly->activeSelf());
    // The controller takes over the fly's speed during a frame, so its own value is read one frame
    // later.
    Frame(kFrame);
    EXPECT_FLOAT_EQ(Controller()->FlySpeed, Fly::CalmSpeed);
}

}  // namespace
