/*
 * Holds a duration as one signed 64-bit tick count and derives everything else from it. The Total
 * methods give the whole length in one unit, with its fraction, while Days, Hours, Minutes and
 * Seconds give the parts of a split like a clock's. Comparison and arithmetic work on the ticks
 * directly.
 */
#pragma once
// A length of time in 100-ns ticks, as .NET's TimeSpan.
#include <compare>
#include <cstdint>

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    // Explicit, so a plain integer is not silently taken for a tick count.
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return ticks; }
    double TotalSeconds() const { return double(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return double(ticks) / TicksPerMinute; }
    double TotalHours() const { return double(ticks) / TicksPerHour; }
    double TotalDays() const { return double(ticks) / TicksPerDay; }
    int Days() const { return int(ticks / TicksPerDay); }
    // For 90 minutes Hours gives 1 and Minutes 30, while TotalHours gives 1.5. Division truncates
    // toward zero, so minus 90 minutes gives -1 and -30.
    int Hours() const { return int((ticks / TicksPerHour) % 24); }
    int Minutes() const { return int((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return int((ticks / TicksPerSecond) % 60); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    // Nothing is clamped here, unlike in the From factories, so the result must fit in int64_t.
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }

private:
    int64_t ticks = 0;
};

}  // namespace engine
