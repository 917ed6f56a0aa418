#pragma once
// Takes the reported value when it is not below the current one, never past the required value.
#include "data/UpdateStrategy.h"

class NonIncrementalUpdate : public UpdateStrategy {
public:
    void ApplyUpdate(Achievement& achievement, const Progress& status) const override;
};
