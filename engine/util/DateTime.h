#pragma once
// A date and time with .NET semantics: 100-ns ticks since 0001-01-01 00:00 and a kind.
// The local zone comes from the injectable Clock, so tests can fix it.
#include <cstdint>
#include <string>

#include "engine/util/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks), kind(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime Now();     // local, from Clock
    static DateTime UtcNow();  // UTC, from Clock
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // .NET ToBinary/FromBinary: ticks in the low 62 bits, the kind in the top two;
    // local times are stored as UTC ticks and converted back with the current zone.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Whole seconds since 1970-01-01 UTC of this time taken as UTC (local converted first),
    // rounded half to even.
    int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t seconds);  // a UTC time

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;
    DateTime Date() const;  // midnight of the same day, same kind

    DateTime AddTicks(int64_t t) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }

    // Compares ticks only, as .NET does.
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }

    std::string ToIsoString() const;  // "yyyy-MM-ddTHH:mm:ss"

private:
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace engine
