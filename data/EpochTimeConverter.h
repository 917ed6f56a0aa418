#pragma once
// Unix seconds to and from date-times.
#include <cstdint>

#include "engine/util/DateTime.h"

class EpochTimeConverter {
public:
    // 1970-01-01 00:00:00 UTC plus the seconds, as a UTC time (clamped to the representable dates).
    static engine::DateTime FromUnixTime(int64_t unixTime);
    // The date in UTC (local and unspecified dates by the device's zone) minus the epoch, in
    // seconds rounded to the nearest whole second, an exact half to the even neighbour.
    static int64_t ToUnixTime(const engine::DateTime& date);
};
