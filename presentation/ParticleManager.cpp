/*
 * Collects the particle systems below the manager and plays them in three ways. Start fills the
 * list once and resolves the named effects from it, so until then those effects are unset unless
 * assigned from outside. Bursts made by CreateInGameAnimation wait silently until OnGameStart
 * plays them and schedules their removal, while CreateTheAnimation clones and plays in one go.
 * MoveCoinObject is a routine that clones the coin effect and moves it a step per frame.
 */
#include "presentation/ParticleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/events/Handler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "presentation/GamePlayEvents.h"
#include "presentation/SoundManagerWwise.h"

using engine::ParticleSystem;
using engine::Vector3;

REGISTER_COMPONENT(ParticleManager);

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kCoinRemoveDelay = 2.0f;

// Looks one level deep only and skips children already destroyed; the first match wins, and
// nullptr means there is none.
engine::GameObject* DirectChild(const engine::GameObject& parent, const std::string& name) {
    for (const auto& child : parent.Children())
        if (child->IsAlive() && child->name == name) return child.get();
    return nullptr;
}
}  // namespace

void ParticleManager::Awake() {
    instance = this;
    inGameParticles = DirectChild(gameObject(), "InGameParticles");
    listOfParticles.clear();
}

void ParticleManager::Start() {
    // OnDestroy removes the same two pairs of event and method, so a subscription added here needs
    // its counterpart there.
    GamePlayEvents::OnGameStart += engine::Bind(this, &ParticleManager::StartAllAnimations);
    GamePlayEvents::OnResetGameMechanics += engine::Bind(this, &ParticleManager::StopAllAnimations);
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) listOfParticles.emplace_back(system);
    SetParticleNames();
}

void ParticleManager::OnDestroy() {
    GamePlayEvents::OnGameStart -= engine::Bind(this, &ParticleManager::StartAllAnimations);
    GamePlayEvents::OnResetGameMechanics -= engine::Bind(this, &ParticleManager::StopAllAnimations);
}

ParticleSystem* ParticleManager::GetParticleByName(const std::string& particleName) const {
    for (const auto& system : listOfParticles)
        if (system && system->gameObject().name == particleName) return system.Get();
    return nullptr;
}

void ParticleManager::SetParticleNames() {
    starShineParticle = GetParticleByName(starShineString);
    confettiParticle = GetParticleByName(confettiString);
    coinCollectParticle = GetParticleByName(coinCollectString);
    // A missing effect is only reported here; its reference stays empty, and MoveCoinObject, for
    // one, checks for that before cloning.
    for (const std::string* name : {&starShineString, &confettiString, &coinCollectString})
        if (!GetParticleByName(*name)) engine::Log::Warning("ParticleManager: there is no effect named " + *name);
}

void ParticleManager::PlayTheParticle(ParticleSystem* particleSys, bool destroyIt) {
    if (!particleSys) return;
    particleSys->Play();
    // A particle emitted at the very end of the duration still has its lifetime to live, hence the
    // sum: 2 s of duration and 1 s of lifetime remove the object after 3 s.
    if (destroyIt) engine::Destroy(&particleSys->gameObject(), particleSys->main.duration + particleSys->main.startLifetime);
}

void ParticleManager::StartAllAnimations() {
    if (!inGameParticles) return;
    for (ParticleSystem* system : inGameParticles->GetComponentsInChildren<ParticleSystem>())
        PlayTheParticle(system, true);
}

void ParticleManager::StopAllAnimations() {
    const auto systems = GetComponentsInChildren<ParticleSystem>();
    // The systems are gathered afresh, so clones made since Start are stopped too. Counting from 1
    // also copes with an empty list.
    for (size_t i = 1; i < systems.size(); ++i) systems[i]->Stop();
}

void ParticleManager::CreateInGameAnimation(ParticleSystem* particleToCreate, Vector3 positionOfTheParticle) {
    if (!particleToCreate || !inGameParticles) {
        engine::Log::Error("ParticleManager: no effect or no InGameParticles to park it in");
        return;
    }
    engine::GameObject* clone = engine::Instantiate(&particleToCreate->gameObject(), inGameParticles.Get(), false);
    // The clone is placed but not played; StartAllAnimations finds it through its parent.
    if (clone) clone->transform().SetPosition(positionOfTheParticle);
}

void ParticleManager::CreateTheAnimation(ParticleSystem* particleToCreate, Vector3 positionOfTheParticle,
                                         bool destroyIt) {
    if (!particleToCreate) {
        engine::Log::Error("ParticleManager: CreateTheAnimation was given no effect");
        return;
    }
    engine::GameObject* clone = engine::Instantiate(&particleToCreate->gameObject(), &gameObject(), false);
    if (!clone) return;
    clone->transform().SetPosition(positionOfTheParticle);
    PlayTheParticle(clone->GetComponent<ParticleSystem>(), destroyIt);
}

engine::Routine ParticleManager::MoveCoinObject(Vector3 startPos, Vector3 endPos, float overTime) {
    // The sound comes before the checks, so it is requested even when no coin can be made.
    if (auto* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::coin_collect_anim);
    if (!coinCollectParticle) {
        engine::Log::Error("ParticleManager: there is no CoinCollect effect to fly");
        co_return;
    }
    engine::GameObject* made = engine::Instantiate(&coinCollectParticle->gameObject(), &gameObject(), false);
    if (!made) co_return;
    // The coin may be destroyed between two frames; the reference then turns empty and ends the
    // loop.
    engine::Ref<engine::GameObject> coin = made;
    coin->transform().SetPosition(startPos);
    if (auto* system = coin->GetComponent<ParticleSystem>()) system->Play();
    const float startTime = engine::Time::time();
    // Turns overTime into the real flight time, which stays between 0 and 2 s: 1 gives 1 s, 0.5
    // gives about 0.29 s. A flight of 0 ends at the first check below, before anything is divided
    // by it.
    const float flight = 1.0f - std::cos(overTime * kPi / 2.0f);
    const Vector3 bend(0.0f, -1.0f, 0.0f);
    while (coin) {
        const float now = engine::Time::time();
        if (now >= startTime + flight) {
            if (auto* system = coin->GetComponent<ParticleSystem>()) system->Stop();
            engine::Destroy(coin.Get(), kCoinRemoveDelay);
            co_return;
        }
        // The progress rises fast and then levels off: halfway through the flight a is about 0.71
        // and b about 0.80.
        const float a = engine::Mathf::Clamp01(std::sin((now - startTime) / flight * kPi / 2.0f));
        const float b = std::sin(a * kPi);
        const Vector3 p = coin->transform().position();
        // The step closes the fraction a of the distance still left, not of the whole way, and b
        // pulls the coin down. Near the end a approaches 1 and b approaches 0, so the coin settles
        // on endPos.
        coin->transform().SetPosition(p + (endPos - p) * a + bend * b);
        co_await engine::NextFrame{};
    }
}
