#pragma once
// A food type: kind and variant. A small value type and a dictionary key; its text is the
// kind's name followed by the variant's name ("Food_3").
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "data/FoodTypeKind.h"
#include "data/JsonCodec.h"
#include "data/FoodTypeVariant.h"

struct FoodTypeData {
    FoodType_Part1 foodTypePart1 = FoodType_Part1::Plate;
    FoodType_Part2 foodTypePart2 = FoodType_Part2::_0;

    static FoodTypeData Create(FoodType_Part1 foodTypePart1, FoodType_Part2 foodTypePart2) {
        return FoodTypeData{foodTypePart1, foodTypePart2};
    }
    // The inverse of ToString: the kind falls back to initialType, the variant to _0.
    static FoodTypeData Parse(std::string_view foodTypeStr, FoodType_Part1 initialType);

    bool Equals(const FoodTypeData& other) const { return *this == other; }
    bool operator==(const FoodTypeData&) const = default;
    std::string ToString() const;

    // Content-table form: {"foodTypePart1": 2, "foodTypePart2": 3}.
    void ReadJson(const JsonCodec::Json& json);
    JsonCodec::Json ToJson() const;
};

template <>
struct std::hash<FoodTypeData> {
    size_t operator()(const FoodTypeData& f) const noexcept {
        return std::hash<int>()(static_cast<int>(f.foodTypePart1) * 16 + static_cast<int>(f.foodTypePart2));
    }
};
