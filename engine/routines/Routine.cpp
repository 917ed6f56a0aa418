/*
 * Turns co_await into suspended state the scheduler can act on. A wait becomes a WaitAwaiter
 * through await_transform, and suspending writes it into the RoutineState shared by all nested
 * frames of one started routine. Awaiting another routine jumps straight into its frame, and its
 * end jumps back. An ending reaches the scheduler through the finished and stopped flags, read
 * once resume() returns.
 */
#include "engine/routines/Routine.h"

#include <exception>
#include <string>

#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineState.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

Routine::WaitAwaiter MakeWait(WaitKind kind, float seconds = 0.0f) {
    Routine::WaitAwaiter awaiter;
    awaiter.wait.kind = kind;
    awaiter.wait.seconds = seconds;
    return awaiter;
}

}  // namespace

// True skips the suspension: a predicate that already holds, or an awaited routine that has ended,
// lets the code run on in the same frame.
bool Routine::WaitAwaiter::await_ready() {
    if (wait.kind == WaitKind::Until) return wait.predicate();
    if (wait.kind == WaitKind::Routine) return !RoutineScheduler::Get().IsRunning(wait.awaitedId);
    return false;
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
    RoutineState* state = h.promise().state;
    if (!state) return;
    const RoutineScheduler& scheduler = RoutineScheduler::Get();
    // With nested routines this is the innermost frame, so the next resume continues there and not
    // at the top.
    state->current = h;
    // Field by field: most waits have no predicate, and none is left from the last wait.
    Wait& to = state->wait;
    to.kind = wait.kind;
    to.seconds = wait.seconds;
    to.elapsed = 0.0;
    to.awaitedId = wait.awaitedId;
    to.beganFrame = scheduler.CurrentFrame();
    to.beganPhase = scheduler.CurrentPhase();
    if (wait.predicate || to.predicate) to.predicate = std::move(wait.predicate);
}

// Returning the inner handle starts the inner routine at once. It takes over the outer state here,
// because Start sets that on the top frame alone.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) {
    auto& promise = inner.handle.promise();
    promise.continuation = outer;
    promise.state = outer.promise().state;
    return inner.handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& promise = h.promise();
    RoutineState* state = promise.state;
    // After a stop the outer frame must not run on, so control goes back to whoever called
    // resume().
    if (promise.continuation && !(state && state->stopped)) return promise.continuation;
    if (state && !promise.continuation) state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown";
    try {
        // Rethrown to get at the message. Setting stopped below ends the outer frames too.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine: stopped by an exception: " + what);
    if (state) state->stopped = true;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) { return MakeWait(WaitKind::NextFrame); }
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) { return MakeWait(WaitKind::EndOfFrame); }
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    // Written as a negation so that NaN, like zero or less, waits one frame.
    if (!(w.seconds > 0.0f)) return MakeWait(WaitKind::NextFrame);
    return MakeWait(WaitKind::GameSeconds, w.seconds);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    if (!(w.seconds > 0.0f)) return MakeWait(WaitKind::NextFrame);
    return MakeWait(WaitKind::RealSeconds, w.seconds);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    Routine::WaitAwaiter awaiter = MakeWait(WaitKind::Until);
    awaiter.wait.predicate = std::move(w.predicate);
    return awaiter;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    Routine::WaitAwaiter awaiter = MakeWait(WaitKind::Until);
    auto predicate = std::move(w.predicate);
    awaiter.wait.predicate = [predicate] { return !predicate(); };
    return awaiter;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(const Coroutine& c) {
    Routine::WaitAwaiter awaiter = MakeWait(WaitKind::Routine);
    awaiter.wait.awaitedId = c.Id();
    return awaiter;
}

bool Coroutine::IsRunning() const { return id != 0 && RoutineScheduler::Get().IsRunning(id); }

}  // namespace engine
