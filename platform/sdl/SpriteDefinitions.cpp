/*
 * A JSON catalogue becomes a list of sprite definitions in document order, with an index by name.
 * Load takes the document the interface has already parsed, or else the raw text through Parse,
 * and both ways end in Read. Read passes each entry to ReadEntry and keeps it only if the reason
 * string why comes back empty. The index holds positions in the list, so the two must be filled
 * together.
 */
#include "platform/sdl/SpriteDefinitions.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
// The message in ReadEntry spells this limit out, so the two must change together. A sprite this
// large does not fit a shared atlas page once padded and gets its own.
constexpr int kMaxSide = 1024;

// Names match exactly, case included, and out is untouched when none does. SpriteShape::None has
// no name: it comes from leaving the shape out.
bool ParseShape(const std::string& text, SpriteShape& out) {
    static const std::map<std::string, SpriteShape> shapes = {
        {"rect", SpriteShape::Rect}, {"roundedRect", SpriteShape::RoundedRect}, {"circle", SpriteShape::Circle},
        {"ring", SpriteShape::Ring}, {"bar", SpriteShape::Bar},                 {"star", SpriteShape::Star}};
    auto it = shapes.find(text);
    if (it == shapes.end()) return false;
    out = it->second;
    return true;
}

bool ParseSize(const Json& v, int& w, int& h) {
    // Whole numbers only: 128.0 is refused, since the parser holds it as a float.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) return false;
    w = v[0].get<int>();
    h = v[1].get<int>();
    // Both sides are written before this check, so after a false result they may be out of range
    // and the entry must be dropped.
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

bool ReadNumber(const Json& entry, const char* key, float& out, std::string& why) {
    // A missing key is no error and leaves the default in out, so emojiScale stays 1. The test
    // also has to come first, because [] on a const object needs the key to exist.
    if (!entry.contains(key)) return true;
    if (!entry[key].is_number() || entry[key].get<float>() < 0.0f) {
        why = std::string("\"") + key + "\" is not a number of 0 or more";
        return false;
    }
    out = entry[key].get<float>();
    return true;
}

// Empty why when the entry is good. The name is the key when "sprites" is an object.
SpriteDefinition ReadEntry(const Json& e, const std::string* key, std::string& why) {
    // The returns below use the comma operator: why is set, then d is returned as far as it was
    // read, so that Read can put its name in the log.
    SpriteDefinition d;
    if (key) d.name = *key;
    if (!e.is_object()) return why = "not an object", d;
    if (!key) {
        if (!e.contains("name") || !e["name"].is_string()) return why = "no name", d;
        d.name = e["name"].get<std::string>();
    }
    if (d.name.empty()) return why = "no name", d;
    if (!e.contains("size") || !ParseSize(e["size"], d.width, d.height))
        return why = "no size [width, height] of 1 to 1024 pixels", d;
    if (e.contains("shape")) {
        if (!e["shape"].is_string() || !ParseShape(e["shape"].get<std::string>(), d.shape))
            return why = "unknown shape " + e["shape"].dump(), d;
    }
    if (e.contains("emoji")) {
        if (!e["emoji"].is_string() || e["emoji"].get<std::string>().empty()) return why = "\"emoji\" is not a text", d;
        d.emoji = e["emoji"].get<std::string>();
    }
    if (d.shape == SpriteShape::None && d.emoji.empty()) return why = "neither a shape nor an emoji", d;
    if (e.contains("color") && !FieldReader::ParseColor(e["color"], d.color))
        return why = "\"color\" is not a colour", d;
    // Stops at the first bad number, so why describes that one.
    if (!ReadNumber(e, "radius", d.radius, why) || !ReadNumber(e, "thickness", d.thickness, why) ||
        !ReadNumber(e, "emojiScale", d.emojiScale, why))
        return d;
    float border = 0.0f;
    if (!ReadNumber(e, "border", border, why)) return d;
    // The fraction is cut off: 10.9 becomes 10.
    d.border = int(border);
    // At least one pixel must remain between the borders: at 128x128 a border of 63 leaves two,
    // and 64 is refused.
    if (d.border * 2 >= std::min(d.width, d.height)) return why = "\"border\" leaves no middle", d;
    return d;
}

}  // namespace

SpriteDefinitions SpriteDefinitions::Load(const std::string& path) {
    // The interface has read the same file already: its document is read once.
    if (const SpriteCatalogue* names = Resources::Load<SpriteCatalogue>(path)) return Read(names->Document(), path);
    const TextAsset* asset = Resources::Load<TextAsset>(path);
    if (!asset) {
        Log::Error("SpriteDefinitions: \"" + path + "\" is missing; every sprite draws as a magenta box");
        return {};
    }
    return Parse(asset->text, path);
}

SpriteDefinitions SpriteDefinitions::Parse(const std::string& jsonText, const std::string& source) {
    // With exceptions off, text that is not JSON gives a discarded value, which Read reports like
    // any other bad document.
    return Read(Json::parse(jsonText, nullptr, false), source);
}

SpriteDefinitions SpriteDefinitions::Read(const nlohmann::ordered_json& root, const std::string& source) {
    SpriteDefinitions catalogue;
    if (root.is_discarded() || !root.is_object() || !root.contains("sprites") ||
        !(root["sprites"].is_array() || root["sprites"].is_object())) {
        Log::Error("SpriteDefinitions: " + source + " is not a catalogue ({\"sprites\": [...]})");
        return catalogue;
    }
    const Json& list = root["sprites"];
    int index = 0;
    for (auto it = list.begin(); it != list.end(); ++it) {
        std::string why, key;
        // An iterator has a key only when it walks an object; asking for one on an array throws.
        if (list.is_object()) key = it.key();
        SpriteDefinition d = ReadEntry(it.value(), list.is_object() ? &key : nullptr, why);
        // The first sprite of a name stays, and later ones are skipped.
        if (why.empty() && catalogue.byName.count(d.name)) why = "a second sprite named \"" + d.name + "\"";
        if (!why.empty()) {
            std::string label = d.name.empty() ? "" : " (\"" + d.name + "\")";
            Log::Error("SpriteDefinitions: " + source + " entry " + std::to_string(index) + label + " skipped: " + why);
        } else {
            // The size before the push is the new sprite's position: the third good entry gets 2.
            // Positions stay right when the vector grows, where pointers would not. The name is
            // read here because the next line moves d away.
            catalogue.byName[d.name] = catalogue.sprites.size();
            catalogue.sprites.push_back(std::move(d));
        }
        // Skipped entries count too, so the logged number is the place in the document, from 0.
        ++index;
    }
    return catalogue;
}

// The pointer leads into the list, so it is good only while this catalogue lives and is not
// assigned to.
const SpriteDefinition* SpriteDefinitions::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &sprites[it->second];
}

}  // namespace engine
