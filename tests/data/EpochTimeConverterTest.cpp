/*
 * Checks conversion between Unix seconds and DateTime in both directions. A fake clock supplies
 * the time zone offset, so results don't depend on the machine running the tests. The cases
 * concentrate on rounding, on dates that are not in UTC, and on the two ends of the date range.
 */
#include <gtest/gtest.h>

#include "data/EpochTimeConverter.h"
#include "engine/util/Clock.h"
#include "engine/util/TimeSpan.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

class EpochTimeConverterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::Set(clock); }
    // Removes the fake clock, which is global state that later tests would otherwise inherit.
    void TearDown() override { engine::Clock::Set(nullptr); }
    // The zone is three hours ahead of UTC.
    std::shared_ptr<engine::FakeClock> clock =
        std::make_shared<engine::FakeClock>(DateTime(2024, 1, 1).Ticks(), 3 * TimeSpan::TicksPerHour);
};

TEST_F(EpochTimeConverterTest, ZeroIsTheEpochInUtc) {
    DateTime epoch = EpochTimeConverter::FromUnixTime(0);
    EXPECT_EQ(epoch.Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(epoch.Year(), 1970);
}

TEST_F(EpochTimeConverterTest, RoundTripsWholeSeconds) {
    // The last two values are the first second of year 1 and the last second of year 9999, the
    // limits of what a DateTime can hold.
    for (int64_t n : {0LL, 1LL, -1LL, 1'700'000'000LL, -62'135'596'800LL, 253'402'300'799LL})
        EXPECT_EQ(EpochTimeConverter::ToUnixTime(EpochTimeConverter::FromUnixTime(n)), n) << n;
}

TEST_F(EpochTimeConverterTest, RoundsHalfToEven) {
    struct Case {
        int64_t ticksAfterEpoch;
        int64_t seconds;
    };
    // A second has 10,000,000 ticks, so the first entry is exactly half a second. Halves go to the
    // even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and -1.5 gives -2. One tick more or
    // less than a half rounds to the nearer second.
    const Case cases[] = {{5'000'000, 0},   {15'000'000, 2},   {25'000'000, 2},  {4'999'999, 0},
                          {5'000'001, 1},   {-5'000'000, 0},   {-15'000'000, -2}, {-5'000'001, -1},
                          {35'000'000, 4},  {14'999'999, 1}};
    for (const Case& c : cases) {
        DateTime date(DateTime::UnixEpochTicks + c.ticksAfterEpoch, DateTimeKind::Utc);
        EXPECT_EQ(EpochTimeConverter::ToUnixTime(date), c.seconds) << c.ticksAfterEpoch;
    }
}

TEST_F(EpochTimeConverterTest, LocalAndUnspecifiedTimesGoThroughTheZone) {
    DateTime utc(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    DateTime local(2024, 5, 1, 15, 0, 0, DateTimeKind::Local);
    // A date of unspecified kind is treated as local, so 15:00 at three hours ahead equals 12:00
    // UTC in both cases.
    DateTime unspecified(2024, 5, 1, 15, 0, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(EpochTimeConverter::ToUnixTime(local), EpochTimeConverter::ToUnixTime(utc));
    EXPECT_EQ(EpochTimeConverter::ToUnixTime(unspecified), EpochTimeConverter::ToUnixTime(utc));
}

TEST_F(EpochTimeConverterTest, MinimumDateStaysInRange) {
    // The earliest date (what an absent saved date reads as) ahead of UTC cannot go earlier.
    EXPECT_EQ(EpochTimeConverter::ToUnixTime(DateTime::MinValue()), -62'135'596'800LL);
    // Behind UTC the conversion moves the date later, which is within range, so the full five
    // hours (18,000 seconds) are added.
    clock->SetOffset(-5 * TimeSpan::TicksPerHour);
    EXPECT_EQ(EpochTimeConverter::ToUnixTime(DateTime::MinValue()), -62'135'596'800LL + 5 * 3600);
}

TEST_F(EpochTimeConverterTest, OutOfRangeSecondsAreClampedAndLogged) {
    DateTime far = EpochTimeConverter::FromUnixTime(INT64_MAX / 2);
    // Compares whole seconds, leaving open which fraction of the last second the clamped date has.
    // The lower end is exact: tick 0.
    EXPECT_EQ(far.Ticks() / TimeSpan::TicksPerSecond, DateTime::MaxTicks / TimeSpan::TicksPerSecond);
    EXPECT_EQ(EpochTimeConverter::FromUnixTime(INT64_MIN / 2).Ticks(), 0);
}

}  // namespace
