#pragma once
// A seasonal campaign section of the remote configuration: on strictly between its dates.
#include "engine/util/DateTime.h"
#include "services/BaseConfig.h"

class Campaign : public BaseConfig {
public:
    engine::DateTime StartDate;
    engine::DateTime EndDate;

    bool IsActive(const engine::DateTime& currentDate) const {
        return Enabled && StartDate < currentDate && currentDate < EndDate;
    }
};
