/*
 * Advances an achievement by the reported amount, capped at its requirement.
 */
#include "data/IncrementalUpdate.h"

#include <algorithm>

#include "data/Achievement.h"

void IncrementalUpdate::ApplyUpdate(Achievement& achievement, const Progress& status) const {
    // Summed in 64 bits so that two large ints cannot overflow before the cap: 8 plus 5 with 10
    // required gives 10.
    const long long sum = static_cast<long long>(achievement.currentValue) + Reported(achievement, status);
    achievement.currentValue = static_cast<int>(std::min<long long>(achievement.requiredValue, sum));
}
