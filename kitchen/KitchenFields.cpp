/*
 * Turns template fields into food types and sprites, singly or as lists. When a reader returns
 * false its output is unchanged, so a default set beforehand survives. The food type readers log a
 * value of the wrong kind but stay silent about an absent key.
 */
#include "kitchen/KitchenFields.h"

#include "engine/ui/SpriteCatalogue.h"
#include "engine/util/Log.h"

bool KitchenFields::ParseFoodType(const engine::Json& value, FoodTypeData& out) {
    if (value.is_string()) {
        // Text is never refused here: whatever Parse makes of it, with Garbage as its second
        // argument, is the result.
        out = FoodTypeData::Parse(value.get<std::string>(), FoodType_Part1::Garbage);
        return true;
    }
    if (value.is_object()) {
        // Reading starts from the present value, so a part that ReadJson leaves alone is kept.
        FoodTypeData read = out;
        read.ReadJson(value);
        out = read;
        return true;
    }
    return false;
}

bool KitchenFields::ReadFoodType(const engine::FieldReader& fields, const std::string& key, FoodTypeData& out) {
    if (!fields.Has(key)) return false;
    if (ParseFoodType(fields.Raw()[key], out)) return true;
    engine::Log::Error("KitchenFields: " + fields.Source() + " field '" + key + "' is no food type");
    return false;
}

bool KitchenFields::ReadFoodTypes(const engine::FieldReader& fields, const std::string& key,
                                  std::vector<FoodTypeData>& out) {
    if (!fields.Has(key)) return false;
    const engine::Json& list = fields.Raw()[key];
    if (!list.is_array()) {
        engine::Log::Error("KitchenFields: " + fields.Source() + " field '" + key + "' is no list of food types");
        return false;
    }
    // The list is built aside and moved over only when every entry has parsed. If the second of
    // three entries is a plain number, out keeps its old contents; an empty array is valid and
    // empties it.
    std::vector<FoodTypeData> read;
    for (const engine::Json& value : list) {
        FoodTypeData foodType;
        if (!ParseFoodType(value, foodType)) {
            engine::Log::Error("KitchenFields: " + fields.Source() + " field '" + key + "' holds no food type");
            return false;
        }
        read.push_back(foodType);
    }
    out = std::move(read);
    return true;
}

bool KitchenFields::ReadSprite(const engine::FieldReader& fields, const std::string& key, engine::Sprite& out) {
    std::string name;
    if (!fields.Read(key, name)) return false;
    out = engine::SpriteCatalogue::Get(name);
    return true;
}

bool KitchenFields::ReadSprites(const engine::FieldReader& fields, const std::string& key,
                                std::vector<engine::Sprite>& out) {
    std::vector<std::string> names;
    if (!fields.Read(key, names)) return false;
    // The old sprites go only after the names have been read.
    out.clear();
    for (const std::string& name : names) out.push_back(engine::SpriteCatalogue::Get(name));
    return true;
}
