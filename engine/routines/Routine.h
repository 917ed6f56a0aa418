#pragma once
// A routine: a C++20 coroutine owned by a component and resumed by the runtime.
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
// A Routine does nothing until started (Component::StartCoroutine) or awaited by another
// routine, in which case it runs inside the awaiting one and ends with it.
// A lambda handed to a wait or to an awaited routine is made before the co_await, never inside
// its expression: GCC 12 releases the captures of a lambda made there twice.
//   auto loaded = [operation] { return operation->isDone; };
//   co_await WaitUntil(loaded);
#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/routines/Waits.h"

namespace engine {

struct RoutineState;
class Coroutine;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Wait wait;
        bool await_ready();
        void await_suspend(Handle h);
        void await_resume() {}
    };

    struct NestedAwaiter;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(const Coroutine& c);
        NestedAwaiter await_transform(Routine&& r);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return bool(handle); }
    Handle Take() { return std::exchange(handle, {}); }

private:
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Runs an awaited routine inside the awaiting one.
struct Routine::NestedAwaiter {
    Routine inner;
    bool await_ready() { return !inner.handle || inner.handle.done(); }
    std::coroutine_handle<> await_suspend(Handle outer);
    void await_resume() {}
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return NestedAwaiter{std::move(r)};
}

// The handle StartCoroutine gives back; refers to the running routine by id.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(uint64_t id) : id(id) {}
    uint64_t Id() const { return id; }
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const Coroutine&) const = default;

private:
    uint64_t id = 0;
};

}  // namespace engine
