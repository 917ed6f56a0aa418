#pragma once
// The kinds of friend gifts ("Data/Common/GiftList").
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/Gift.h"
#include "data/JsonCodec.h"

class GiftList {
public:
    std::vector<std::shared_ptr<Gift>> listOfPrizes;

    void Clone(const GiftList& cloneFrom) { listOfPrizes = cloneFrom.listOfPrizes; }

    // The first gift whose type name equals the key (case-sensitive); none otherwise.
    std::shared_ptr<Gift> GetGift(std::string_view key) const;
    // A uniformly chosen reward of that gift; none without such a gift or rewards.
    std::optional<Reward> GetRandomReward(std::string_view key) const;

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "listOfPrizes", listOfPrizes); }
};
