/*
 * Holds a gift type with its possible rewards, and the name table that lets GiftList find a gift
 * by its type's name.
 */
#pragma once
// One kind of friend gift and the rewards it may pay.
#include <cstdint>
#include <vector>

#include "data/EnumNames.h"
#include "data/JsonCodec.h"
#include "data/Reward.h"

class Gift {
public:
    enum class GiftType : int32_t { trade = 0, refer = 1, signUp = 2 };

    GiftType type = GiftType::trade;
    std::vector<Reward> rewardList;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "type", type);
        JsonCodec::ReadField(json, "rewardList", rewardList);
    }
};

template <>
struct EnumNames<Gift::GiftType> {
    // GiftList::GetGift compares keys with these names exactly, so changing a spelling or its case
    // stops existing keys from matching.
    static constexpr std::array<std::pair<Gift::GiftType, std::string_view>, 3> entries{{
        {Gift::GiftType::trade, "trade"},
        {Gift::GiftType::refer, "refer"},
        {Gift::GiftType::signUp, "signUp"},
    }};
};
