#pragma once
// One level of a map: its customers in order of arrival, the money goal and the star ratios.
#include <vector>

#include "data/CustomerData.h"
#include "data/JsonCodec.h"

class LevelInfo {
public:
    std::vector<CustomerData> CustomerDatas;
    int goalPrice = 0;             // first star
    float secondStarRatio = 1.3f;  // second star: goalPrice x this
    float thirdStarRatio = 1.6f;   // third star: goalPrice x this

    void ReadJson(const JsonCodec::Json& json);
};
