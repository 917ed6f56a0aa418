/*
 * Converts between tick counts and calendar fields, time zones, .NET binary values and Unix
 * seconds. The calendar getters recompute their part from the ticks on each call, so a value
 * stores nothing but ticks and kind. Zone conversions ask the current Clock for the offset, so
 * their results depend on the clock that is set at that moment. Arithmetic and conversions pin
 * results to years 1 to 9999 instead of failing.
 */
#include "engine/util/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/util/Clock.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The low 62 bits hold ticks; MaxTicks is below 2^62, so the kind bits above never overlap a date.
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr int kKindShift = 62;

constexpr int kDaysPerYear = 365;
constexpr int kDaysPer4Years = kDaysPerYear * 4 + 1;       // 1461
constexpr int kDaysPer100Years = kDaysPer4Years * 25 - 1;  // 36524
constexpr int kDaysPer400Years = kDaysPer100Years * 4 + 1; // 146097

constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks; }

// The zone's offset at a local (wall-clock) time: the offset at the UTC instant it names.
int64_t OffsetAtLocal(int64_t localTicks) {
    const Clock& clock = Clock::Current();
    // The lookup wants UTC but only local time is known, so the first answer serves to approximate
    // UTC and the second lookup uses that. At 01:00 local with an offset of +2 h, the second query
    // asks about 23:00 UTC of the day before.
    int64_t guess = clock.LocalOffsetTicks(Clamp(localTicks));
    return clock.LocalOffsetTicks(Clamp(localTicks - guess));
}

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Proleptic Gregorian calendar from the day number, as .NET computes it.
DateParts PartsOf(int64_t ticks) {
    int n = int(Clamp(ticks) / TimeSpan::TicksPerDay);
    int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // Day 146096, 0400-12-31, divides into 4 centuries; held at 3, it leaves 36524 days, which
    // then give y4 = 24, y1 = 3 and day 366 of the year.
    int y100 = n / kDaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    if (y1 == 4) y1 = 3;  // the last day of a leap cycle
    n -= y1 * kDaysPerYear;
    DateParts parts{};
    parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    parts.dayOfYear = n + 1;
    // The fourth year of a group is leap, except in the last group of a century, unless that
    // century ends the 400-year cycle: year 100 is not leap, year 400 is.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    int m = 1;
    while (n >= days[m]) ++m;
    parts.month = m;
    parts.day = n - days[m - 1] + 1;
    return parts;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind) {
    bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && hour >= 0 && hour < 24 &&
                 minute >= 0 && minute < 60 && second >= 0 && second < 60;
    const int* days = valid && IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // The day check waits for a valid month, because month indexes the table.
    if (valid) valid = day >= 1 && day <= days[month] - days[month - 1];
    if (!valid) {
        char text[96];
        std::snprintf(text, sizeof text, "DateTime: %d-%d-%d %d:%d:%d is not a valid date; using 0001-01-01", year,
                      month, day, hour, minute, second);
        Log::Error(text);
        ticks = 0;
        return;
    }
    int64_t y = year - 1;
    // Counts whole days since 0001-01-01, with the leap days of the years already finished. For
    // 1970-01-01, y is 1969 and the sum is 718685 + 492 - 19 + 4 = 719162.
    int64_t dayNumber = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    ticks = dayNumber * TimeSpan::TicksPerDay + int64_t(hour) * TimeSpan::TicksPerHour +
            int64_t(minute) * TimeSpan::TicksPerMinute + int64_t(second) * TimeSpan::TicksPerSecond;
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::UtcNow() { return DateTime(Clamp(Clock::Current().UtcNowTicks()), DateTimeKind::Utc); }

int64_t DateTime::ToBinary() const {
    switch (kind) {
        case DateTimeKind::Utc: return ticks | (int64_t(1) << kKindShift);
        case DateTimeKind::Unspecified: return ticks;
        case DateTimeKind::Local: break;
    }
    // Local times are kept as UTC ticks; one just before year 1 in UTC wraps below the ceiling.
    int64_t utcTicks = ticks - OffsetAtLocal(ticks);
    if (utcTicks < 0) utcTicks += kTicksCeiling;
    return int64_t(uint64_t(utcTicks) | kLocalMask);
}

DateTime DateTime::FromBinary(int64_t data) {
    if (uint64_t(data) & kLocalMask) {
        int64_t utcTicks = data & kTicksMask;
        // No real date lies in the last day below 2^62, so such a value is a wrapped negative and
        // gets its sign back.
        if (utcTicks > kTicksCeiling - TimeSpan::TicksPerDay) utcTicks -= kTicksCeiling;
        // Only the lookup is clamped; the offset is added to the unclamped ticks, so a local time
        // just after the start of year 1 survives the round trip.
        int64_t offset = Clock::Current().LocalOffsetTicks(Clamp(utcTicks));
        return DateTime(Clamp(utcTicks + offset), DateTimeKind::Local);
    }
    int64_t t = data & kTicksMask;
    auto kind = DateTimeKind(int((uint64_t(data) >> kKindShift) & 3));
    if (t > MaxTicks) {
        Log::Warning("DateTime: binary value " + std::to_string(data) + " is past the last date; clamped");
        t = MaxTicks;
    }
    return DateTime(t, kind);
}

DateTime DateTime::ToUniversalTime() const {
    // Unspecified counts as local here, while ToLocalTime takes it as UTC.
    if (kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(ticks - OffsetAtLocal(ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(Clamp(ticks + Clock::Current().LocalOffsetTicks(ticks)), DateTimeKind::Local);
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t utc = kind == DateTimeKind::Local ? ToUniversalTime().ticks : ticks;
    int64_t delta = utc - UnixEpochTicks;
    int64_t seconds = delta / TimeSpan::TicksPerSecond;
    int64_t rest = delta % TimeSpan::TicksPerSecond;
    if (rest < 0) {  // floor division
        rest += TimeSpan::TicksPerSecond;
        --seconds;
    }
    constexpr int64_t half = TimeSpan::TicksPerSecond / 2;
    // -0.5 s arrives as second -1 with a rest of 0.5 s; -1 is odd, so it rounds to 0, while 2.5 s
    // stays at 2.
    if (rest > half || (rest == half && (seconds & 1) != 0)) ++seconds;
    return seconds;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checked before multiplying, so a huge count cannot overflow the tick product.
    if (seconds < minSeconds || seconds > maxSeconds) {
        Log::Warning("DateTime: Unix time " + std::to_string(seconds) + " is out of range; clamped");
        return DateTime(seconds < minSeconds ? 0 : MaxTicks, DateTimeKind::Utc);
    }
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

int DateTime::Year() const { return PartsOf(ticks).year; }
int DateTime::Month() const { return PartsOf(ticks).month; }
int DateTime::Day() const { return PartsOf(ticks).day; }
int DateTime::DayOfYear() const { return PartsOf(ticks).dayOfYear; }
int DateTime::Hour() const { return int((ticks / TimeSpan::TicksPerHour) % 24); }
int DateTime::Minute() const { return int((ticks / TimeSpan::TicksPerMinute) % 60); }
int DateTime::Second() const { return int((ticks / TimeSpan::TicksPerSecond) % 60); }

DateTime DateTime::Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }

// The test compares t with the room left before either end, so the sum is not computed when it
// would overflow.
DateTime DateTime::AddTicks(int64_t t) const {
    // Out of range in .NET is an exception; here it is logged and clamped.
    if ((t > 0 && ticks > MaxTicks - t) || (t < 0 && t < -ticks)) {
        Log::Warning("DateTime: adding " + std::to_string(t) + " ticks leaves the calendar; clamped");
        return DateTime(t > 0 ? MaxTicks : 0, kind);
    }
    return DateTime(ticks + t, kind);
}

// Fractional units become ticks first, then share the clamping in AddTicks.
DateTime DateTime::AddSeconds(double s) const { return AddTicks(TimeSpan::FromSeconds(s).Ticks()); }
DateTime DateTime::AddMinutes(double m) const { return AddTicks(TimeSpan::FromMinutes(m).Ticks()); }
DateTime DateTime::AddHours(double h) const { return AddTicks(TimeSpan::FromHours(h).Ticks()); }
DateTime DateTime::AddDays(double d) const { return AddTicks(TimeSpan::FromDays(d).Ticks()); }

// Fractions of a second are cut off and the kind is not shown.
std::string DateTime::ToIsoString() const {
    DateParts p = PartsOf(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, Hour(), Minute(),
                  Second());
    return text;
}

}  // namespace engine
