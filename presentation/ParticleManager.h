#pragma once
// The particle service of a scene: the named effects "StarShine", "Confetti" and
// "CoinCollect" below it, the upgrade bursts parked in "InGameParticles" until the next
// level start, and the coin that flies from a tapped tip to the coin bar.
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"

class ParticleManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> listOfParticles;
    // The last manager created; none once it is destroyed.
    inline static engine::Ref<ParticleManager> instance;
    const std::string starShineString = "StarShine";
    const std::string confettiString = "Confetti";
    const std::string coinCollectString = "CoinCollect";
    engine::Ref<engine::ParticleSystem> starShineParticle;
    engine::Ref<engine::ParticleSystem> confettiParticle;
    engine::Ref<engine::ParticleSystem> coinCollectParticle;
    engine::Ref<engine::GameObject> inGameParticles;

    static ParticleManager* Instance() { return instance.Get(); }
    engine::ParticleSystem* StarShineParticle() const { return starShineParticle.Get(); }
    void SetStarShineParticle(engine::ParticleSystem* particle) { starShineParticle = particle; }
    engine::ParticleSystem* ConfettiParticle() const { return confettiParticle.Get(); }
    engine::ParticleSystem* CoinCollectParticle() const { return coinCollectParticle.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::ParticleSystem* GetParticleByName(const std::string& particleName) const;
    void SetParticleNames();
    void StartAllAnimations();
    // Stops every system below the manager but the first.
    void StopAllAnimations();
    // With destroyIt the system's object goes after its duration and start lifetime.
    void PlayTheParticle(engine::ParticleSystem* particleSys, bool destroyIt);
    // Parks a clone at a world position, to play at the next level start.
    void CreateInGameAnimation(engine::ParticleSystem* particleToCreate, engine::Vector3 positionOfTheParticle);
    void CreateTheAnimation(engine::ParticleSystem* particleToCreate, engine::Vector3 positionOfTheParticle,
                            bool destroyIt);
    // The coin flight; the caller starts it on the manager.
    engine::Routine MoveCoinObject(engine::Vector3 startPos, engine::Vector3 endPos, float overTime);
};
