#pragma once
// A one-off repair of older saves: gives every owned map's saved upgrade record the map's
// interior types, at a level from the map's completed levels.

class InteriorInitForUpdaters {
public:
    static void Update();
};
