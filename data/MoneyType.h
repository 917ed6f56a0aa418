#pragma once
// The two currencies; the names are sent as analytics item names.
#include <cstdint>

#include "data/EnumNames.h"

enum class MoneyType : int32_t { Coin = 0, Diamond = 1 };

template <>
struct EnumNames<MoneyType> {
    using E = MoneyType;
    static constexpr std::array<std::pair<E, std::string_view>, 2> entries{{
        {E::Coin, "Coin"},
        {E::Diamond, "Diamond"},
    }};
};
