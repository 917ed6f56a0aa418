/*
 * Fills one interior upgrade row from JSON, with each key spelled like its member.
 */
#include "data/InteriorInfo.h"

void InteriorInfo::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadRequired(j, "ItemType", ItemType);
    JsonCodec::ReadRequired(j, "FirstDetail", FirstDetail);
    JsonCodec::ReadField(j, "SecondDetail", SecondDetail);
    JsonCodec::ReadField(j, "PriceInCoins", PriceInCoins);
    JsonCodec::ReadField(j, "PriceInDiamonds", PriceInDiamonds);
}
