#pragma once
// A one-time fill-in for saves made before the map achievements existed: gives each map's list
// a share of its incremental goals by the map's completed levels. No start-up path runs it.
class AchievementManager;

class AchievementInitHelper {
public:
    static constexpr float MAX_AUTOFILL_RATIO = 0.75f;

    // Map 1's level stars are saved, its first level has stars and no list "map01" is saved.
    static bool NeedsUpdate();
    // For each map of the saved cross-map progress: loads its list on the manager, fills every
    // incremental goal with (int)(completed / 40 x (0.75 x required)), saves; then clears the
    // manager's list.
    static void Update(AchievementManager& manager);
};
