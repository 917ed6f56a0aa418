#pragma once
// The level-data checker's table for the command line: for every level of a map, what its
// orders bring at an item upgrade level beside its money goal and star thresholds, the bounds a
// new goal must keep, and a mark where even the best case misses three stars; then the data
// errors the checker's scan finds in the map's levels.
#include <iosfwd>
#include <string>

class LevelDataTable {
public:
    // "Map01", "map1" or "1": the map number, or 0 when the text names no map of the game.
    static int ParseMap(const std::string& text);
    // Prints the table of map mapID; 0 when it was printed, 1 when the map has no tables.
    // Loading the tables writes the map's saved records as the game does: give it a store of
    // its own.
    static int Print(int mapID, std::ostream& out, int upgradeLevel = 0);
};
