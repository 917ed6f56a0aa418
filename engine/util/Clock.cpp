/*
 * Access to the current clock goes through one mutex-guarded state, which starts on the machine's
 * clock and is switched with Set. Callers take a reference from Current, then ask it for ticks or
 * a zone offset outside the lock.
 */
#include "engine/util/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace engine {

namespace {

// The machine's clock and zone (tm_gmtoff of localtime_r at the given instant).
class SystemClock : public Clock {
public:
    int64_t UtcNowTicks() const override {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
        auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
        return DateTime::UnixEpochTicks + sinceEpoch.count();
    }

    int64_t LocalOffsetTicks(int64_t utcTicks) const override {
        int64_t sinceEpoch = utcTicks - DateTime::UnixEpochTicks;
        int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
        // Division truncates toward zero, so one tick before 1970 gives 0 and is lowered to -1.
        if (sinceEpoch % TimeSpan::TicksPerSecond < 0) --seconds;  // floor
        std::time_t t = std::time_t(seconds);
        std::tm local{};
        // A failed conversion counts as UTC.
        if (!localtime_r(&t, &local)) return 0;
        return int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
    }
};

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<Clock> system = std::make_shared<SystemClock>();
    // Declared after system because its initializer copies that pointer.
    std::shared_ptr<Clock> current = system;
    // Replaced clocks are kept, so a reference from Current() never dangles.
    std::vector<std::shared_ptr<Clock>> retired;
};

ClockState& State() {
    static ClockState* state = new ClockState();  // never destroyed
    return *state;
}

}  // namespace

const Clock& Clock::Current() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return *s.current;
}

void Clock::Set(std::shared_ptr<Clock> clock) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // The system clock needs no retiring, since the state holds it for good.
    if (s.current != s.system) s.retired.push_back(s.current);
    s.current = clock ? std::move(clock) : s.system;
}

}  // namespace engine
