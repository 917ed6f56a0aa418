/*
 * Runs the presentation particle classes frame by frame and checks when effects play, move and
 * disappear. ParticleManagerTest loads a small in-memory level whose ParticleManager has three
 * effects as children; its tests start effects through direct calls, coroutines or
 * GamePlayController events and then step frames. ParticleCompanionTest loads no scene: it builds
 * objects by hand and fires the same kind of events at ParticleAnimator and ParticleBurnAnimator.
 * The events belong to no single test object, so both fixtures clear the ones they use before the
 * base tear-down. The frame counts fit a default step of about 0.1 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "presentation/fixtures/PresentationFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "kitchen/GamePlayController.h"
#include "presentation/ParticleAnimator.h"
#include "presentation/ParticleBurnAnimator.h"
#include "presentation/ParticleManager.h"
#include "presentation/SoundManagerWwise.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Each effect plays 1 s and lives 0.5 s: a played clone goes 1.5 s later. The effects are
// template instances, which is what makes them clonable.
constexpr const char* kEffect = R"({"name": "NAME", "components": [{"type": "ParticleSystem",
    "main": {"duration": 1, "startLifetime": 0.5, "playOnAwake": false}}]})";
// The order of the children matters: StarShine comes first, and the reset test expects the first
// system alone to keep playing. InGameParticles carries no ParticleSystem, so it adds nothing to
// the three systems the manager lists.
constexpr const char* kScene = R"({"objects": [
  {"name": "SoundManager", "components": [{"type": "SoundManagerWwise"}]},
  {"name": "Hud", "children": [{"name": "Particles", "components": [{"type": "ParticleManager"}], "children": [
    {"template": "Prefabs/Effects/StarShine"}, {"template": "Prefabs/Effects/Confetti"},
    {"template": "Prefabs/Effects/CoinCollect"}, {"name": "InGameParticles"}]}]}]})";

class ParticleManagerTest : public PresentationFixture {
protected:
    // The assets have to be in place before LoadScene, because the level refers to the effect
    // templates by path.
    void SetUp() override {
        PresentationFixture::SetUp();
        AddShippedAsset("Sound/Food_Game.json");
        for (std::string effect : {"StarShine", "Confetti", "CoinCollect"}) {
            std::string text = kEffect;
            // find is case-sensitive, so it hits the placeholder and not the lower-case key
            // "name"; 4 is the placeholder's length.
            text.replace(text.find("NAME"), 4, effect);
            Assets().Add("Prefabs/Effects/" + effect, text);
        }
        Assets().Add("Scenes/Level", kScene);
        engine::SceneManager::LoadScene("Level");
        Frame();  // Start
        manager = ParticleManager::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use manager
        // unchecked.
        ASSERT_NE(manager, nullptr);
        // Drops anything posted while the level loaded, so a test that compares PostedEvents sees
        // only its own events.
        Sound().Clear();
    }
    // A handler left in these events would be called by the next test that fires them, after its
    // object is gone.
    void TearDown() override {
        GamePlayController::OnGameStart.Clear();
        GamePlayController::OnResetGameMechanics.Clear();
        PresentationFixture::TearDown();
    }
    GameObject* Parked() const { return manager->inGameParticles.Get(); }
    // Counts direct children by exact name. A clone keeps the name of its effect, so below the
    // manager the original counts too: one StarShine and two clones give 3. Dead children are
    // skipped, since a destroyed object may still be listed.
    int Clones(const std::string& name, GameObject* below) const {
        int count = 0;
        for (const auto& child : below->Children())
            if (child->IsAlive() && child->name == name) ++count;
        return count;
    }
    ParticleManager* manager = nullptr;
};

TEST_F(ParticleManagerTest, StartFindsTheNamedEffects) {
    ASSERT_NE(manager->StarShineParticle(), nullptr);
    EXPECT_EQ(manager->StarShineParticle()->gameObject().name, "StarShine");
    EXPECT_EQ(manager->ConfettiParticle()->gameObject().name, "Confetti");
    EXPECT_EQ(manager->CoinCollectParticle()->gameObject().name, "CoinCollect");
    // An unknown name gives null, so callers have to check the result.
    EXPECT_EQ(manager->GetParticleByName("Smoke"), nullptr);
    EXPECT_EQ(manager->listOfParticles.size(), 3u);
}

TEST_F(ParticleManagerTest, ParkedBurstsPlayAtEveryLevelStartAndGoAfterDurationAndLifetime) {
    GamePlayController::OnGameStart.Invoke();  // nothing parked: nothing plays
    // CreateInGameAnimation only places the clones; they stay silent until the level-start event
    // plays them.
    for (int i = 0; i < 3; ++i) manager->CreateInGameAnimation(manager->StarShineParticle(), Vector3(float(i), 2, 0));
    ASSERT_EQ(Clones("StarShine", Parked()), 3);
    // The loop puts the clones at x = 0, 1 and 2, so child 1 checks order and position together.
    EXPECT_EQ(Parked()->GetChild(1)->transform().position(), Vector3(1, 2, 0));
    for (const auto& child : Parked()->Children()) EXPECT_FALSE(child->GetComponent<ParticleSystem>()->isPlaying());
    GamePlayController::OnGameStart.Invoke();
    for (const auto& child : Parked()->Children()) EXPECT_TRUE(child->GetComponent<ParticleSystem>()->isPlaying());
    // At 0.1 s a frame this is 1.4 s, just short of the 1.5 s a clone lasts; two more frames make
    // 1.6 s.
    Frames(14);
    EXPECT_EQ(Clones("StarShine", Parked()), 3);
    Frames(2);
    EXPECT_EQ(Clones("StarShine", Parked()), 0);
}

TEST_F(ParticleManagerTest, CreateTheAnimationPlaysACloneAtThePosition) {
    manager->CreateTheAnimation(manager->StarShineParticle(), Vector3(4, 5, 0), true);
    manager->CreateTheAnimation(manager->StarShineParticle(), Vector3(6, 5, 0), false);
    GameObject& root = manager->gameObject();
    ASSERT_EQ(Clones("StarShine", &root), 3);
    // New clones follow the four children from the scene, so with six children index 4 is the
    // first clone, the one at (4, 5, 0).
    GameObject* clone = root.GetChild(root.childCount() - 2);
    EXPECT_EQ(clone->transform().position(), Vector3(4, 5, 0));
    EXPECT_TRUE(clone->GetComponent<ParticleSystem>()->isPlaying());
    // Position aside, the two calls differ only in their last argument, and it decides whether a
    // clone goes: 3 falls to 2.
    Frames(20);
    EXPECT_EQ(Clones("StarShine", &root), 2);  // the kept clone stays with its parent
}

TEST_F(ParticleManagerTest, ResetStopsEverySystemButTheFirst) {
    // The effects are made with playOnAwake off. Without this loop the two EXPECT_FALSE checks
    // would pass even if the reset did nothing.
    for (auto& system : manager->listOfParticles) system->Play();
    GamePlayController::OnResetGameMechanics.Invoke();
    EXPECT_TRUE(manager->StarShineParticle()->isPlaying());
    EXPECT_FALSE(manager->ConfettiParticle()->isPlaying());
    EXPECT_FALSE(manager->CoinCollectParticle()->isPlaying());
}

// Boundary case of the rule above: the only system is also the first. The child is made before the
// manager component is added, so the system is already below the object by then.
TEST_F(ParticleManagerTest, ASingleSystemIsNeverStopped) {
    auto* lone = GameObject::Create("Lone");
    GameObject::Create("Only", lone)->AddComponent<ParticleSystem>();
    auto* other = lone->AddComponent<ParticleManager>();
    auto* only = lone->GetComponentInChildren<ParticleSystem>();
    only->Play();
    other->StopAllAnimations();
    EXPECT_TRUE(only->isPlaying());
}

TEST_F(ParticleManagerTest, CoinFliesToTheBarWithinASecondThenGoesTwoSecondsLater) {
    const Vector3 tip(0, 0, 0), bar(10, 5, 0);
    // StartCoroutine runs the coroutine up to its first wait at once, which is why the sound, the
    // clone and its playing state can be checked before any frame.
    manager->StartCoroutine(manager->MoveCoinObject(tip, bar, 3.0f));
    EXPECT_EQ(Sound().PostedEvents(), std::vector<std::string>{"Coin_CollectAnim"});
    GameObject& root = manager->gameObject();
    ASSERT_EQ(Clones("CoinCollect", &root), 2);
    GameObject* coin = root.GetChild(root.childCount() - 1);
    auto* system = coin->GetComponent<ParticleSystem>();
    EXPECT_TRUE(system->isPlaying());
    Frames(5);
    const Vector3 halfway = coin->transform().position();
    EXPECT_GT(halfway.x, 0.0f);
    // The straight line from tip to bar is y = x / 2, so at x = 5 the coin must be lower than 2.5.
    EXPECT_LT(halfway.y, 5.0f * halfway.x / 10.0f);  // it sags below the straight line
    Frames(5);
    // Ten frames make 1 s, and the coin is at the bar by then although 3.0 was passed in.
    EXPECT_NEAR(coin->transform().position().x, 10.0f, 0.05f);
    EXPECT_FALSE(system->isEmitting());
    // The coin outlives its arrival by 2 s: it is still there after 1.9 s and gone after 2.1 s,
    // when only the original is counted.
    Frames(19);
    EXPECT_EQ(Clones("CoinCollect", &root), 2);
    Frames(2);
    EXPECT_EQ(Clones("CoinCollect", &root), 1);
}

// With a flight time of 0 the coin reaches its final state before any frame runs. The 2 s wait
// still applies, so 21 frames see it gone.
TEST_F(ParticleManagerTest, CoinWithNoFlightTimeStopsWhereItStarts) {
    manager->StartCoroutine(manager->MoveCoinObject(Vector3(3, 3, 0), Vector3(10, 5, 0), 0.0f));
    GameObject& root = manager->gameObject();
    GameObject* coin = root.GetChild(root.childCount() - 1);
    EXPECT_EQ(coin->transform().position(), Vector3(3, 3, 0));
    EXPECT_FALSE(coin->GetComponent<ParticleSystem>()->isEmitting());
    Frames(21);
    EXPECT_EQ(Clones("CoinCollect", &root), 1);
}

TEST_F(ParticleManagerTest, PausedClockFreezesTheBlendButTheCoinKeepsMoving) {
    // Both end points lie at y = 0, so a height below zero can only come from the sag and shows
    // that the flight is not over.
    manager->StartCoroutine(manager->MoveCoinObject(Vector3(0, 0, 0), Vector3(10, 0, 0), 1.0f));
    GameObject* coin = manager->gameObject().GetChild(manager->gameObject().childCount() - 1);
    Frames(3);
    engine::Time::SetTimeScale(0.0f);
    const float before = coin->transform().position().x;
    // With the clock running, fifty frames would cover the flight and the 2 s wait after it; at
    // scale 0 the coin survives them.
    Frames(50);
    const Vector3 settled = coin->transform().position();
    EXPECT_GT(settled.x, before);
    EXPECT_LT(settled.y, 0.0f);  // below the end point
    EXPECT_TRUE(coin->IsAlive());
}

TEST_F(ParticleManagerTest, InstanceIsNoneOnceTheManagerIsDestroyed) {
    engine::Destroy(&manager->gameObject());
    // The frame lets the destruction finish. The Invoke further down has no expectation of its
    // own: a handler still registered would call into the dead manager.
    Frame();
    EXPECT_EQ(ParticleManager::Instance(), nullptr);
    GamePlayController::OnGameStart.Invoke();  // its handlers are gone
}

// ---------------------------------------------------------------- level-driven effects

class ParticleCompanionTest : public PresentationFixture {
protected:
    // The companions also react to pause and resume, so four events are cleared here.
    void TearDown() override {
        for (auto* e : {&GamePlayController::OnGameStart, &GamePlayController::OnGamePause,
                        &GamePlayController::OnGameResume, &GamePlayController::OnResetGameMechanics})
            e->Clear();
        PresentationFixture::TearDown();
    }
};

TEST_F(ParticleCompanionTest, WorkingEffectIsHiddenOnPauseAndResetAndShownOnResume) {
    auto* station = GameObject::Create("Grill");
    auto* effectObject = GameObject::Create("Fire", station);
    auto* effect = effectObject->AddComponent<ParticleSystem>();
    // This animator hears the events without a frame having run, whereas the burn animator below
    // joins them in Start.
    auto* animator = station->AddComponent<ParticleAnimator>();
    animator->startOnAwake = true;
    effectObject->SetActive(false);
    GamePlayController::OnGameStart.Invoke();
    EXPECT_TRUE(effectObject->activeSelf());
    EXPECT_TRUE(effect->isPlaying());
    GamePlayController::OnGamePause.Invoke();
    EXPECT_FALSE(effectObject->activeSelf());
    GamePlayController::OnGameResume.Invoke();
    EXPECT_TRUE(effectObject->activeSelf());
    GamePlayController::OnResetGameMechanics.Invoke();
    EXPECT_FALSE(effectObject->activeSelf());
    // The reset has already hidden the effect, so the check is that a resume does not bring it
    // back.
    station->SetActive(false);  // disabled: no longer listens
    GamePlayController::OnGameResume.Invoke();
    EXPECT_FALSE(effectObject->activeSelf());
}

// startOnAwake keeps its default here, so neither start nor resume shows the effect. Once PlayAnim
// has been called, a pause followed by a resume leaves it visible.
TEST_F(ParticleCompanionTest, WorkingEffectWithoutStartOnAwakeWaitsForPlay) {
    auto* station = GameObject::Create("Jar");
    auto* effectObject = GameObject::Create("Bubbles", station);
    effectObject->AddComponent<ParticleSystem>();
    auto* animator = station->AddComponent<ParticleAnimator>();
    effectObject->SetActive(false);
    GamePlayController::OnGameStart.Invoke();
    GamePlayController::OnGameResume.Invoke();
    EXPECT_FALSE(effectObject->activeSelf());
    animator->PlayAnim();
    GamePlayController::OnGamePause.Invoke();
    GamePlayController::OnGameResume.Invoke();
    EXPECT_TRUE(effectObject->activeSelf());
}

// The smoke is paused where the effect above is hidden, and a reset pauses it as well. After
// StopAnim has cleared isAnimationActive, a resume no longer starts it.
TEST_F(ParticleCompanionTest, BurnSmokeFreezesOnPauseAndContinuesOnResume) {
    auto* smokeObject = GameObject::Create("Smoke");
    auto* smoke = smokeObject->AddComponent<ParticleSystem>();
    auto* burn = smokeObject->AddComponent<ParticleBurnAnimator>();
    Frame();  // Start joins the events
    burn->StartJob();
    EXPECT_TRUE(smoke->isPlaying());
    GamePlayController::OnGamePause.Invoke();
    EXPECT_TRUE(smoke->isPaused());
    GamePlayController::OnGameResume.Invoke();
    EXPECT_TRUE(smoke->isPlaying());
    GamePlayController::OnResetGameMechanics.Invoke();
    EXPECT_TRUE(smoke->isPaused());
    burn->StopAnim();
    EXPECT_FALSE(burn->isAnimationActive);
    GamePlayController::OnGameResume.Invoke();
    EXPECT_FALSE(smoke->isPlaying());
}

}  // namespace
