#pragma once
// One promotion of another game of the maker, from the "general" section's JSON list.
#include <string>

#include "data/JsonCodec.h"

class CrossPromotionData {
public:
    std::string promotionID;  // also names its saved show count
    std::string imageName;    // picture name, without ".png"
    std::string linkUrl;      // opened by the pop-up's "go" button
    int showAdExpInterval = 0;    // experience levels per allowed showing
    int showAdMaxRepetition = 0;  // most showings in total

    // Members absent from the JSON keep their values; a member of the wrong type throws.
    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadField(json, "promotionID", promotionID);
        JsonCodec::ReadField(json, "imageName", imageName);
        JsonCodec::ReadField(json, "linkUrl", linkUrl);
        JsonCodec::ReadField(json, "showAdExpInterval", showAdExpInterval);
        JsonCodec::ReadField(json, "showAdMaxRepetition", showAdMaxRepetition);
    }
};
