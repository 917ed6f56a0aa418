#pragma once
// The variant of a food item within its kind; every name begins with an underscore.
#include <cstdint>

#include "data/EnumNames.h"

enum class FoodType_Part2 : int32_t { _0 = 0, _1, _2, _3, _4, _5, _6, _7, _8, _9 };

template <>
struct EnumNames<FoodType_Part2> {
    using E = FoodType_Part2;
    static constexpr std::array<std::pair<E, std::string_view>, 10> entries{{
        {E::_0, "_0"},
        {E::_1, "_1"},
        {E::_2, "_2"},
        {E::_3, "_3"},
        {E::_4, "_4"},
        {E::_5, "_5"},
        {E::_6, "_6"},
        {E::_7, "_7"},
        {E::_8, "_8"},
        {E::_9, "_9"},
    }};
};
