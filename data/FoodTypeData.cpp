/*
 * Converts a food type between its text, its JSON form and its two enumeration parts, with
 * EnumParser and the name tables handling the names.
 */
#include "data/FoodTypeData.h"

#include "data/EnumParser.h"

// "Food_3" splits into "Food" and "3"; the underscore is put back because the variant names
// include it. Text after a second underscore is ignored, and without an underscore the variant is
// _0.
FoodTypeData FoodTypeData::Parse(std::string_view foodTypeStr, FoodType_Part1 initialType) {
    size_t first = foodTypeStr.find('_');
    std::string_view kind = foodTypeStr.substr(0, first);
    FoodTypeData result{EnumParser::ToEnum(kind, initialType), FoodType_Part2::_0};
    if (first != std::string_view::npos) {
        std::string_view rest = foodTypeStr.substr(first + 1);
        std::string variant = "_" + std::string(rest.substr(0, rest.find('_')));
        result.foodTypePart2 = EnumParser::ToEnum(variant, FoodType_Part2::_0);
    }
    return result;
}

std::string FoodTypeData::ToString() const {
    // The leading :: is needed, as the member ToString would otherwise hide the free function.
    return ::ToString(foodTypePart1) + ::ToString(foodTypePart2);
}

void FoodTypeData::ReadJson(const JsonCodec::Json& json) {
    JsonCodec::ReadField(json, "foodTypePart1", foodTypePart1);
    JsonCodec::ReadField(json, "foodTypePart2", foodTypePart2);
}

JsonCodec::Json FoodTypeData::ToJson() const {
    return JsonCodec::Json{{"foodTypePart1", static_cast<int>(foodTypePart1)},
                           {"foodTypePart2", static_cast<int>(foodTypePart2)}};
}
