#pragma once
// The structured payload of an A/B experiment.

class ABTestPayload {
public:
    bool isActive = false;
    int index = 0;
};
