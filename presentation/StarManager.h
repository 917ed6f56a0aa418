#pragma once
// Up to three stars below the manager (StarFull images; lit = active object): lit one by one
// with the "Star" sound and a kick, cleared from the last down, or set at once.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "presentation/StarFull.h"

class StarManager : public engine::Component {
public:
    std::vector<engine::Ref<StarFull>> fullStarArray;

    void Awake() override;

    void ResetStars();
    void SetStars(int starCount);
    int GetActiveStarNumber() const;
    // Lights stars 0..starIndex, one every 0.5 s of game time, then runs callback.
    engine::Routine StarAnimationInGame(int starIndex, std::function<void()> callback);
    // Clears stars from the last down to starIndex, one every 0.5 s.
    engine::Routine StarAnimationDecrease(int starIndex);
    // Places the three star holders along a bar of 315 units, full at the third threshold.
    void SetStarPosition(float secondStarMultiplier, float thirdStarMultiplier);
    // A scale kick of amount over time seconds after delayTime.
    void KickItem(engine::Transform& item, float amount, float time, float delayTime);

private:
    engine::GameObject* Star(size_t index) const;
};
