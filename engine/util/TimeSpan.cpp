/*
 * Builds a TimeSpan from seconds, minutes, hours or days. The factories pass their tick factor and
 * their own name to FromUnits, which logs a warning under that name when a value has no matching
 * tick count.
 */
#include "engine/util/TimeSpan.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/util/Log.h"

namespace engine {

namespace {

// value x ticksPerUnit, rounded to the nearest tick (halves away from zero), kept in range.
TimeSpan FromUnits(double value, int64_t ticksPerUnit, const char* name) {
    // NaN must be caught first: it would pass both range comparisons below, and casting it to
    // int64_t is undefined.
    if (std::isnan(value)) {
        Log::Warning(std::string("TimeSpan: ") + name + "(NaN) gives zero");
        return TimeSpan();
    }
    double ticks = std::round(value * double(ticksPerUnit));
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // -2^63 fits in int64_t but 2^63 does not, hence < on one side and >= on the other. Infinities
    // are clamped here too.
    if (ticks >= limit || ticks < -limit) {
        Log::Warning(std::string("TimeSpan: ") + name + "(" + std::to_string(value) + ") is out of range; clamped");
        return TimeSpan(ticks > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min());
    }
    return TimeSpan(int64_t(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond, "FromSeconds"); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute, "FromMinutes"); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour, "FromHours"); }
TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay, "FromDays"); }

}  // namespace engine
