/*
 * Copies an item row in part and reads it in full from JSON.
 */
#include "data/ItemInfo.h"

// The copied fields are named one by one, so a field added to the class stays at its default in
// copies until it is added here.
ItemInfo::ItemInfo(const ItemInfo& cloneFrom)
    : ItemFoodType(cloneFrom.ItemFoodType),
      FirstDetail(cloneFrom.FirstDetail),
      SecondDetail(cloneFrom.SecondDetail),
      PriceInCoins(cloneFrom.PriceInCoins),
      PriceInDiamonds(cloneFrom.PriceInDiamonds) {}

void ItemInfo::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadField(j, "isNonUgradable", isNonUgradable);
    JsonCodec::ReadRequired(j, "ItemFoodType", ItemFoodType);
    JsonCodec::ReadField(j, "upgradeTogetherList", upgradeTogetherList);
    JsonCodec::ReadRequired(j, "FirstDetail", FirstDetail);
    JsonCodec::ReadField(j, "SecondDetail", SecondDetail);
    JsonCodec::ReadField(j, "PriceInCoins", PriceInCoins);
    JsonCodec::ReadField(j, "PriceInDiamonds", PriceInDiamonds);
}
