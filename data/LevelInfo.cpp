/*
 * Fills a level from JSON; customers and goal must be present, while absent star ratios keep their
 * current values.
 */
#include "data/LevelInfo.h"

void LevelInfo::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadRequired(j, "CustomerDatas", CustomerDatas);
    JsonCodec::ReadRequired(j, "goalPrice", goalPrice);
    JsonCodec::ReadField(j, "secondStarRatio", secondStarRatio);
    JsonCodec::ReadField(j, "thirdStarRatio", thirdStarRatio);
}
