#pragma once
// The pages of the main menu's map of Turkey.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumNames.h"

enum class TurkeyMapID : int { TURKEY_01 = 0, TURKEY_02 = 1 };

template <>
struct EnumNames<TurkeyMapID> {
    static constexpr std::array<std::pair<TurkeyMapID, std::string_view>, 2> entries{
        {{TurkeyMapID::TURKEY_01, "TURKEY_01"}, {TurkeyMapID::TURKEY_02, "TURKEY_02"}}};
};
