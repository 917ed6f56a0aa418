/*
 * Takes over a reported total as the achievement's value.
 */
#include "data/NonIncrementalUpdate.h"

#include <algorithm>

#include "data/Achievement.h"

void NonIncrementalUpdate::ApplyUpdate(Achievement& achievement, const Progress& status) const {
    const int reported = Reported(achievement, status);
    // Lower reports are ignored and higher ones capped: with 10 required, 12 stores 10.
    if (reported >= achievement.currentValue) achievement.currentValue = std::min(achievement.requiredValue, reported);
}
