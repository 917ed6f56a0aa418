#pragma once
// An A/B experiment with its structured payload. Nothing in the game uses it yet.
#include "services/ABTestPayload.h"
#include "services/Experiment.h"

class ABTestData : public Experiment {
public:
    bool isActive = false;
    int index = 0;
    ABTestPayload structuredPayload;

    // True when the id, the group key or the payload text differs (ordinal); key, signature
    // and the added fields are not compared.
    bool IsValueChanged(const ABTestData& otherData) const {
        return id != otherData.id || groupKey != otherData.groupKey || payload != otherData.payload;
    }
};
