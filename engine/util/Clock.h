#pragma once
// Wall-clock time and the local zone; tests replace it with a FakeClock.
#include <cstdint>
#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Ticks (100 ns since 0001-01-01) of the current UTC time.
    virtual int64_t UtcNowTicks() const = 0;
    // Offset of the local zone from UTC, in ticks, at the given UTC time.
    virtual int64_t LocalOffsetTicks(int64_t utcTicks) const = 0;

    static const Clock& Current();
    // Replaces the clock; none restores the system clock.
    static void Set(std::shared_ptr<Clock> clock);
};

// A clock that stands still until moved; local offset fixed.
class FakeClock : public Clock {
public:
    explicit FakeClock(int64_t utcTicks = 0, int64_t localOffsetTicks = 0)
        : utcTicks(utcTicks), offsetTicks(localOffsetTicks) {}
    int64_t UtcNowTicks() const override { return utcTicks; }
    int64_t LocalOffsetTicks(int64_t) const override { return offsetTicks; }
    void SetUtcTicks(int64_t t) { utcTicks = t; }
    void Advance(int64_t t) { utcTicks += t; }
    void SetOffset(int64_t t) { offsetTicks = t; }

private:
    int64_t utcTicks;
    int64_t offsetTicks;
};

}  // namespace engine
