#pragma once
// The daily coin reward of a map as the map panel fills it. Until the reward screen is built
// it only keeps what it was given.
#include <string>

#include "engine/core/Component.h"

class DailyMapReward : public engine::Component {
public:
    std::string mapID;
    int amount = 0;

    virtual void SetReward(const std::string& forMap, int reward) {
        mapID = forMap;
        amount = reward;
    }
};
