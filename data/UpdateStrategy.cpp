/*
 * Picks the update rule for a strategy and guards its use: Update passes a report on to the rule's
 * ApplyUpdate only if it contains the achievement's key.
 */
#include "data/UpdateStrategy.h"

#include <stdexcept>

#include "data/Achievement.h"
#include "data/IncrementalUpdate.h"
#include "data/NonIncrementalUpdate.h"

std::shared_ptr<const UpdateStrategy> UpdateStrategy::Create(Strategy strategy) {
    switch (strategy) {
        case Strategy::INCREMENTAL:
            return std::make_shared<IncrementalUpdate>();
        case Strategy::NONINCREMENTAL:
            return std::make_shared<NonIncrementalUpdate>();
    }
    // Reached by a number outside the enum, such as one cast from stored data.
    throw std::invalid_argument("Proper Update Strategy must be provided.");
}

void UpdateStrategy::Update(Achievement& achievement, const Progress& status) const {
    if (!achievement.key || !status.contains(*achievement.key)) return;
    ApplyUpdate(achievement, status);
}

// Gives 0 for a missing key, the same as a reported 0.
int UpdateStrategy::Reported(const Achievement& achievement, const Progress& status) {
    if (!achievement.key) return 0;
    auto it = status.find(*achievement.key);
    return it == status.end() ? 0 : it->second;
}
