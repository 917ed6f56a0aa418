/*
 * Converts between Unix seconds and DateTime ticks by shifting by the epoch and scaling by the
 * ticks per second. Both directions clamp to the dates DateTime can hold.
 */
#include "data/EpochTimeConverter.h"

#include <algorithm>
#include <limits>

#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/TimeSpan.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

DateTime EpochTimeConverter::FromUnixTime(int64_t unixTime) {
    constexpr int64_t minSeconds = -DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Clamping comes before the multiplication below, which could overflow for a huge input.
    if (unixTime < minSeconds || unixTime > maxSeconds) {
        engine::Log::Error(engine::Format("EpochTimeConverter: Unix time {0} is out of range", unixTime));
        unixTime = std::clamp(unixTime, minSeconds, maxSeconds);
    }
    return DateTime(DateTime::UnixEpochTicks + unixTime * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

int64_t EpochTimeConverter::ToUnixTime(const DateTime& date) {
    int64_t utcTicks = date.Ticks();
    // Unspecified dates are relabelled as local, so both kinds are converted by the device's zone.
    if (date.Kind() != DateTimeKind::Utc)
        utcTicks = DateTime(date.Ticks(), DateTimeKind::Local).ToUniversalTime().Ticks();
    utcTicks = std::clamp<int64_t>(utcTicks, 0, DateTime::MaxTicks);

    const int64_t diff = utcTicks - DateTime::UnixEpochTicks;
    const int64_t unit = TimeSpan::TicksPerSecond;
    int64_t seconds = diff / unit;
    int64_t rest = diff % unit;
    // Division truncates toward zero, so dates before 1970 are shifted to a remainder of zero or
    // more: -1.5 s becomes -2 with rest 0.5.
    if (rest < 0) {  // floor division
        rest += unit;
        seconds -= 1;
    }
    // An exact half moves up only from an odd second: 2.5 gives 2, 3.5 gives 4 and -1.5 stays -2.
    if (rest * 2 > unit || (rest * 2 == unit && (seconds & 1) != 0)) seconds += 1;
    return seconds;
}
