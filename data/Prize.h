/*
 * Describes a fortune wheel slice that starts as a LOSS with zero amounts until ReadJson fills it.
 */
#pragma once
// One slice of the fortune wheel.
#include <cstdint>

#include "data/EnumNames.h"
#include "data/JsonCodec.h"

class Prize {
public:
    enum class Type : int32_t { WIN = 0, LOSS = 1 };

    Type type = Type::LOSS;
    int goldCount = 0;
    int diamondCount = 0;
    int ticketCount = 0;
    int percantageOfChance = 0;  // the slice's chance in percent

    void ReadJson(const JsonCodec::Json& json) {
        // Type and chance are required, since a slice cannot be drawn without them; the three
        // amounts are optional.
        JsonCodec::ReadRequired(json, "type", type);
        JsonCodec::ReadField(json, "goldCount", goldCount);
        JsonCodec::ReadField(json, "diamondCount", diamondCount);
        JsonCodec::ReadField(json, "ticketCount", ticketCount);
        JsonCodec::ReadRequired(json, "percantageOfChance", percantageOfChance);
    }
};

// A new Type needs a row here and a larger array size.
template <>
struct EnumNames<Prize::Type> {
    static constexpr std::array<std::pair<Prize::Type, std::string_view>, 2> entries{{
        {Prize::Type::WIN, "WIN"},
        {Prize::Type::LOSS, "LOSS"},
    }};
};
