#pragma once
// What a running level asks of its head-up display: count its coins and experience up, and the
// time bar, customer count and particle service it fills. MenuManager (menus) implements it; the
// level controller finds it beside itself.
#include "engine/core/Vector3.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ParticleManager;

class IHeadUpDisplay {
public:
    virtual ~IHeadUpDisplay() = default;

    // Counts the level's coins from current to updated over the given seconds.
    virtual void SetTotalInGameCoin(float overTime, int currentTotalCoin, int updatedTotalCoin) = 0;
    // The same, with a coin flying from the tip at startPos to the coin counter.
    virtual void SetTotalInGameCoin(float overTime, int currentTotalCoin, int updatedTotalCoin,
                                    engine::Vector3 startPos) = 0;
    virtual void SetTotalExperience(int currentExperience, int updatedExperience, bool levelUp) = 0;

    // Each may be none.
    virtual engine::Image* RemainingTimeBar() const = 0;
    virtual engine::Text* CustomerNumberText() const = 0;
    virtual ParticleManager* Particles() const = 0;
};
