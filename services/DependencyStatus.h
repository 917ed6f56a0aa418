#pragma once
// What the cloud dependency check found: Available means every cloud service may be used;
// any other value names what is missing.
#include <cstdint>

enum class DependencyStatus : int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

const char* ToString(DependencyStatus status);
