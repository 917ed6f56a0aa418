/*
 * Fixes the number of each interior upgrade and pairs it with a text; JsonCodec::Read walks the
 * pairs to turn a content number into a value.
 */
#pragma once
// The kind of an interior upgrade. The start of the name tells the family:
// "CustomerTime" (waiting time), "LevelTime" (level time) or "TipAmount" (tips).
#include <cstdint>

#include "data/EnumNames.h"

// Content rows carry these numbers, so renumbering changes what existing data means. Each family
// is a run of five: CustomerTime_3 is 1 + 3 = 4 and TipAmount_3 is 11 + 3 = 14.
enum class InteriorItemType : int32_t {
    None = 0,
    CustomerTime_0 = 1,
    CustomerTime_1 = 2,
    CustomerTime_2 = 3,
    CustomerTime_3 = 4,
    CustomerTime_4 = 5,
    LevelTime_0 = 6,
    LevelTime_1 = 7,
    LevelTime_2 = 8,
    LevelTime_3 = 9,
    LevelTime_4 = 10,
    TipAmount_0 = 11,
    TipAmount_1 = 12,
    TipAmount_2 = 13,
    TipAmount_3 = 14,
    TipAmount_4 = 15,
};

template <>
struct EnumNames<InteriorItemType> {
    using E = InteriorItemType;
    // A new value needs a row here and a larger count, or JsonCodec::Read rejects its number with
    // "names no value".
    static constexpr std::array<std::pair<E, std::string_view>, 16> entries{{
        {E::None, "None"},
        {E::CustomerTime_0, "CustomerTime_0"},
        {E::CustomerTime_1, "CustomerTime_1"},
        {E::CustomerTime_2, "CustomerTime_2"},
        {E::CustomerTime_3, "CustomerTime_3"},
        {E::CustomerTime_4, "CustomerTime_4"},
        {E::LevelTime_0, "LevelTime_0"},
        {E::LevelTime_1, "LevelTime_1"},
        {E::LevelTime_2, "LevelTime_2"},
        {E::LevelTime_3, "LevelTime_3"},
        {E::LevelTime_4, "LevelTime_4"},
        {E::TipAmount_0, "TipAmount_0"},
        {E::TipAmount_1, "TipAmount_1"},
        {E::TipAmount_2, "TipAmount_2"},
        {E::TipAmount_3, "TipAmount_3"},
        {E::TipAmount_4, "TipAmount_4"},
    }};
};
