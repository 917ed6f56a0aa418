/*
 * Checks DateTime and TimeSpan against known .NET values: tick counts, calendar fields, the 64-bit
 * binary form, zone conversions, Unix seconds and rounding. Whatever depends on the current time
 * or the zone goes through the global Clock, so tests that need fixed answers install a FakeClock
 * first and put the system clock back in TearDown; the calendar and TimeSpan tests need no clock.
 * The last fixture does the opposite: it runs on the system clock and changes the TZ variable of
 * the process, restoring it afterwards. Out-of-range input is expected to clamp and log, which
 * LogCapture counts.
 */
#include "engine/util/DateTime.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/util/Clock.h"
#include "engine/util/LogCapture.h"
#include "support/CaseName.h"

namespace engine {
namespace {

constexpr int64_t kHour = TimeSpan::TicksPerHour;
constexpr int64_t kSecond = TimeSpan::TicksPerSecond;
// This is 737'424 days after 0001-01-01, each of 864'000'000'000 ticks of 100 ns.
constexpr int64_t k2020 = 637'134'336'000'000'000LL;  // 2020-01-01T00:00:00, from .NET
// Unsigned, because setting the top bit of a signed value would leave its range. Cast back to
// int64_t, a value with this bit is negative.
constexpr uint64_t kLocalBit = 0x8000000000000000ULL;

// Puts a FakeClock in place for the test and the system clock back afterwards.
class WithFakeClock : public ::testing::Test {
protected:
    // The fixture keeps its own pointer to the installed clock, so a test can move the time or the
    // offset while DateTime is using it.
    void SetUp() override { Clock::Set(clock); }
    // Clock is shared by the whole process; without this reset the next test would still see the
    // frozen time.
    void TearDown() override { Clock::Set(nullptr); }
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(k2020, 3 * kHour);
};

using DateTimeTest = WithFakeClock;

TEST_F(DateTimeTest, KnownDotNetValues) {
    DateTime utc(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.Ticks(), k2020);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // Bit 62 marks UTC and lies above the tick bits: MaxTicks is about 3.16e18 and 2^62 about
    // 4.61e18, so OR-ing it in changes no tick.
    EXPECT_EQ(utc.ToBinary(), k2020 | (1LL << 62));
    EXPECT_EQ(DateTime(2020, 1, 1).ToBinary(), k2020);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // MaxTicks is the last tick of 9999, 23:59:59.9999999. The whole second begins kSecond - 1 =
    // 9'999'999 ticks earlier.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks(), DateTime::MaxTicks - (kSecond - 1));
    EXPECT_EQ(DateTime(2001, 1, 1).Ticks(), 631'139'040'000'000'000LL);
    // A local time is stored as its UTC ticks with the top bit set: 03:00 at +3h is 00:00 UTC.
    DateTime local(2020, 1, 1, 3, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToBinary(), int64_t(uint64_t(k2020) | kLocalBit));
    EXPECT_LT(local.ToBinary(), 0);
}

// The default branch serves Unspecified.
const char* KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc: return "UTC";
        case DateTimeKind::Local: return "local";
        default: return "unspecified";
    }
}

struct BinaryCase {
    // Ticks as read in the case's own kind: local wall time for Local, not UTC.
    int64_t ticks;
    DateTimeKind kind;
    // Zone offset of the fake clock in ticks, positive east of UTC. It matters only to the Local
    // cases.
    int64_t offset;
    friend void PrintTo(const BinaryCase& c, std::ostream* os) {
        *os << c.ticks << " ticks " << KindName(c.kind) << " at " << c.offset / kHour << " h";
    }
};

// Stands apart from WithFakeClock because every case needs a clock with its own offset; only the
// reset in TearDown is the same.
class BinaryRoundTrip : public ::testing::TestWithParam<BinaryCase> {
protected:
    void TearDown() override { Clock::Set(nullptr); }
};

TEST_P(BinaryRoundTrip, FromBinaryGivesBackTheSameTimeAndKind) {
    BinaryCase c = GetParam();
    // Must come before the conversions: a Local value is turned into UTC on the way out and back
    // into local time on the way in, and both steps need this offset.
    Clock::Set(std::make_shared<FakeClock>(k2020, c.offset));
    DateTime original(c.ticks, c.kind);
    DateTime back = DateTime::FromBinary(original.ToBinary());
    EXPECT_EQ(back.Ticks(), c.ticks);
    EXPECT_EQ(back.Kind(), c.kind);
    // The sign bit is the local mark, so it may be set for Local and for no other kind.
    EXPECT_EQ(original.ToBinary() < 0, c.kind == DateTimeKind::Local);
}

// The hard cases are local times whose UTC lies outside years 1 to 9999. Local 0 at +3 h is
// -108'000'000'000 UTC ticks, and local MaxTicks at -5 h is 180'000'000'000 ticks past the end.
// The binary form has to carry these values unclamped, or the time read back would be off by the
// hours cut away.
INSTANTIATE_TEST_SUITE_P(AllKinds, BinaryRoundTrip, ::testing::Values(
    BinaryCase{k2020, DateTimeKind::Unspecified, 3 * kHour},
    BinaryCase{k2020, DateTimeKind::Utc, 3 * kHour},
    BinaryCase{k2020, DateTimeKind::Local, 3 * kHour},
    BinaryCase{k2020 + 1234567, DateTimeKind::Local, -5 * kHour},
    BinaryCase{0, DateTimeKind::Unspecified, 3 * kHour},
    BinaryCase{0, DateTimeKind::Utc, 3 * kHour},
    BinaryCase{0, DateTimeKind::Local, 3 * kHour},          // UTC before year 1: wraps below the ceiling
    BinaryCase{kHour, DateTimeKind::Local, 3 * kHour},
    BinaryCase{0, DateTimeKind::Local, -5 * kHour},
    BinaryCase{DateTime::MaxTicks, DateTimeKind::Utc, 0},
    BinaryCase{DateTime::MaxTicks, DateTimeKind::Unspecified, 0},
    BinaryCase{DateTime::MaxTicks, DateTimeKind::Local, -5 * kHour},  // UTC after 9999
    BinaryCase{DateTime::MaxTicks, DateTimeKind::Local, 3 * kHour},
    BinaryCase{DateTime::UnixEpochTicks, DateTimeKind::Local, 14 * kHour}),
    CaseName());

// The binary form of a local time fixes the instant, not the wall time: 12:00 at +3 h is 09:00
// UTC, which reads as 14:00 at +5 h.
TEST_F(DateTimeTest, LocalBinaryReadInAnotherZoneKeepsTheInstant) {
    DateTime local(2020, 6, 1, 12, 0, 0, DateTimeKind::Local);  // 09:00 UTC at +3h
    int64_t data = local.ToBinary();
    // Changed between writing and reading, as if the data had moved to a machine in another zone.
    // ToBinary has already used the old offset.
    clock->SetOffset(5 * kHour);
    DateTime back = DateTime::FromBinary(data);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.Hour(), 14);
    // Compares ticks only, since the two sides differ in kind: the left is Utc and the right
    // Unspecified.
    EXPECT_EQ(back.ToUniversalTime().Ticks(), DateTime(2020, 6, 1, 9, 0, 0).Ticks());
}

TEST_F(DateTimeTest, FromBinaryReadsTheKindBits) {
    EXPECT_EQ(DateTime::FromBinary(k2020).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::FromBinary(k2020 | (1LL << 62)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(k2020 | (1LL << 62)).Ticks(), k2020);
    LogCapture capture;
    // Both top bits are clear and all 62 tick bits are set, so the kind is valid but the count of
    // 2^62 - 1 exceeds MaxTicks.
    EXPECT_EQ(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL).Ticks(), DateTime::MaxTicks);  // clamped, logged
    EXPECT_TRUE(capture.Contains("DateTime:"));
}

struct CalendarCase {
    int64_t ticks;
    int year, month, day, hour, minute, second, dayOfYear;
    // Doubles as the expected ToIsoString text and as the case's printed form, so it carries no
    // fraction of a second.
    const char* iso;
    // Adds a mark for ticks that are not a whole second, which the text alone would hide.
    friend void PrintTo(const CalendarCase& c, std::ostream* os) {
        *os << c.iso << (c.ticks % kSecond ? " and a fraction" : "");
    }
};

class Calendar : public ::testing::TestWithParam<CalendarCase> {};

// Expected fields are written out rather than computed, so an error shared by the constructor and
// the getters still shows, even where the ticks of a case come from the constructor.
TEST_P(Calendar, FieldsComeFromTicks) {
    const CalendarCase& c = GetParam();
    DateTime t(c.ticks);
    EXPECT_EQ(t.Year(), c.year);
    EXPECT_EQ(t.Month(), c.month);
    EXPECT_EQ(t.Day(), c.day);
    EXPECT_EQ(t.Hour(), c.hour);
    EXPECT_EQ(t.Minute(), c.minute);
    EXPECT_EQ(t.Second(), c.second);
    EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(t.ToIsoString(), c.iso);
}

// The dates sit on the leap rules. 2000 and 2400 divide by 400 and have 366 days. 1900 divides by
// 100 only, so March 1 is day 31 + 28 + 1 = 60, the same number that February 29 gets in 2024 as
// 31 + 29. The cases ending in .9999999 show that a fraction is cut, never rounded up into the
// next second.
INSTANTIATE_TEST_SUITE_P(Dates, Calendar, ::testing::Values(
    CalendarCase{0, 1, 1, 1, 0, 0, 0, 1, "0001-01-01T00:00:00"},
    CalendarCase{DateTime::MaxTicks, 9999, 12, 31, 23, 59, 59, 365, "9999-12-31T23:59:59"},
    CalendarCase{k2020, 2020, 1, 1, 0, 0, 0, 1, "2020-01-01T00:00:00"},
    CalendarCase{DateTime(2024, 2, 29, 12, 34, 56).Ticks(), 2024, 2, 29, 12, 34, 56, 60, "2024-02-29T12:34:56"},
    CalendarCase{DateTime(2023, 12, 31, 23, 59, 59).Ticks() + 9'999'999, 2023, 12, 31, 23, 59, 59, 365,
                 "2023-12-31T23:59:59"},
    CalendarCase{DateTime(2000, 12, 31).Ticks(), 2000, 12, 31, 0, 0, 0, 366, "2000-12-31T00:00:00"},
    CalendarCase{DateTime(1900, 3, 1).Ticks(), 1900, 3, 1, 0, 0, 0, 60, "1900-03-01T00:00:00"},
    CalendarCase{DateTime(2400, 12, 31).Ticks(), 2400, 12, 31, 0, 0, 0, 366, "2400-12-31T00:00:00"},
    CalendarCase{DateTime::UnixEpochTicks + 1'700'000'000LL * kSecond, 2023, 11, 14, 22, 13, 20, 318,
                 "2023-11-14T22:13:20"}),
    CaseName());

// Walks the whole range, comparing each date with the one before it and then building it again
// from its fields.
TEST(DateTimeCalendar, EveryDayFromYear1To9999RoundTrips) {
    // The division gives the index of the last day, 3'652'058; adding 1 turns it into a count that
    // includes day 0.
    const int64_t days = DateTime::MaxTicks / TimeSpan::TicksPerDay + 1;
    int year = 1, month = 1, day = 1;
    for (int64_t n = 0; n < days; ++n) {
        // Noon instead of midnight, so the rebuilt value must carry a time of day too.
        DateTime t(n * TimeSpan::TicksPerDay + 12 * kHour);
        // Day 0 has no predecessor. For later days, day 1 means the month has turned: after month
        // 12, 12 % 12 + 1 gives 1 and the year goes up by one; otherwise only the day advances.
        if (n > 0) {  // the next day after (year, month, day)
            bool newMonth = t.Day() == 1;
            ASSERT_EQ(t.Year(), newMonth && month == 12 ? year + 1 : year) << n;
            ASSERT_EQ(t.Month(), newMonth ? month % 12 + 1 : month) << n;
            ASSERT_EQ(t.Day(), newMonth ? 1 : day + 1) << n;
        }
        year = t.Year();
        month = t.Month();
        day = t.Day();
        // ASSERT ends the walk at the first wrong day and prints its index, where EXPECT could
        // report millions of lines.
        ASSERT_EQ(DateTime(year, month, day, 12).Ticks(), t.Ticks()) << n;
    }
    // Shows that the walk reached the last year; too small a day count would pass all the checks
    // above.
    EXPECT_EQ(year, 9999);
}

// A field out of range rejects the whole date: the result is tick 0, not a date carried over into
// the next month or day, and each bad date logs one error. 2023 is no leap year, and hour 24 is
// already too large.
TEST(DateTimeCalendar, InvalidDateLogsAndGivesTheFirstDay) {
    LogCapture capture;
    EXPECT_EQ(DateTime(2023, 2, 29).Ticks(), 0);
    EXPECT_EQ(DateTime(2020, 13, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(0, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(2020, 1, 1, 24).Ticks(), 0);
    EXPECT_EQ(capture.ErrorCount(), 4);
    EXPECT_TRUE(capture.Contains("DateTime:"));
}

TEST(DateTimeCalendar, DateAndArithmetic) {
    DateTime t(2024, 2, 28, 22, 30, 15, DateTimeKind::Utc);
    EXPECT_EQ(t.Date().Ticks(), DateTime(2024, 2, 28).Ticks());
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
    // Crosses midnight into the leap day.
    EXPECT_EQ(t.AddHours(2).ToIsoString(), "2024-02-29T00:30:15");
    // 1.5 days are 36 hours: one day leads to February 29 at 22:30:15, and twelve hours more to
    // March 1 at 10:30:15.
    EXPECT_EQ(t.AddDays(1.5).ToIsoString(), "2024-03-01T10:30:15");
    // The fraction counts too: 30.5 minutes are 30 minutes and 30 seconds.
    EXPECT_EQ(t.AddMinutes(-30.5).ToIsoString(), "2024-02-28T21:59:45");
    EXPECT_EQ(t.AddSeconds(0.3).Ticks() - t.Ticks(), 3'000'000);
    EXPECT_EQ((t + TimeSpan::FromSeconds(45)).ToIsoString(), "2024-02-28T22:31:00");
    EXPECT_EQ((t - TimeSpan::FromHours(1)).Hour(), 21);
    EXPECT_EQ((t.AddDays(1) - t).Ticks(), TimeSpan::TicksPerDay);
    EXPECT_EQ(t.AddDays(1).Kind(), DateTimeKind::Utc);
    EXPECT_TRUE(DateTime(5) == DateTime(5, DateTimeKind::Local));  // ticks only, as .NET
    EXPECT_LT(DateTime(4), DateTime(5));
    // Opened only here, so the count below covers just the three clamped additions.
    LogCapture capture;
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1).Ticks(), 0);
    // The sum still fits int64_t but lies far below zero, so it clamps to the first tick.
    EXPECT_EQ(DateTime(10).AddTicks(std::numeric_limits<int64_t>::min()).Ticks(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
}

// The fake zone is +3 h. A conversion to the kind a value already has leaves its ticks alone; an
// Unspecified value is shifted either way, depending on the direction asked for.
TEST_F(DateTimeTest, ZoneConversions) {
    DateTime unspecified(2020, 1, 1, 12, 0, 0);
    DateTime toUtc = unspecified.ToUniversalTime();  // Unspecified is taken as local
    EXPECT_EQ(toUtc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(toUtc.Hour(), 9);
    DateTime toLocal = unspecified.ToLocalTime();  // and as UTC the other way
    EXPECT_EQ(toLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(toLocal.Hour(), 15);

    DateTime utc(2020, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(utc.ToLocalTime().Hour(), 15);
    DateTime local(2020, 1, 1, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    EXPECT_EQ(local.ToUniversalTime().Hour(), 9);

    // Conversions past either end stop at the end, as .NET's do.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
}

// Exact equality works because the fake clock moves only through Advance, so repeated reads agree.
TEST_F(DateTimeTest, NowAndUtcNowReadTheClock) {
    EXPECT_EQ(DateTime::UtcNow().Ticks(), k2020);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().Ticks(), k2020 + 3 * kHour);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    clock->Advance(90 * kSecond);
    EXPECT_EQ(DateTime::UtcNow().ToIsoString(), "2020-01-01T00:01:30");
}

struct UnixCase {
    int64_t ticks;
    DateTimeKind kind;
    int64_t seconds;
    // Prints the kind as well, since the same ticks occur with different kinds.
    friend void PrintTo(const UnixCase& c, std::ostream* os) { *os << c.ticks << " ticks " << KindName(c.kind); }
};

// Takes the parameter through WithParamInterface because TestWithParam is itself a Test and would
// give the class a second Test base. The fake clock supplies the +3 h that the Local case needs.
class UnixSeconds : public WithFakeClock, public ::testing::WithParamInterface<UnixCase> {};

TEST_P(UnixSeconds, RoundHalfToEven) {
    const UnixCase& c = GetParam();
    EXPECT_EQ(DateTime(c.ticks, c.kind).ToUnixSeconds(), c.seconds);
}

constexpr int64_t kEpoch = DateTime::UnixEpochTicks;

INSTANTIATE_TEST_SUITE_P(Cases, UnixSeconds, ::testing::Values(
    UnixCase{kEpoch, DateTimeKind::Utc, 0},
    UnixCase{kEpoch + kSecond / 2, DateTimeKind::Utc, 0},
    UnixCase{kEpoch + kSecond / 2 + 1, DateTimeKind::Utc, 1},
    UnixCase{kEpoch + 3 * kSecond / 2, DateTimeKind::Utc, 2},
    UnixCase{kEpoch + 5 * kSecond / 2, DateTimeKind::Utc, 2},
    UnixCase{kEpoch + 7 * kSecond / 2, DateTimeKind::Utc, 4},
    UnixCase{kEpoch + 2 * kSecond - 1, DateTimeKind::Utc, 2},
    UnixCase{kEpoch - kSecond / 2, DateTimeKind::Utc, 0},
    UnixCase{kEpoch - 3 * kSecond / 2, DateTimeKind::Utc, -2},
    UnixCase{kEpoch - 5 * kSecond / 2, DateTimeKind::Utc, -2},
    UnixCase{kEpoch - 1, DateTimeKind::Utc, 0},
    UnixCase{0, DateTimeKind::Utc, -62'135'596'800LL},
    UnixCase{0, DateTimeKind::Unspecified, -62'135'596'800LL},
    UnixCase{DateTime::MaxTicks, DateTimeKind::Utc, 253'402'300'800LL},  // .9999999 s rounds up
    UnixCase{k2020, DateTimeKind::Utc, 1'577'836'800LL},
    UnixCase{k2020, DateTimeKind::Unspecified, 1'577'836'800LL},      // taken as UTC
    UnixCase{k2020 + 3 * kHour, DateTimeKind::Local, 1'577'836'800LL}  // local converted first
),
    CaseName());

TEST(DateTimeUnix, FromUnixSecondsIsUtc) {
    DateTime t = DateTime::FromUnixSeconds(1'577'836'800LL);
    EXPECT_EQ(t.Ticks(), k2020);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(-62'135'596'800LL).Ticks(), 0);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), kEpoch);
    EXPECT_EQ(DateTime::UnixEpoch().Kind(), DateTimeKind::Utc);
    LogCapture capture;
    // One second before year 1 clamps to tick 0 with a warning, while the second after it, checked
    // above, is still exact.
    EXPECT_EQ(DateTime::FromUnixSeconds(-62'135'596'801LL).Ticks(), 0);
    // Multiplying this many seconds by 10'000'000 does not fit int64_t, so the limit has to hold
    // without relying on that product.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

// Truncating would lose a tick wherever the binary product falls just short of the whole number,
// as 0.41 s does.
TEST(TimeSpanTest, FromUnitsRoundToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.41).Ticks(), 4'100'000);  // 0.41 * 1e7 is 4099999.9999999995
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1);   // half a tick, away from zero
    EXPECT_EQ(TimeSpan::FromSeconds(-0.00000005).Ticks(), -1);
    // Widened to double, the float gives 1'000'000.0149 ticks, and rounding removes the excess.
    EXPECT_EQ(TimeSpan::FromSeconds(0.1f).Ticks(), 1'000'000);  // 0.100000001490116 s
    EXPECT_EQ(TimeSpan::FromMinutes(1.5).Ticks(), 900'000'000);
    EXPECT_EQ(TimeSpan::FromHours(-0.5).Ticks(), -18'000'000'000LL);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
    LogCapture capture;
    // Casting NaN or a double beyond the range to int64_t is undefined in C++, so these inputs
    // need an answer before the cast: 0 for NaN, the nearest limit for the others, each with a
    // warning.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
}

// Each component is the remainder after the larger units, and the 6 extra ticks must not show in
// the seconds. The totals instead express the whole span in one unit, so 36 hours are 1.5 days.
TEST(TimeSpanTest, Components) {
    TimeSpan t(TimeSpan::TicksPerDay * 2 + TimeSpan::TicksPerHour * 3 + TimeSpan::TicksPerMinute * 4 +
               TimeSpan::TicksPerSecond * 5 + 6);
    EXPECT_EQ(t.Days(), 2);
    EXPECT_EQ(t.Hours(), 3);
    EXPECT_EQ(t.Minutes(), 4);
    EXPECT_EQ(t.Seconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan(15'000'000).TotalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_EQ((-TimeSpan(5)).Ticks(), -5);
    EXPECT_EQ((TimeSpan(5) + TimeSpan(7)).Ticks(), 12);
    EXPECT_LT(TimeSpan(5), TimeSpan(7));
}

// The system clock: UTC from std::chrono and the zone from TZ through localtime_r.
class SystemClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Set(nullptr);
        // Copied into a string, since the pointer from getenv may no longer hold once setenv
        // changes the variable.
        if (const char* tz = getenv("TZ")) savedTz = tz;
    }
    void TearDown() override {
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps the zone it has parsed, so changing TZ back is not enough until
        // tzset reads it again.
        tzset();
    }
    void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        // localtime_r is not required to look at TZ itself; without this call the previous zone
        // could stay in force.
        tzset();
    }
    // Empty when TZ was not set, which differs from a TZ set to empty text; TearDown unsets the
    // variable only in the first case.
    std::optional<std::string> savedTz;
};

TEST_F(SystemClockTest, UtcNowFollowsTheSystemClock) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // One microsecond is ten ticks.
    int64_t expected = kEpoch + std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10;
    // Five seconds of tolerance cover the delay between the two clock reads. At this size a double
    // steps by 128 ticks, about 13 microseconds, which does not matter here.
    EXPECT_NEAR(double(DateTime::UtcNow().Ticks()), double(expected), double(5 * kSecond));
}

// POSIX zone strings count hours west of UTC, so their sign is the reverse of the offset: EST5 is
// -5 h and IST-5:30 is +5 h 30 min. These strings hold their own rules and need no zone database.
TEST_F(SystemClockTest, LocalOffsetComesFromTheZone) {
    UseZone("UTC0");
    EXPECT_EQ(Clock::Current().LocalOffsetTicks(k2020), 0);
    UseZone("EST5");
    EXPECT_EQ(Clock::Current().LocalOffsetTicks(k2020), -5 * kHour);
    UseZone("IST-5:30");
    EXPECT_EQ(Clock::Current().LocalOffsetTicks(k2020), 5 * kHour + 30 * TimeSpan::TicksPerMinute);
    // With daylight saving, the offset depends on the instant.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Summer time in this rule runs from the last Sunday of March to the last Sunday of October,
    // so January has +1 h and July +2 h.
    EXPECT_EQ(Clock::Current().LocalOffsetTicks(DateTime(2020, 1, 15).Ticks()), 1 * kHour);
    EXPECT_EQ(Clock::Current().LocalOffsetTicks(DateTime(2020, 7, 15).Ticks()), 2 * kHour);
    EXPECT_EQ(DateTime(2020, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 14);
}

TEST_F(SystemClockTest, SetNullRestoresTheSystemClock) {
    Clock::Set(std::make_shared<FakeClock>(k2020, 0));
    EXPECT_EQ(DateTime::UtcNow().Ticks(), k2020);
    Clock::Set(nullptr);
    // The fake clock stands in 2020, so a later year can only come from the system clock.
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

}  // namespace
}  // namespace engine
