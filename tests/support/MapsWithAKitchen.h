#pragma once
// The maps whose kitchen is shipped: those with a level scene "Scenes/MapNN.json" in the assets,
// in map order. Tests and benchmarks that cover every kitchen take their maps from here.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/util/Format.h"

constexpr int kShippedMapCount = 21;

inline std::vector<int> MapsWithAKitchen(int firstMap = 1, const std::string& assets = engine::Resources::AssetsRoot()) {
    std::vector<int> maps;
    for (int map = firstMap; map <= kShippedMapCount; ++map) {
        if (std::filesystem::exists(std::filesystem::path(assets) / engine::Format("Scenes/Map{0:D2}.json", map))) {
            maps.push_back(map);
        }
    }
    return maps;
}

inline bool HasAKitchen(int map) {
    for (int m : MapsWithAKitchen()) {
        if (m == map) return true;
    }
    return false;
}
