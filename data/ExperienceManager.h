#pragma once
// An experience bar's state: points, the filled share and the level it shows.
#include "engine/core/Component.h"

class ExperienceManager : public engine::Component {
public:
    float increaseAmount = 1.75f;
    float experiencePoints = 0.0f;
    float experiencePercentage = 0.0f;
    int level = 0;
    int levelUp = 0;

    int LevelUp() const { return levelUp; }
    void SetLevelUp(int value) { levelUp = value; }

    // The filled share; 0 once the bar is full.
    float GetExperiencePercentage() const { return experiencePercentage >= 1.0f ? 0.0f : experiencePercentage; }
    // The level, one more once the bar is full.
    int GetExperienceLevel() const { return experiencePercentage >= 1.0f ? level + 1 : level; }
};
