#pragma once
// Readers of the template fields that kitchen items and stations share: food types (as text,
// "Food_3", or as {"foodTypePart1": 2, "foodTypePart2": 3}), pictures by catalogue name and
// lists of both.
#include <string>
#include <vector>

#include "data/FoodTypeData.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Sprite.h"

class KitchenFields {
public:
    static bool ReadFoodType(const engine::FieldReader& fields, const std::string& key, FoodTypeData& out);
    static bool ReadFoodTypes(const engine::FieldReader& fields, const std::string& key, std::vector<FoodTypeData>& out);
    static bool ReadSprite(const engine::FieldReader& fields, const std::string& key, engine::Sprite& out);
    static bool ReadSprites(const engine::FieldReader& fields, const std::string& key, std::vector<engine::Sprite>& out);

private:
    static bool ParseFoodType(const engine::Json& value, FoodTypeData& out);
};
