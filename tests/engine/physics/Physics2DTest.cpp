// The 2D world's contract: bodies move as Box2D steps them, once per fixed step; contacts are
// told once, in the fixed step, and never about a collider that is gone.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Writes down every notification with the frame phase it came in.
class ContactLog final : public Component, public ICollisionHandler2D {
public:
    struct Entry {
        std::string what;
        std::string other;
        // Every notification is expected with the value 2 here, which is what CurrentPhase gives
        // while a fixed step runs.
        int phase = 0;
    };
    std::vector<Entry> entries;

    void OnCollisionEnter2D(Collision2D& c) override { Add("collision enter", c.gameObject->name); }
    void OnCollisionExit2D(Collision2D& c) override { Add("collision exit", c.gameObject->name); }
    void OnTriggerEnter2D(Collider2D& other) override { Add("trigger enter", other.gameObject().name); }
    void OnTriggerExit2D(Collider2D& other) override { Add("trigger exit", other.gameObject().name); }
    // The comparison adds 0 or 1 to the sum. The text must match what the callbacks pass to Add
    // exactly; a misspelt name simply counts as 0.
    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }

private:
    // The name is stored as a string and not as a pointer to the object, so an entry stays
    // readable after the other object is destroyed.
    void Add(std::string what, std::string other) {
        entries.push_back({std::move(what), std::move(other), Runtime::Get().CurrentPhase()});
    }
};

class Physics2DTest : public RuntimeFixture {
protected:
    // Sets the place before the body and the circle are added, so both are attached to an object
    // that is already where the test wants it.
    GameObject* Ball(const std::string& name, Vector3 at, float radius, RigidbodyType2D type) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<Rigidbody2D>()->SetBodyType(type);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    // Adds a collider but no Rigidbody2D. Such an object still counts as one body in
    // Physics2D::bodyCount, which the destruction tests rely on.
    GameObject* Box(const std::string& name, Vector3 at, Vector2 size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    // A ball that glides through a trigger area at 5 units a second, left to right (a trigger
    // needs a dynamic body on one side, as Box2D gives no contact between kinematic and static).
    void GlideThrough(ContactLog*& areaLog, ContactLog*& ballLog, GameObject*& ball) {
        // The area spans x from -0.5 to 0.5. With a radius of 0.25 the ball touches it while its
        // centre is between -0.75 and 0.75, so it enters after about 0.25 s and leaves after about
        // 0.55 s.
        GameObject* area = Box("Area", {0, 0, 0}, {1, 1}, true);
        areaLog = area->AddComponent<ContactLog>();
        ball = Ball("Ball", {-2, 0, 0}, 0.25f, RigidbodyType2D::Dynamic);
        ballLog = ball->AddComponent<ContactLog>();
        // Without gravity the ball stays on y = 0, so the entry and exit times depend on the
        // horizontal speed alone.
        ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        ball->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    }
};

TEST_F(Physics2DTest, AFallingBodyIsWhereBox2DPutsItAfterEachFixedStep) {
    GameObject* ball = Ball("Ball", {1, 10, 0}, 0.5f, RigidbodyType2D::Dynamic);
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(1.5f);

    // A plain Box2D world runs beside the engine with the same gravity, start and gravity scale.
    // Any difference in the results then comes from the way the engine drives its own world.
    b2World reference(b2Vec2(0.0f, -9.81f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(1.0f, 10.0f);
    def.gravityScale = 1.5f;
    b2Body* expected = reference.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    // The density gives the body its mass, which has no influence on a free fall.
    expected->CreateFixture(&circle, 1.0f);

    for (int frame = 0; frame < 20; ++frame) {
        Frame(0.1f);  // five fixed steps
        // The reference needs the same step length and the same number of steps as the engine: 0.1
        // s is five steps of 0.02 s. One step more or less would break the nearly exact float
        // comparison below.
        for (int i = 0; i < 5; ++i) reference.Step(Time::fixedDeltaTime, 8, 3);
        EXPECT_FLOAT_EQ(ball->transform().position().y, expected->GetPosition().y) << "frame " << frame;
        EXPECT_FLOAT_EQ(ball->transform().position().x, 1.0f);
    }
    // Close to the free fall of 2 s at 1.5 g (Box2D integrates velocity first, so a little lower).
    EXPECT_NEAR(ball->transform().position().y, 10.0f - 0.5f * 1.5f * 9.81f * 4.0f, 0.5f);
    // After 100 steps both speeds are near -1.5 * 9.81 * 2 = -29.43.
    EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody2D>()->velocity().y, expected->GetLinearVelocity().y);
}

TEST_F(Physics2DTest, ShortFramesStepOnlyWhenAWholeFixedStepHasGathered) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    // Half of a fixed step: the time is kept, but no step runs yet. The second frame of 0.01 s
    // completes the 0.02 s and lets the ball fall.
    Frame(0.01f);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 0.0f);
    Frame(0.01f);
    EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST_F(Physics2DTest, NothingMovesWhileTheGameTimeStandsStill) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    // With a scale of 0 the frames still run but bring no game time, so no fixed step becomes due.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 0.0f);
    // With the scale back at 1, a single frame of 0.02 s must move the ball. This shows that it
    // was held by the time scale and not by a broken setup.
    Time::SetTimeScale(1.0f);
    Frame(0.02f);
    EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST_F(Physics2DTest, APlaceSetByCodeMovesTheBodyBeforeTheNextStep) {
    // Gravity does not move a kinematic body, so a change of its position can only come from the
    // transform.
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    Frame(0.02f);
    // The write goes to the transform while the checks read the body's own position, so the new
    // place must have been carried over by the next step.
    ball->transform().SetPosition({4, 3, 0});
    Frame(0.02f);
    EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody2D>()->position().x, 4.0f);
    EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody2D>()->position().y, 3.0f);
}

TEST_F(Physics2DTest, ATriggerTellsEnterAndExitOnceToBothSidesInTheFixedStep) {
    ContactLog* areaLog = nullptr;
    ContactLog* ballLog = nullptr;
    GameObject* ball = nullptr;
    GlideThrough(areaLog, ballLog, ball);
    Frames(20);  // 2 s: from x = -2 to x = 8
    // Makes sure that the ball has passed x = 0.75, where the overlap ends; otherwise the exit
    // counts below would mean nothing.
    ASSERT_GT(ball->transform().position().x, 2.0f);
    EXPECT_EQ(areaLog->Count("trigger enter"), 1);
    EXPECT_EQ(areaLog->Count("trigger exit"), 1);
    EXPECT_EQ(ballLog->Count("trigger enter"), 1);
    EXPECT_EQ(ballLog->Count("trigger exit"), 1);
    // A trigger overlap must not be told a second time as a collision.
    EXPECT_EQ(areaLog->Count("collision enter"), 0);
    ASSERT_EQ(areaLog->entries.size(), 2u);
    EXPECT_EQ(areaLog->entries[0].what, "trigger enter");
    EXPECT_EQ(areaLog->entries[0].other, "Ball");
    for (const auto& e : areaLog->entries) EXPECT_EQ(e.phase, 2) << e.what;
}

TEST_F(Physics2DTest, ASolidContactIsACollisionWithTheOtherObjectNamed) {
    // The top of the ground is at y = 0.5, so a ball of radius 0.5 rests with its centre at y = 1.
    // The fall of 2 units takes about 0.64 s, which leaves most of the 3 s for settling.
    GameObject* ground = Box("Ground", {0, 0, 0}, {20, 1}, false);
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 3, 0}, 0.5f, RigidbodyType2D::Dynamic);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Frames(30);
    // The ball keeps touching the ground through many steps, yet the contact may be told only when
    // it begins.
    EXPECT_EQ(groundLog->Count("collision enter"), 1);
    EXPECT_EQ(ballLog->Count("collision enter"), 1);
    ASSERT_FALSE(ballLog->entries.empty());
    EXPECT_EQ(ballLog->entries[0].other, "Ground");
    EXPECT_EQ(ballLog->entries[0].phase, 2);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);  // resting on the ground
}

TEST_F(Physics2DTest, ADestroyedBodyIsNeverNamedAndReceivesNothing) {
    ContactLog* areaLog = nullptr;
    ContactLog* ballLog = nullptr;
    GameObject* ball = nullptr;
    GlideThrough(areaLog, ballLog, ball);
    Frames(4);  // x = -0.0: inside
    ASSERT_EQ(areaLog->Count("trigger enter"), 1);
    // The ball goes while it still overlaps the area. From here on ballLog and ball must not be
    // used, so only the area's log is checked.
    Destroy(ball);
    Frames(20);
    EXPECT_EQ(areaLog->Count("trigger exit"), 0);
    EXPECT_EQ(areaLog->entries.size(), 1u);
    EXPECT_EQ(Physics2D::bodyCount(), 1);  // the area's own
}

TEST_F(Physics2DTest, AnAreaDestroyedInItsOwnEnterCallbackLeavesNoCallbackBehind) {
    GameObject* area = Box("Area", {0, 0, 0}, {1, 1}, true);
    struct SelfDestroying final : Component, ICollisionHandler2D {
        int enters = 0;
        void OnTriggerEnter2D(Collider2D&) override {
            ++enters;
            // The object goes away inside its own callback, so no member may be touched after this
            // call.
            DestroyImmediate(&gameObject());
        }
    };
    auto* areaSide = area->AddComponent<SelfDestroying>();
    // The raw pointer would dangle after the callback; the Ref turns false when its component is
    // gone and can still be asked.
    Ref<SelfDestroying> areaRef(areaSide);
    // The ball starts inside the area and has no gravity, so the overlap exists from the first
    // step on and does not end by movement.
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, RigidbodyType2D::Dynamic);
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Frame(0.02f);
    EXPECT_FALSE(areaRef);
    // The ball hears of the area only if Box2D named it first; never of its leaving.
    EXPECT_LE(ballLog->Count("trigger enter"), 1);
    // More steps give a leftover exit the chance to arrive.
    Frames(5);
    EXPECT_EQ(ballLog->Count("trigger exit"), 0);
    EXPECT_LE(ballLog->entries.size(), 1u);
    EXPECT_EQ(Physics2D::bodyCount(), 1);
}

TEST_F(Physics2DTest, TheTopmostColliderAtAPointIsTheOneDrawnLast) {
    // Both shapes lie at the same place, and the one created later is expected on top. The point
    // (0.5, 0.5) is about 0.71 from the centre and inside both; (1.5, 1.5) is about 2.12 away,
    // outside the circle but inside the box, which reaches to 2.
    GameObject* under = Box("Under", {0, 0, 0}, {4, 4}, false);
    GameObject* over = Ball("Over", {0, 0, 0}, 1.0f, RigidbodyType2D::Kinematic);
    EXPECT_EQ(&Physics2D::OverlapPoint({0.5f, 0.5f})->gameObject(), over);
    EXPECT_EQ(&Physics2D::OverlapPoint({1.5f, 1.5f})->gameObject(), under);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 3.0f}), nullptr);
    // An inactive object must drop out of the query at once, with no frame in between.
    over->SetActive(false);
    EXPECT_EQ(&Physics2D::OverlapPoint({0.5f, 0.5f})->gameObject(), under);
}

TEST_F(Physics2DTest, ShapesScaleWithTheirObjectAndFollowARadiusChange) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 2.5f, RigidbodyType2D::Kinematic);
    // The radius in the world is 2.5 * 0.1 = 0.25, so 0.2 is inside and 0.3 is outside.
    ball->transform().localScale = {0.1f, 0.1f, 1.0f};
    Frame(0.02f);
    EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->OverlapPoint({0.2f, 0.0f}));
    EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->OverlapPoint({0.3f, 0.0f}));
    // The world radius becomes 10 * 0.1 = 1. The query follows without a frame, so the shape must
    // be renewed by the time it is asked for.
    ball->GetComponent<CircleCollider2D>()->SetRadius(10.0f);
    EXPECT_EQ(&Physics2D::OverlapPoint({0.9f, 0.0f})->gameObject(), ball);
}

}  // namespace
