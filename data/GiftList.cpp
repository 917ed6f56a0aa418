/*
 * Looks up gifts by type name and draws a reward from the one found.
 */
#include "data/GiftList.h"

#include "engine/util/Random.h"

std::shared_ptr<Gift> GiftList::GetGift(std::string_view key) const {
    // Empty entries in the list are skipped.
    for (const auto& gift : listOfPrizes)
        if (gift && ToString(gift->type) == key) return gift;
    return nullptr;
}

std::optional<Reward> GiftList::GetRandomReward(std::string_view key) const {
    std::shared_ptr<Gift> gift = GetGift(key);
    // An empty reward list must end here, as there would be no valid index to draw.
    if (!gift || gift->rewardList.empty()) return std::nullopt;
    int index = engine::Random::Range(0, static_cast<int>(gift->rewardList.size()));
    return gift->rewardList[static_cast<size_t>(index)];
}
