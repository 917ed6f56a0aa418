#pragma once
// How every sprite of the catalogue "Sprites/Catalogue" is drawn (the interface reads the
// same file for names and sizes):
//   { "sprites": [ { "name": "Tea", "emoji": "🍵", "size": [128, 128] },
//                  { "name": "Panel", "shape": "roundedRect", "color": "#F3E2C3",
//                    "radius": 28, "border": 32, "size": [128, 128] } ] }
// or "sprites" as an object keyed by name. Shapes: "rect", "roundedRect", "circle", "ring",
// "bar", "star". A bad entry is logged and skipped; the others stay.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdl/SpriteDefinition.h"

namespace engine {

class SpriteDefinitions {
public:
    static constexpr const char* kPath = "Sprites/Catalogue";

    // Through Resources; empty (and logged) when the catalogue is missing or unreadable.
    static SpriteDefinitions Load(const std::string& path = kPath);
    static SpriteDefinitions Parse(const std::string& jsonText, const std::string& source);
    static SpriteDefinitions Read(const nlohmann::ordered_json& root, const std::string& source);

    const std::vector<SpriteDefinition>& Sprites() const { return sprites; }
    const SpriteDefinition* Find(const std::string& name) const;
    size_t size() const { return sprites.size(); }

private:
    std::vector<SpriteDefinition> sprites;
    std::map<std::string, size_t> byName;
};

}  // namespace engine
