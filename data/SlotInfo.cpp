/*
 * Fills a slot row from JSON, with SlotType and FirstDetail read as required and the rest through
 * ReadField.
 */
#include "data/SlotInfo.h"

void SlotInfo::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadRequired(j, "SlotType", SlotType);
    JsonCodec::ReadRequired(j, "FirstDetail", FirstDetail);
    JsonCodec::ReadField(j, "SecondDetail", SecondDetail);
    JsonCodec::ReadField(j, "PriceInCoins", PriceInCoins);
    JsonCodec::ReadField(j, "PriceInDiamonds", PriceInDiamonds);
}
