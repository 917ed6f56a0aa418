#pragma once
// The catalogue of named pictures, read from the resource "Sprites/Catalogue":
//   {"sprites": {"Tea": {"size": [128, 128], ...}, ...}}
// (or a list of {"name": ..., "size": [w, h], ...}). Only the size is read here; the other
// fields of an entry belong to the renderer, which reads them through Entry.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteCatalogue {
public:
    static constexpr const char* kPath = "Sprites/Catalogue";

    // The loaded catalogue, or none when the resource is missing.
    static const SpriteCatalogue* Main();
    // The sprite with its catalogue size; 0 x 0 (and a warning when a catalogue exists) for a
    // name the catalogue does not list; no picture for an empty name.
    static Sprite Get(const std::string& name);

    const Sprite* Find(const std::string& name) const;
    const nlohmann::ordered_json* Entry(const std::string& name) const;
    std::vector<std::string> Names() const;
    // The whole file as read, entries in their order (the renderer reads its drawing from it).
    const nlohmann::ordered_json& Document() const { return document; }

    static std::unique_ptr<SpriteCatalogue> Parse(const std::string& path, const std::string& text);

private:
    nlohmann::ordered_json document;
    std::map<std::string, Sprite> sprites;
    std::map<std::string, const nlohmann::ordered_json*> entries;  // into the document
};

}  // namespace engine
