#pragma once
// One A/B experiment as the experiment service describes it.
#include <string>

class Experiment {
public:
    std::string id;
    std::string key;
    std::string groupKey;
    std::string payload;
    std::string signature;

    virtual ~Experiment() = default;
};
