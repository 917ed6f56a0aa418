/*
 * Finds a particle manager and passes it the star-shine particle and a point: Play requests a
 * running animation, Park an in-game one. The HUD's own manager is preferred to the shared
 * instance; with neither, both calls do nothing.
 */
#include "kitchen/StarShine.h"

#include "kitchen/GamePlayController.h"
#include "presentation/ParticleManager.h"

ParticleManager* StarShine::Manager() {
    if (GamePlayController* controller = GamePlayController::Instance.Get())
        if (IHeadUpDisplay* hud = controller->menuManager.Get())
            if (ParticleManager* particles = hud->Particles()) return particles;
    return ParticleManager::Instance();
}

void StarShine::Play(engine::Vector3 position) {
    if (ParticleManager* particles = Manager())
        particles->CreateTheAnimation(particles->StarShineParticle(), position, true);
}

void StarShine::Park(engine::Vector3 position) {
    if (ParticleManager* particles = Manager()) particles->CreateInGameAnimation(particles->StarShineParticle(), position);
}
