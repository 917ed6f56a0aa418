/*
 * Parses the sprite catalogue from JSON and answers look-ups by name. Parse keeps the whole
 * document and builds two maps over it: one of sprites with their sizes, one of pointers to the
 * raw entries. Resources calls Parse through the loader registered here, and Get goes through Main
 * to reach the loaded catalogue.
 */
#include "engine/ui/SpriteCatalogue.h"

#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The constant exists for its initialiser, which registers the loader during static
// initialisation.
const bool kRegistered = [] {
    Resources::RegisterType<SpriteCatalogue>(
        [](const std::string& path, const std::string& text) { return SpriteCatalogue::Parse(path, text); });
    return true;
}();

}  // namespace

std::unique_ptr<SpriteCatalogue> SpriteCatalogue::Parse(const std::string& path, const std::string& text) {
    auto made = std::make_unique<SpriteCatalogue>();
    // Parsed in its final place, since the entry pointers lead into this document: it must not be
    // changed or replaced while they are in use. Bad input yields a discarded value instead of an
    // exception.
    made->document = Json::parse(text, nullptr, false);
    const Json& data = made->document;
    if (data.is_discarded() || !data.is_object()) {
        Log::Error("SpriteCatalogue: " + path + " is not valid JSON");
        return nullptr;
    }
    auto add = [&](const std::string& name, const Json& entry) {
        Sprite s(name);
        if (entry.is_object() && entry.contains("size") && entry["size"].is_array() && entry["size"].size() == 2 &&
            entry["size"][0].is_number() && entry["size"][1].is_number()) {
            s.width = entry["size"][0].get<int>();
            s.height = entry["size"][1].get<int>();
        } else {
            Log::Warning("SpriteCatalogue: " + path + ": sprite '" + name + "' has no size [w, h]");
        }
        // An entry without a usable size is still listed, as 0 x 0. In the list form a repeated
        // name replaces the earlier one in both maps.
        made->sprites[name] = s;
        made->entries[name] = &entry;
    };
    // A named null keeps both branches references. A temporary copy here would leave the entry
    // pointers dangling. Null is neither object nor array, so a missing list logs an error and
    // yields an empty catalogue.
    static const Json kNone;
    const Json& list = data.contains("sprites") ? data["sprites"] : kNone;
    if (list.is_object()) {
        for (auto it = list.begin(); it != list.end(); ++it) add(it.key(), it.value());
    } else if (list.is_array()) {
        for (const Json& e : list) {
            if (e.is_object() && e.contains("name") && e["name"].is_string()) add(e["name"].get<std::string>(), e);
        }
    } else {
        Log::Error("SpriteCatalogue: " + path + " has no \"sprites\"");
    }
    return made;
}

const SpriteCatalogue* SpriteCatalogue::Main() { return Resources::Load<SpriteCatalogue>(kPath); }

Sprite SpriteCatalogue::Get(const std::string& name) {
    if (name.empty()) return Sprite();
    if (const SpriteCatalogue* catalogue = Main()) {
        if (const Sprite* s = catalogue->Find(name)) return *s;
        Log::Warning("SpriteCatalogue: no sprite named '" + name + "'");
    }
    // The name is kept, so the result still counts as a picture.
    return Sprite(name);
}

const Sprite* SpriteCatalogue::Find(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

const Json* SpriteCatalogue::Entry(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteCatalogue::Names() const {
    std::vector<std::string> names;
    // Names come out in the map's sorted order, not in file order.
    for (const auto& [n, s] : sprites) names.push_back(n);
    return names;
}

}  // namespace engine
