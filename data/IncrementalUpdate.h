#pragma once
// Adds the reported value, never past the required value.
#include "data/UpdateStrategy.h"

class IncrementalUpdate : public UpdateStrategy {
public:
    void ApplyUpdate(Achievement& achievement, const Progress& status) const override;
};
