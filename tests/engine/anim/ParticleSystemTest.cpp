/*
 * Runs particle systems built from JSON prefabs through frames of 0.1 s and compares their state,
 * counts and positions with values worked out by hand. All but the test of child systems go
 * through Spawn, which wraps the given fields in a prefab, loads it and returns the live
 * component; the test then advances frames and reads the system back. The expected numbers rest on
 * one timing rule: the frame that emits a particle neither moves nor ages it, so after n frames a
 * particle from the first one has taken n - 1 steps.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/util/LogCapture.h"
#include "engine/util/Random.h"

using namespace engine;

namespace {

class ParticleSystemTest : public RuntimeFixture {
protected:
    // A live object "Fx" with one particle system authored by the given fields.
    ParticleSystem* Spawn(const std::string& fields) {
        // Each call gets a path of its own, so a second Spawn in a test does not reuse the first
        // prefab. The counter rises before use: the first path is Prefabs/Fx1, which the bad data
        // test expects in its log line.
        std::string path = "Prefabs/Fx" + std::to_string(++spawned);
        // The fields land inside the component's object right after a comma, so they must be one
        // or more JSON members without outer braces.
        Assets().Add(path, R"({"name": "Fx", "components": [ {"type": "ParticleSystem", )" + fields + "} ] }");
        GameObject* go = Instantiate(Resources::Load<GameObject>(path));
        return go ? go->GetComponent<ParticleSystem>() : nullptr;
    }

    // Copies the positions out, so that a list taken now can be compared after later frames have
    // changed the particles. They are the stored positions, not passed through WorldPosition.
    static std::vector<Vector3> Positions(const ParticleSystem& ps) {
        std::vector<Vector3> list;
        for (const auto& p : ps.GetParticles()) list.push_back(p.position);
        return list;
    }

    int spawned = 0;
};

// One particle straight up at 5 units per second, living 10 s.
const char* kStraightUp = R"("main": {"startSpeed": 5, "startLifetime": 10},
    "emission": {"rateOverTime": 0, "bursts": [ {"time": 0, "count": 1} ]}, "shape": {"type": "Cone", "angle": 0})";

// One row of the emission table: the fields to author, the frames to run and the particles that
// should then be alive.
struct EmissionCase {
    const char* name;
    const char* fields;
    int frames;
    int count;
    friend void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.name; }
};

class EmissionTest : public ParticleSystemTest, public ::testing::WithParamInterface<EmissionCase> {};

// Rate and time multiply and only whole particles count: 4 per second over 6 frames is 2.4, so 2.
// A looping system repeats its bursts: with a duration of 1 s, 25 frames meet the burst at 0, 1
// and 2 s, giving 3 * 2 = 6. With a lifetime of 0.45 s and one particle per frame, those aged 0,
// 0.1, 0.2, 0.3 and 0.4 s remain, so 5.
TEST_P(EmissionTest, EmitsTheAuthoredNumber) {
    const EmissionCase& c = GetParam();
    ParticleSystem* ps = Spawn(c.fields);
    ASSERT_NE(ps, nullptr);
    Frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.count);
}

// Frames are 0.1 s; lifetimes are long enough that nothing dies.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmissionTest,
    ::testing::Values(
        EmissionCase{"RateOverTime", R"("main": {"startLifetime": 10}, "emission": {"rateOverTime": 10})", 10, 10},
        EmissionCase{"RateOverTimePartWay", R"("main": {"startLifetime": 10}, "emission": {"rateOverTime": 4})", 6, 2},
        EmissionCase{"BurstAtStart", R"("main": {"startLifetime": 10}, "emission": {"rateOverTime": 0, "bursts": [ {"time": 0, "count": 5} ]})",
                     1, 5},
        EmissionCase{"RateAndLateBurst",
                     R"("main": {"startLifetime": 10}, "emission": {"rateOverTime": 10, "bursts": [ {"time": 0.55, "count": 3} ]})", 10, 13},
        EmissionCase{"BurstNotYetDue",
                     R"("main": {"startLifetime": 10}, "emission": {"rateOverTime": 0, "bursts": [ {"time": 0.55, "count": 3} ]})", 5, 0},
        EmissionCase{"BurstsEveryCycle",
                     R"("main": {"duration": 1, "startLifetime": 10}, "emission": {"rateOverTime": 0, "bursts": [ {"time": 0, "count": 2} ]})", 25, 6},
        EmissionCase{"MaxParticlesCaps", R"("main": {"startLifetime": 10, "maxParticles": 4}, "emission": {"rateOverTime": 100})", 10, 4},
        EmissionCase{"NoLoopEndsEmission",
                     R"("main": {"duration": 1, "loop": false, "startLifetime": 10}, "emission": {"rateOverTime": 10})", 30, 10},
        EmissionCase{"ShortLifetimeKeepsFew", R"("main": {"startLifetime": 0.45}, "emission": {"rateOverTime": 10})", 20, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Stop takes effect on the state at once, while five particles are still alive. This differs from
// a system that runs out its duration, which counts as playing until its last particle dies.
TEST_F(ParticleSystemTest, StopEndsEmissionAndLiveParticlesFinish) {
    ParticleSystem* ps = Spawn(R"("main": {"startLifetime": 0.45}, "emission": {"rateOverTime": 10})");
    Frames(10);
    ASSERT_EQ(ps->particleCount(), 5);
    ps->Stop();
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    std::vector<int> counts;
    // The ages at the stop are 0 to 0.4 s in steps of 0.1, so each frame takes one particle past
    // 0.45 s. The youngest is 0.4 s old after four frames and gone after the fifth.
    for (int i = 0; i < 5; ++i) {
        Frame();
        counts.push_back(ps->particleCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0})) << "the youngest lives out its 0.45 s";

    ps->Play();
    Frame();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 1) << "Play after Stop starts again";
}

// One particle tells movement, ageing and emission apart: its height shows the steps taken, and
// the count shows whether it died or another burst came.
TEST_F(ParticleSystemTest, PauseFreezesInPlaceAndPlayContinues) {
    ParticleSystem* ps = Spawn(R"("main": {"startSpeed": 5, "startLifetime": 0.35},
        "emission": {"rateOverTime": 0, "bursts": [ {"time": 0, "count": 1} ]}, "shape": {"type": "Cone", "angle": 0})");
    Frames(2);
    ASSERT_EQ(ps->particleCount(), 1);
    // Two frames make one step, as the first only emits: 5 * 0.1 = 0.5.
    EXPECT_NEAR(ps->GetParticles()[0].position.y, 0.5f, 1e-5f);

    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    std::vector<Vector3> frozen = Positions(*ps);
    // Ten frames are 1 s, well past the lifetime of 0.35 s, so a particle that aged while paused
    // would be gone from the list.
    Frames(10);
    EXPECT_EQ(Positions(*ps), frozen) << "the particle neither moves nor ages";

    ps->Play();
    EXPECT_FALSE(ps->isPaused());
    Frame();
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->GetParticles()[0].position.y, 1.0f, 1e-5f);
    // The particle is 0.2 s old here and reaches 0.4 s. A Play that restarted the clock at 0 would
    // fire the burst again and leave a particle alive.
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0) << "it dies at 0.35 s of unpaused life, and no new burst came";
}

// A stopped clock is not a pause: the particles hold still, yet the system goes on reporting that
// it plays.
TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
    ParticleSystem* ps = Spawn(kStraightUp);
    Frames(2);
    std::vector<Vector3> before = Positions(*ps);
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(Positions(*ps), before);
    EXPECT_TRUE(ps->isPlaying());
}

enum class Op { Play, Stop, Pause, Clear };

// One call on the top system and the state that both systems below it must then share. No frame
// runs after the call, so childCount is what the call itself leaves: 3 from 0.3 s at 10 per
// second, or 0 when cleared.
struct ChildrenCase {
    const char* name;
    Op op;
    bool withChildren;
    bool childPlaying;
    bool childPaused;
    int childCount;
    friend void PrintTo(const ChildrenCase& c, std::ostream* os) { *os << c.name; }
};

class WithChildrenTest : public ParticleSystemTest, public ::testing::WithParamInterface<ChildrenCase> {};

TEST_P(WithChildrenTest, ActsOnTheSystemsBelowOnlyWhenAsked) {
    const ChildrenCase& c = GetParam();
    std::string system = R"({"type": "ParticleSystem", "main": {"startLifetime": 10}, "emission": {"rateOverTime": 10}})";
    // Three identical systems in a chain, Fx over Sparks over Smoke, so a call that reached just
    // the direct children would be caught at Smoke.
    Assets().Add("Prefabs/Fx", R"({"name": "Fx", "components": [ )" + system + R"( ],
        "children": [ {"name": "Sparks", "components": [ )" + system + R"( ],
                       "children": [ {"name": "Smoke", "components": [ )" + system + " ] } ] } ] }");
    GameObject* root = Instantiate(Resources::Load<GameObject>("Prefabs/Fx"));
    ASSERT_NE(root, nullptr);
    // The search includes the object it starts from, and the root's system comes first; the two
    // after it are the ones checked.
    auto systems = root->GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(systems.size(), 3u);
    Frames(3);
    // Play needs something to resume, so the whole chain is paused first. The two frames that
    // follow must add nothing, which is why the resume cases still expect 3.
    if (c.op == Op::Play) {
        systems[0]->Pause(true);
        Frames(2);
    }
    ParticleSystem& top = *systems[0];
    switch (c.op) {
        case Op::Play: top.Play(c.withChildren); break;
        case Op::Stop: top.Stop(c.withChildren); break;
        case Op::Pause: top.Pause(c.withChildren); break;
        case Op::Clear: top.Clear(c.withChildren); break;
    }
    for (ParticleSystem* child : {systems[1], systems[2]}) {
        EXPECT_EQ(child->isPlaying(), c.childPlaying) << child->gameObject().name;
        EXPECT_EQ(child->isPaused(), c.childPaused) << child->gameObject().name;
        EXPECT_EQ(child->particleCount(), c.childCount) << child->gameObject().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Ops, WithChildrenTest,
                         ::testing::Values(ChildrenCase{"StopAll", Op::Stop, true, false, false, 3},
                                           ChildrenCase{"StopOne", Op::Stop, false, true, false, 3},
                                           ChildrenCase{"PauseAll", Op::Pause, true, false, true, 3},
                                           ChildrenCase{"PauseOne", Op::Pause, false, true, false, 3},
                                           ChildrenCase{"ClearAll", Op::Clear, true, true, false, 0},
                                           ChildrenCase{"ClearOne", Op::Clear, false, true, false, 3},
                                           ChildrenCase{"ResumeAll", Op::Play, true, true, false, 3},
                                           ChildrenCase{"ResumeOne", Op::Play, false, false, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Emission and playing end at different times. The last particle can be born no later than the
// fifth frame; four frames on it is 0.4 s old, past its 0.35 s, and the system then stops without
// a call to Stop.
TEST_F(ParticleSystemTest, DurationEndsASystemThatDoesNotLoop) {
    ParticleSystem* ps = Spawn(R"("main": {"duration": 0.5, "loop": false, "startLifetime": 0.35}, "emission": {"rateOverTime": 10})");
    Frames(4);
    EXPECT_TRUE(ps->isEmitting());
    Frame();
    EXPECT_FALSE(ps->isEmitting()) << "0.5 s reached";
    EXPECT_TRUE(ps->isPlaying()) << "it plays on while particles live";
    EXPECT_GT(ps->particleCount(), 0);
    Frames(4);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped()) << "stopped by itself within its duration plus lifetime";
}

// playOnAwake is authored into the prefab; playingAgain is the state expected once the object is
// switched off and on again.
struct ActivationCase {
    const char* name;
    bool playOnAwake;
    bool playingAgain;
    friend void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }
};

class ActivationTest : public ParticleSystemTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTest, DeactivationClearsAndPlayOnAwakePlaysAgain) {
    const ActivationCase& c = GetParam();
    ParticleSystem* ps = Spawn(std::string(R"("main": {"startLifetime": 10, "playOnAwake": )") +
                               (c.playOnAwake ? "true" : "false") + R"(}, "emission": {"rateOverTime": 10})");
    EXPECT_EQ(ps->isPlaying(), c.playOnAwake);
    // Makes the system play in both cases, so the result after reactivation depends on playOnAwake
    // and not on whether it was playing before.
    ps->Play();
    Frames(3);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    // The refused call must not be remembered either: without playOnAwake the system is still idle
    // after the object comes back.
    ps->Play();
    EXPECT_TRUE(ps->isStopped()) << "an inactive system does not play";

    ps->gameObject().SetActive(true);
    EXPECT_EQ(ps->isPlaying(), c.playingAgain);
    Frames(2);
    // Two frames at 10 per second give 2. Particles kept from before the deactivation would bring
    // it to 5.
    EXPECT_EQ(ps->particleCount(), c.playingAgain ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivationTest,
                         ::testing::Values(ActivationCase{"PlayOnAwake", true, true}, ActivationCase{"NoPlayOnAwake", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    const std::string fields = R"("main": {"startLifetime": 10}, "emission": {"rateOverTime": 20}, "shape": {"type": "Circle", "radius": 3})";
    // The seed is set before Spawn, so that any draw made while the system is created or started
    // falls in the repeated part too.
    Random::Seed(7);
    ParticleSystem* first = Spawn(fields);
    Frames(5);
    std::vector<Vector3> run1 = Positions(*first);
    // Switched off so that it does not emit during the second run and disturb the sequence of
    // draws.
    first->gameObject().SetActive(false);

    Random::Seed(7);
    ParticleSystem* second = Spawn(fields);
    Frames(5);
    // 20 per second over 0.5 s. The size is asserted because run1[0] and run1[1] are read below.
    ASSERT_EQ(run1.size(), 10u);
    EXPECT_EQ(Positions(*second), run1);
    EXPECT_NE(run1[0], run1[1]) << "each particle draws its own place";
}

// Bounds for one shape. The two spreads limit the widest angle found among the particles, and the
// distance limits each particle's start.
struct ShapeCase {
    const char* name;
    const char* shape;
    float minSpread;  // the smallest angle from straight up any particle may take, degrees
    float maxSpread;
    float maxDistanceFromCentre;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class ShapeTest : public ParticleSystemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ParticlesLeaveFromTheShape) {
    const ShapeCase& c = GetParam();
    ParticleSystem* ps = Spawn(std::string(R"("main": {"startLifetime": 10, "startSpeed": 2},
        "emission": {"rateOverTime": 0, "bursts": [ {"time": 0, "count": 200} ]}, "shape": )") + c.shape);
    // One frame only: the burst is out but has not moved, so the positions are still the starting
    // places and can be held against the shape's radius.
    Frame();
    ASSERT_EQ(ps->particleCount(), 200);
    float widest = 0.0f;
    for (const auto& p : ps->GetParticles()) {
        EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
        EXPECT_LE(Vector2(p.position.x, p.position.y).magnitude(), c.maxDistanceFromCentre + 1e-4f);
        // The upward share of the speed is the cosine of the angle from straight up: at speed 2, a
        // y velocity of 1.97 is about 10 degrees. The clamp keeps a rounding error just beyond 1
        // from making acos return NaN.
        float fromUp = std::acos(std::clamp(p.velocity.y / 2.0f, -1.0f, 1.0f)) * 180.0f / 3.1415927f;
        widest = std::max(widest, fromUp);
    }
    EXPECT_LE(widest, c.maxSpread + 1e-3f);
    // At least one of the 200 particles must lean this far, which catches a shape that sends them
    // all the same way.
    EXPECT_GE(widest, c.minSpread);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
                         ::testing::Values(ShapeCase{"Point", R"({"type": "Point"})", 150.0f, 180.0f, 0.0f},
                                           ShapeCase{"Circle", R"({"type": "Circle", "radius": 3})", 150.0f, 180.0f, 3.0f},
                                           ShapeCase{"NarrowCone", R"({"type": "Cone", "angle": 10, "radius": 1})", 5.0f, 10.0f, 1.0f},
                                           ShapeCase{"StraightCone", R"({"type": "Cone", "angle": 0})", 0.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Velocity changes before position in each step. Three frames make two steps: y goes to -0.1 at
// velocity -1, then to -0.3 at -2. Moving first would end at -0.1.
TEST_F(ParticleSystemTest, GravityBendsThePath) {
    ParticleSystem* ps = Spawn(R"("main": {"startSpeed": 0, "startLifetime": 10, "gravity": [0, -10]},
        "emission": {"rateOverTime": 0, "bursts": [ {"time": 0, "count": 1} ]})");
    Frames(3);
    const auto& p = ps->GetParticles().at(0);
    EXPECT_NEAR(p.velocity.y, -2.0f, 1e-5f);
    EXPECT_NEAR(p.position.y, -0.3f, 1e-5f) << "-1 after the first step, then -2";
}

struct SpaceCase {
    const char* name;
    const char* space;
    float worldXAfterMove;
    friend void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }
};

class SimulationSpaceTest : public ParticleSystemTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SimulationSpaceTest, DecidesWhetherParticlesFollowTheObject) {
    const SpaceCase& c = GetParam();
    ParticleSystem* ps = Spawn(std::string(R"("main": {"startSpeed": 0, "startLifetime": 10, "simulationSpace": ")") + c.space +
                               R"("}, "emission": {"rateOverTime": 0, "bursts": [ {"time": 0, "count": 1} ]})");
    // Moved before the first frame, so the particle is born with the object at 2. After the move
    // to 7 a local particle, at offset 0, shows at 7, while a world one stays at 2.
    ps->transform().localPosition = {2.0f, 0.0f};
    Frame();
    ps->transform().localPosition = {7.0f, 0.0f};
    Frame();
    EXPECT_NEAR(ps->WorldPosition(ps->GetParticles().at(0)).x, c.worldXAfterMove, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, SimulationSpaceTest,
                         ::testing::Values(SpaceCase{"Local", "Local", 7.0f}, SpaceCase{"World", "World", 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, BadDataIsLoggedAndDefaulted) {
    // The capture must exist before Spawn, since the messages are logged while the prefab is
    // loaded and instantiated.
    LogCapture log;
    ParticleSystem* ps = Spawn(R"("main": {"duration": 0, "startLifetime": -1, "simulationSpace": "Screen"},
        "emission": {"rateOverTime": 10, "bursts": [ {"time": 0, "count": -2}, {"time": 9, "count": 1} ]},
        "shape": {"type": "Star", "angle": 400})");
    EXPECT_FLOAT_EQ(ps->main.duration, 5.0f);
    EXPECT_FLOAT_EQ(ps->main.startLifetime, 5.0f);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystem::SimulationSpace::Local);
    // The burst with a negative count is dropped. The one at 9 s is kept but pulled back to the
    // end of the duration, which is the defaulted 5 and not the authored 0, so the duration has to
    // be settled before the bursts.
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_FLOAT_EQ(ps->emission.bursts[0].time, 5.0f);
    EXPECT_EQ(ps->shape.type, ParticleSystem::ShapeType::Cone);
    EXPECT_FLOAT_EQ(ps->shape.angle, 180.0f);
    for (const char* line : {"ParticleSystem: Prefabs/Fx1:Fx: duration should be above 0; 5 used", "startLifetime is below 0",
                             "unknown simulation space 'Screen'", "a burst should be", "a burst lies outside the duration",
                             "unknown shape 'Star'", "the cone angle should be 0 to 180"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // 10 per second over 0.3 s gives 3; the remaining burst waits at 5 s and adds nothing.
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 3) << "it still plays";
}

}  // namespace
