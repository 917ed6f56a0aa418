#pragma once
// The star-shine burst of the HUD's particle manager where a machine was unlocked.
#include "engine/core/Vector3.h"

class ParticleManager;

class StarShine {
public:
    // Plays a burst at the point now.
    static void Play(engine::Vector3 position);
    // Parks a burst at the point, to play at the next level start.
    static void Park(engine::Vector3 position);

private:
    static ParticleManager* Manager();
};
